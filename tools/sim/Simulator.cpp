#include "Simulator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "SpinDigest.h"
#include "core/Random.h"
#include "slots/Generation.h"
#include "slots/MiniGame.h"
#include "slots/Payout.h"
#include "slots/SpinCycle.h"

namespace {

// Progress is published every this many paid spins, so the counter costs nothing.
constexpr std::int64_t kProgressStep = 4096;

int histogramBucket(double x) {
    return (x > 0) + (x >= 1) + (x >= 2) + (x >= 5) + (x >= 10) + (x >= 20) + (x >= 50);
}

void countPaidSpin(SimTally& tally, double totalBet, double won) {
    const double x = won / totalBet;
    tally.paidSpins += 1;
    tally.coinsBet += totalBet;
    tally.coinsWon += won;
    tally.sumX += x;
    tally.sumXSquared += x * x;
    tally.maxX = std::max(tally.maxX, x);
    tally.hits += won > 0;
    tally.histogram[histogramBucket(x)] += 1;
}

void appendGrid(nlohmann::json& line, const char* key, const BoardModel& board, const Grid& grid) {
    nlohmann::json reels = nlohmann::json::array();
    for (int reel = 1; reel <= board.reels; ++reel) {
        nlohmann::json cells = nlohmann::json::array();
        for (int cell = 1; cell <= board.cellsPerReel(); ++cell)
            cells.push_back(grid[reel - 1][cell - 1]);
        reels.push_back(cells);
    }
    line[key] = reels;
}

void dumpLine(std::string& dump, const BoardModel& board, std::int64_t spin, const char* kind,
              const char* step, const Grid& generated, const SpinResult& result) {
    nlohmann::ordered_json line;
    line["spin"] = spin;
    line["kind"] = kind;
    line["step"] = step == nullptr ? nlohmann::ordered_json() : nlohmann::ordered_json(step);
    nlohmann::json grids;
    appendGrid(grids, "generated", board, generated);
    appendGrid(grids, "grid", board, result.endingFrameIndex);
    line["generated"] = grids["generated"];
    line["grid"] = grids["grid"];
    line["winningLineIndex"] = result.winningLineIndex;
    line["winningLineNumber"] = result.winningLineNumber;
    line["winNumber"] = result.winNumber;
    line["totalWin"] = result.totalWin;
    line["freeSpinsAwarded"] = result.freeSpinsAwarded;
    line["bonusGameTriggered"] = result.bonusGameTriggered;
    line["wildOnReelThree"] = result.wildOnReelThree;
    dump += line.dump();
    dump += '\n';
}

// random mode: every spin is fillRandom and its evaluation.
void playRandom(const SimOptions& options, std::int64_t firstSpin, std::int64_t spins, Random& random,
                SimTally& tally, std::atomic<std::int64_t>* progress, std::string* dump) {
    const BoardModel& board = boardModel(options.board);
    const double totalBet = static_cast<double>(board.totalBet(options.lineMultiplier));
    PayoutContext context;
    context.lineMultiplier = options.lineMultiplier;
    context.useBoostNumber = options.boost;
    SpinResult result;
    for (std::int64_t spin = 0; spin < spins; ++spin) {
        fillRandom(board, random, result.endingFrameIndex);
        checkPayout(board, context, result);
        countPaidSpin(tally, totalBet, static_cast<double>(result.totalWin));
        tally.freeSpinAwards += result.freeSpinsAwarded;
        tally.bonusGames += result.bonusGameTriggered;
        tally.superSpins += isFireColumn(board, result.endingFrameIndex);
        if (dump != nullptr) {
            dumpLine(*dump, board, firstSpin + spin + 1, "paid", "fillRandom", result.endingFrameIndex,
                     result);
        }
        if (progress != nullptr && (spin + 1) % kProgressStep == 0)
            progress->fetch_add(kProgressStep);
    }
    if (progress != nullptr)
        progress->fetch_add(spins % kProgressStep);
}

// One player's session: the board's own spin cycle, driven in a loop instead of by timers, with the
// balances kept on the session's record. The player never runs short: the stake is taken whatever
// the balance, so a record's coins may go below 0.
class PlayerSession {
  public:
    PlayerSession(const SimOptions& options, Random& random, SimTally& tally, std::string* dump,
                  SpinDigest* digest)
        : options_(options),
          board_(boardModel(options.board)),
          random_(random),
          tally_(tally),
          dump_(dump),
          digest_(digest),
          settings_(startingRecord(options)),
          cycle_(board_, settings_.totalScore) {}

    // A paid spin and everything it leads to, up to the end of the free spins it awarded, played as
    // auto spin; autoSpinAfter false: auto spin is stopped during this spin.
    void paidSpin(std::int64_t number, bool autoSpinAfter) {
        spinNumber_ = number;
        won_ = 0;
        NextSpin next = NextSpin::none;
        do {
            next = playSpin(autoSpinAfter);
        } while (next == NextSpin::respin || next == NextSpin::freeSpin);
        countPaidSpin(tally_, static_cast<double>(board_.totalBet(settings_.lineMultiplier)), won_);
    }

  private:
    static GameSettings startingRecord(const SimOptions& options) {
        GameSettings settings = options.record.value_or(GameSettings{});
        settings.lineMultiplier = options.lineMultiplier;
        return settings;
    }

    // One spin from its request to its settlement; returns what the settlement schedules.
    NextSpin playSpin(bool isAutospin) {
        const SpinRequest request = cycle_.requestSpin(settings_, options_.boost);
        settings_.totalAmount -= request.coins;
        settings_.totalGem -= request.gems;
        if (request.kind == SpinKind::Paid) {
            const LadderStep step = cycle_.generatePaid(settings_, options_.boost, random_);
            tally_.bigWins += step == LadderStep::bigWin;
            step_ = ladderStepName(step).data();
        } else {
            cycle_.generateUnpaid(random_);
            if (request.kind == SpinKind::Free)
                step_ = nullptr;
        }
        if (digest_ != nullptr)
            digest_->spinGenerated(cycle_, request.kind, settings_);
        const SpinResult& result = cycle_.result();
        if (dump_ != nullptr)
            generated_ = result.endingFrameIndex;

        const StopPlan plan = cycle_.planStop();
        if (plan.startsSuperSpin) {
            tally_.superSpins += 1;
            cycle_.startSuperSpin();
        }
        if (plan.feature != StopFeature::none) {
            (plan.feature == StopFeature::sweep ? tally_.sweeps : tally_.expandingWilds) += 1;
            cycle_.applyTransform(random_);
        }

        const Settlement settlement = cycle_.settle(settings_, options_.boost, isAutospin);
        if (digest_ != nullptr)
            digest_->spinSettled(cycle_, settlement, settings_);
        if (!settlement.evaluated)
            return settlement.next;
        if (settlement.scored)
            settings_.totalScore = settlement.totalScore;
        credit(settlement.credit);
        tally_.freeSpinAwards += result.freeSpinsAwarded;
        if (settlement.overlay == SpinOverlay::miniGame)
            playMiniGame();
        if (settlement.levelUpBonus > 0) {
            tally_.levelUpBonus += static_cast<double>(settlement.levelUpBonus);
            settings_.totalAmount += settlement.levelUpBonus;
        }
        if (dump_ != nullptr) {
            const char* kind = request.kind == SpinKind::Paid   ? "paid"
                               : request.kind == SpinKind::Free ? "free"
                                                                : "respin";
            dumpLine(*dump_, board_, spinNumber_, kind, step_, generated_, result);
        }
        return settlement.next;
    }

    // A win of the game: part of the paid spin's return.
    void credit(std::int64_t coins) {
        won_ += static_cast<double>(coins);
        settings_.totalAmount += coins;
    }

    void playMiniGame() {
        tally_.bonusGames += 1;
        const std::int64_t minBonus = miniGameMinBonus(settings_.lineMultiplier);
        for (int pick = 0; pick < kMiniGameClick; ++pick)
            credit(miniGamePrize(random_, kMiniGameMaxMultiplier, minBonus));
    }

    const SimOptions& options_;
    const BoardModel& board_;
    Random& random_;
    SimTally& tally_;
    std::string* dump_;
    SpinDigest* digest_;
    GameSettings settings_;
    SpinCycle cycle_;
    std::int64_t spinNumber_ = 0;
    double won_ = 0;
    const char* step_ = nullptr;  // the ladder step of the paid spin that began the current cycle
    Grid generated_{};
};

void playChunk(const SimOptions& options, int chunk, std::int64_t firstSpin, std::int64_t spins,
               SimTally& tally, std::atomic<std::int64_t>* progress, std::string* dump, SpinDigest* digest) {
    Random random(chunkSeed(options.seed, chunk));
    if (options.mode == SimMode::random) {
        playRandom(options, firstSpin, spins, random, tally, progress, dump);
        return;
    }
    PlayerSession session(options, random, tally, dump, digest);
    for (std::int64_t spin = 0; spin < spins; ++spin) {
        session.paidSpin(firstSpin + spin + 1, spin + 1 < spins);
        if (progress != nullptr && (spin + 1) % kProgressStep == 0)
            progress->fetch_add(kProgressStep);
    }
    if (progress != nullptr)
        progress->fetch_add(spins % kProgressStep);
}

}  // namespace

std::uint64_t chunkSeed(std::uint64_t seed, int chunk) {
    // The run's seed and the chunk number mixed, so chunks draw unrelated streams.
    return seed ^ (0x9e3779b97f4a7c15ULL * static_cast<std::uint64_t>(chunk + 1));
}

void SimTally::merge(const SimTally& other) {
    paidSpins += other.paidSpins;
    coinsBet += other.coinsBet;
    coinsWon += other.coinsWon;
    levelUpBonus += other.levelUpBonus;
    sumX += other.sumX;
    sumXSquared += other.sumXSquared;
    maxX = std::max(maxX, other.maxX);
    hits += other.hits;
    freeSpinAwards += other.freeSpinAwards;
    bonusGames += other.bonusGames;
    superSpins += other.superSpins;
    sweeps += other.sweeps;
    expandingWilds += other.expandingWilds;
    bigWins += other.bigWins;
    for (int bucket = 0; bucket < kHistogramBuckets; ++bucket)
        histogram[bucket] += other.histogram[bucket];
}

SimResult runSimulation(const SimOptions& options, std::atomic<std::int64_t>* progress, std::string* dump,
                        std::uint64_t* digest) {
    const auto start = std::chrono::steady_clock::now();
    const int chunks = static_cast<int>(std::min<std::int64_t>(options.threads, options.spins));
    std::vector<SimTally> tallies(static_cast<std::size_t>(chunks));
    std::vector<std::string> dumps(dump != nullptr ? static_cast<std::size_t>(chunks) : 0);
    std::vector<SpinDigest> digests(digest != nullptr ? static_cast<std::size_t>(chunks) : 0);
    std::vector<std::thread> workers;
    std::int64_t firstSpin = 0;
    for (int chunk = 0; chunk < chunks; ++chunk) {
        const std::int64_t spins = options.spins / chunks + (chunk < options.spins % chunks ? 1 : 0);
        std::string* chunkDump = dump != nullptr ? &dumps[static_cast<std::size_t>(chunk)] : nullptr;
        SpinDigest* chunkDigest = digest != nullptr ? &digests[static_cast<std::size_t>(chunk)] : nullptr;
        SimTally* tally = &tallies[static_cast<std::size_t>(chunk)];
        workers.emplace_back(playChunk, std::cref(options), chunk, firstSpin, spins, std::ref(*tally),
                             progress, chunkDump, chunkDigest);
        firstSpin += spins;
    }
    for (std::thread& worker : workers)
        worker.join();

    SimResult result;
    for (int chunk = 0; chunk < chunks; ++chunk) {
        result.tally.merge(tallies[static_cast<std::size_t>(chunk)]);
        if (dump != nullptr)
            *dump += dumps[static_cast<std::size_t>(chunk)];
    }
    if (digest != nullptr) {
        // One chunk is one player's session: its digest alone. More chunks fold theirs in order.
        SpinDigest run;
        for (const SpinDigest& chunkDigest : digests)
            run.addDigest(chunkDigest.value());
        *digest = chunks == 1 ? digests.front().value() : run.value();
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

std::string_view boardName(BoardId board) {
    return boardModel(board).worldName;
}

nlohmann::ordered_json simReport(const SimOptions& options, const SimResult& result) {
    const SimTally& tally = result.tally;
    const auto n = static_cast<double>(tally.paidSpins);
    const auto perSpin = [&](std::int64_t count) { return n > 0 ? static_cast<double>(count) / n : 0.0; };
    const double mean = n > 0 ? tally.sumX / n : 0;
    const double variance = n > 1 ? std::max(0.0, (tally.sumXSquared - n * mean * mean) / (n - 1)) : 0;
    const double stdDev = std::sqrt(variance);

    nlohmann::ordered_json report;
    report["board"] = boardName(options.board);
    report["mode"] = options.mode == SimMode::random ? "random" : "player";
    report["spins"] = tally.paidSpins;
    report["seed"] = options.seed;
    report["threads"] = options.threads;
    report["rtp"] = tally.coinsBet > 0 ? tally.coinsWon / tally.coinsBet : 0;
    report["rtpStdErr"] = n > 0 ? stdDev / std::sqrt(n) : 0;
    report["hitFrequency"] = perSpin(tally.hits);
    report["freeSpinsAwardedRate"] = perSpin(tally.freeSpinAwards);
    report["bonusGameRate"] = perSpin(tally.bonusGames);
    report["superSpinRate"] = perSpin(tally.superSpins);
    report["sweepRate"] = perSpin(tally.sweeps);
    report["expandingWildRate"] = perSpin(tally.expandingWilds);
    report["bigWinRate"] = perSpin(tally.bigWins);
    report["stdDev"] = stdDev;
    report["maxWinX"] = tally.maxX;
    const char* labels[kHistogramBuckets] = {"0",      "(0,1)",   "[1,2)",   "[2,5)",
                                             "[5,10)", "[10,20)", "[20,50)", "[50,inf)"};
    nlohmann::ordered_json histogram;
    for (int bucket = 0; bucket < kHistogramBuckets; ++bucket)
        histogram[labels[bucket]] = tally.histogram[bucket];
    report["histogram"] = histogram;
    report["seconds"] = result.seconds;
    report["spinsPerSecond"] = result.seconds > 0 ? n / result.seconds : 0;
    report["lineMultiplier"] = options.lineMultiplier;
    report["boost"] = options.boost;
    report["coinsBet"] = tally.coinsBet;
    report["coinsWon"] = tally.coinsWon;
    report["levelUpBonus"] = tally.levelUpBonus;
    return report;
}
