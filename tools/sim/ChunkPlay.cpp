#include "ChunkPlay.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "SpinDigest.h"
#include "core/Random.h"
#include "slots/Generation.h"
#include "slots/LineScan.h"
#include "slots/Payout.h"
#include "slots/RandomSpins.h"
#include "slots/SpinChain.h"

namespace {

// Progress is published every this many paid spins, so the shared counter costs nothing.
constexpr std::int64_t kProgressStep = 1 << 16;
static_assert(std::tuple_size_v<decltype(RandomSpinCounts::histogram)> == kHistogramBuckets);

// Publishes progress every kProgressStep spins and the rest when the chunk ends.
class ProgressShare {
  public:
    explicit ProgressShare(std::atomic<std::int64_t>* progress) : progress_(progress) {}
    ProgressShare(const ProgressShare&) = delete;
    ProgressShare& operator=(const ProgressShare&) = delete;
    ~ProgressShare() {
        if (progress_ != nullptr)
            progress_->fetch_add(unpublished_, std::memory_order_relaxed);
    }
    void spinDone() {
        if (++unpublished_ == kProgressStep && progress_ != nullptr) {
            progress_->fetch_add(kProgressStep, std::memory_order_relaxed);
            unpublished_ = 0;
        }
    }

  private:
    std::atomic<std::int64_t>* progress_;
    std::int64_t unpublished_ = 0;
};

// balance + amount, stopping at either end of the 64-bit range: a record may start at the largest
// balance the game keeps, and a long session may take stakes far below 0.
void addSaturated(std::int64_t& balance, std::int64_t amount) {
    if (__builtin_add_overflow(balance, amount, &balance))
        balance =
            amount > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// The trace of a chunk played into a tally that may already hold other chunks: its sums are told
// from what the tally held when the chunk began.
class TraceSteps {
  public:
    TraceSteps(RunTrace* trace, const SimTally& tally)
        : trace_(trace),
          tally_(tally),
          coinsBefore_(tally.coinsWon),
          squaresBefore_(tally.coinsWonSquared),
          spinsBefore_(tally.paidSpins) {}
    // After every paid spin: a point every progress step, and one after the last spin.
    void spinDone(bool last) {
        const std::int64_t spins = tally_.paidSpins - spinsBefore_;
        if (trace_ != nullptr && (spins % kProgressStep == 0 || last))
            trace_->add({spins, tally_.coinsWon - coinsBefore_, tally_.coinsWonSquared - squaresBefore_});
    }

  private:
    RunTrace* trace_;
    const SimTally& tally_;
    ExactSum coinsBefore_, squaresBefore_;
    std::int64_t spinsBefore_;
};

WinningLists listsFor(const ChunkOutputs& outputs) {
    return outputs.dump != nullptr || outputs.digest != nullptr ? WinningLists::build : WinningLists::skip;
}

nlohmann::json gridJson(const BoardModel& board, const Grid& grid) {
    nlohmann::json reels = nlohmann::json::array();
    for (int reel = 1; reel <= board.reels; ++reel) {
        nlohmann::json cells = nlohmann::json::array();
        for (int cell = 1; cell <= board.cellsPerReel(); ++cell)
            cells.push_back(grid[reel - 1][cell - 1]);
        reels.push_back(cells);
    }
    return reels;
}

void dumpLine(ChunkDump& dump, const BoardModel& board, std::int64_t spin, const char* kind, const char* step,
              const Grid& generated, const SpinResult& result) {
    nlohmann::ordered_json line;
    line["spin"] = spin;
    line["kind"] = kind;
    line["step"] = step == nullptr ? nlohmann::ordered_json() : nlohmann::ordered_json(step);
    line["generated"] = gridJson(board, generated);
    line["grid"] = gridJson(board, result.endingFrameIndex);
    line["winningLineIndex"] = result.winningLineIndex;
    line["winningLineNumber"] = result.winningLineNumber;
    line["winNumber"] = result.winNumber;
    line["totalWin"] = result.totalWin;
    line["freeSpinsAwarded"] = result.freeSpinsAwarded;
    line["bonusGameTriggered"] = result.bonusGameTriggered;
    line["wildOnReelThree"] = result.wildOnReelThree;
    dump.text += line.dump();
    dump.text += '\n';
    dump.lineDone();
}

// Random mode with a dump: fillRandom and checkPayout with its lists, each grid written out.
void playRandomDumped(const SimOptions& options, std::int64_t first, std::int64_t spins, Random& random,
                      SimTally& tally, const ChunkOutputs& outputs) {
    const BoardModel& board = boardModel(options.board);
    const WinBuckets buckets(board.totalBet(options.lineMultiplier));
    PayoutContext context;
    context.lineMultiplier = options.lineMultiplier;
    context.useBoostNumber = options.boost;
    SpinResult result;
    ProgressShare progress(outputs.progress);
    TraceSteps trace(outputs.trace, tally);
    const ExactSum coinsBefore = tally.coinsWon;
    for (std::int64_t spin = 0; spin < spins; ++spin) {
        fillRandom(board, random, result.endingFrameIndex);
        checkPayout(board, context, result);
        countPaidSpin(tally, buckets, result.totalWin);
        tally.freeSpinAwards += result.freeSpinsAwarded;
        tally.bonusGames += result.bonusGameTriggered;
        tally.superSpins += isFireColumn(board, result.endingFrameIndex);
        dumpLine(*outputs.dump, board, first + spin + 1, "paid", "fillRandom", result.endingFrameIndex,
                 result);
        progress.spinDone();
        trace.spinDone(spin + 1 == spins);
    }
    if (outputs.trace != nullptr)
        outputs.trace->bySource[static_cast<int>(ReturnSource::lineWins)] += tally.coinsWon - coinsBefore;
}

// Random mode without a dump: the slots library's random-spin loop, counted in line-bet units, a
// progress step at a time; the chunk's counts become coins once at the end. Every win of the mode is
// units x lineMultiplier x boost, so the sums come out the same to the coin.
void playRandom(const SimOptions& options, std::int64_t spins, Random& random, SimTally& tally,
                const ChunkOutputs& outputs) {
    const BoardModel& board = boardModel(options.board);
    const std::int64_t coinsPerUnit = options.lineMultiplier * options.boost;
    // A spin's histogram bucket by its units: the buckets' floors are multiples of the total bet,
    // totalLineBet units, and a win is units x boost; from the top floor up all is the last bucket.
    const WinBuckets unitBuckets(board.totalLineBet);
    const std::int64_t top = unitBuckets.floors.back();
    std::vector<std::uint8_t> bucketOf(
        static_cast<std::size_t>((top + options.boost - 1) / options.boost + 1));
    for (std::size_t units = 0; units < bucketOf.size(); ++units) {
        bucketOf[units] =
            static_cast<std::uint8_t>(unitBuckets.of(static_cast<std::int64_t>(units) * options.boost));
    }
    const RandomSpinRules rules{bucketOf};

    RandomSpinCounts counts;
    ExactSum squares = 0;
    for (std::int64_t done = 0; done < spins;) {
        const std::int64_t step = std::min(kProgressStep, spins - done);
        playRandomSpins(board, random, step, rules, counts);
        squares += counts.unitsSquared;  // moved out each step, so that its 64 bits never fill up
        counts.unitsSquared = 0;
        done += step;
        if (outputs.progress != nullptr)
            outputs.progress->fetch_add(step, std::memory_order_relaxed);
        if (outputs.trace != nullptr) {
            outputs.trace->add({done, static_cast<ExactSum>(counts.units) * coinsPerUnit,
                                squares * coinsPerUnit * coinsPerUnit});
        }
    }
    if (outputs.trace != nullptr) {
        outputs.trace->bySource[static_cast<int>(ReturnSource::lineWins)] +=
            static_cast<ExactSum>(counts.units) * coinsPerUnit;
    }
    tally.paidSpins += spins;
    tally.hits += counts.hits;
    tally.coinsWon += static_cast<ExactSum>(counts.units) * coinsPerUnit;
    tally.coinsWonSquared += squares * coinsPerUnit * coinsPerUnit;
    tally.maxWin = std::max(tally.maxWin, counts.maxUnits * coinsPerUnit);
    for (std::size_t bucket = 0; bucket < counts.histogram.size(); ++bucket)
        tally.histogram[bucket] += counts.histogram[bucket];
    tally.freeSpinAwards += counts.freeSpinAwards;
    tally.bonusGames += counts.bonusGames;
    tally.superSpins += counts.superSpins;
}

// One player's session: the board's own spin chain, played without time, with the balances kept on
// the session's record. The player never runs short: the stake is taken whatever the balance, so a
// record's coins may go below 0.
class PlayerSession final : public SpinChainObserver {
  public:
    PlayerSession(const SimOptions& options, Random& random, SimTally& tally, const ChunkOutputs& outputs)
        : options_(options),
          board_(boardModel(options.board)),
          random_(random),
          tally_(tally),
          dump_(outputs.dump),
          digest_(outputs.digest),
          trace_(outputs.trace),
          buckets_(board_.totalBet(options.lineMultiplier)),
          settings_(startingRecord(options)),
          cycle_(board_, settings_.totalScore, listsFor(outputs)) {}

    // A paid spin and everything it leads to, up to the end of the free spins it awarded, played as
    // auto spin; autoSpinAfter false: auto spin is stopped during this spin.
    void paidSpin(std::int64_t number, bool autoSpinAfter) {
        spinNumber_ = number;
        won_ = 0;
        SpinChain(cycle_, settings_, random_, options_.boost, autoSpinAfter, *this).play();
        countPaidSpin(tally_, buckets_, won_);
    }

    void spinRequested(const SpinRequest& request) {
        addSaturated(settings_.totalAmount, -request.coins);
        addSaturated(settings_.totalGem, -request.gems);
        kind_ = request.kind;
    }

    void spinGenerated(const SpinCycle& cycle, SpinKind kind, const LadderStep* step) {
        if (step != nullptr) {
            tally_.bigWins += *step == LadderStep::bigWin;
            step_ = ladderStepName(*step).data();
        } else if (kind == SpinKind::Free) {
            step_ = nullptr;
        }
        if (digest_ != nullptr)
            digest_->spinGenerated(cycle, kind, settings_);
        if (dump_ != nullptr)
            generated_ = cycle.result().endingFrameIndex;
    }

    void stopPlayed(const SpinCycle&, const StopPlan& plan) {
        tally_.superSpins += plan.startsSuperSpin;
        if (plan.feature != StopFeature::none)
            (plan.feature == StopFeature::sweep ? tally_.sweeps : tally_.expandingWilds) += 1;
        source_ = kind_ == SpinKind::Free                                          ? ReturnSource::freeSpins
                  : kind_ == SpinKind::Respin || plan.feature != StopFeature::none ? ReturnSource::features
                                                                                   : ReturnSource::lineWins;
    }

    void spinSettled(const SpinCycle& cycle, const Settlement& settlement) {
        if (digest_ != nullptr)
            digest_->spinSettled(cycle, settlement, settings_);
        if (!settlement.evaluated)
            return;
        credit(settlement.credit);
        tally_.freeSpinAwards += cycle.result().freeSpinsAwarded;
        if (settlement.overlay == SpinOverlay::miniGame) {
            tally_.bonusGames += 1;
            source_ = ReturnSource::bonusGame;
        }
    }

    void miniGamePicked(std::int64_t coins) { credit(coins); }

    void settlementDone(const SpinCycle& cycle, const Settlement& settlement) {
        if (settlement.levelUpBonus > 0) {
            tally_.levelUpBonus += settlement.levelUpBonus;
            addSaturated(settings_.totalAmount, settlement.levelUpBonus);
        }
        if (dump_ != nullptr) {
            const char* kind = kind_ == SpinKind::Paid ? "paid" : kind_ == SpinKind::Free ? "free" : "respin";
            dumpLine(*dump_, board_, spinNumber_, kind, step_, generated_, cycle.result());
        }
    }

  private:
    static GameSettings startingRecord(const SimOptions& options) {
        GameSettings settings = options.record.value_or(GameSettings{});
        settings.lineMultiplier = options.lineMultiplier;
        return settings;
    }

    // A win of the game: part of the paid spin's return.
    void credit(std::int64_t coins) {
        won_ += coins;
        addSaturated(settings_.totalAmount, coins);
        if (trace_ != nullptr)
            trace_->bySource[static_cast<int>(source_)] += coins;
    }

    const SimOptions& options_;
    const BoardModel& board_;
    Random& random_;
    SimTally& tally_;
    ChunkDump* dump_;
    SpinDigest* digest_;
    RunTrace* trace_;
    WinBuckets buckets_;
    GameSettings settings_;
    SpinCycle cycle_;
    std::int64_t spinNumber_ = 0;
    std::int64_t won_ = 0;
    SpinKind kind_ = SpinKind::Paid;                // the kind of the spin under way
    ReturnSource source_ = ReturnSource::lineWins;  // where the coins credited now come from
    const char* step_ = nullptr;  // the ladder step of the paid spin that began the current cycle
    Grid generated_{};
};

}  // namespace

void playChunk(const SimOptions& options, std::uint64_t seed, std::int64_t first, std::int64_t spins,
               SimTally& tally, const ChunkOutputs& outputs) {
    Random random(seed);
    if (options.mode == SimMode::random) {
        if (outputs.dump != nullptr) {
            playRandomDumped(options, first, spins, random, tally, outputs);
        } else {
            playRandom(options, spins, random, tally, outputs);
        }
        return;
    }
    PlayerSession session(options, random, tally, outputs);
    ProgressShare progress(outputs.progress);
    TraceSteps trace(outputs.trace, tally);
    for (std::int64_t spin = 0; spin < spins; ++spin) {
        session.paidSpin(first + spin + 1, spin + 1 < spins);
        progress.spinDone();
        trace.spinDone(spin + 1 == spins);
    }
}
