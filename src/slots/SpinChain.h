#pragma once

#include <cstdint>

#include "core/GameSettings.h"
#include "slots/MiniJungleRound.h"
#include "slots/SpinCycle.h"

// What a spin chain played headless reports, step by step. An observer derives from this and declares
// the hooks it wants under the same names; the others stay these that do nothing. The chain calls
// them on the observer's own type, so they cost nothing when empty and inline where they are short.
struct SpinChainObserver {
    // A spin is about to be generated: its stake (coins and gems of a paid spin, else 0) is due now.
    void spinRequested(const SpinRequest&) {}
    // A spin of the kind given has been generated, before planStop; the LadderStep is that of a paid
    // spin, else nullptr.
    void spinGenerated(const SpinCycle&, SpinKind, const LadderStep*) {}
    // The stopped reels have done what the StopPlan named: the super spin started, the transform applied.
    void stopPlayed(const SpinCycle&, const StopPlan&) {}
    // A spin has been settled, before the chain keeps its score or plays its mini game.
    void spinSettled(const SpinCycle&, const Settlement&) {}
    // One mini-game pick's prize, in the order the picks are made.
    void miniGamePicked(std::int64_t) {}
    // An evaluated settlement is done with: its score kept, its mini game played.
    void settlementDone(const SpinCycle&, const Settlement&) {}
};

// True when a settlement schedules a spin that still belongs to its chain: a re-spin or a free spin.
inline bool continuesChain(const Settlement& settlement) {
    return settlement.next == NextSpin::respin || settlement.next == NextSpin::freeSpin;
}

// The steps of a spin chain, in the order they come.
enum class ChainStep {
    generate,  // the next spin's request and grid (paid, free or a held re-spin where the cycle stands)
    stop,      // the stop plan of the grid just generated; the caller plays it at once or on its timers
    settle,    // the stopped spin's settlement
    miniGame,  // the settled spin's mini game: its picks are drawn before the chain goes on
    done,      // the chain is over
};

// One paid spin's chain as steps over cycle, so a caller with timers (the board) and one without (the
// chain played headless) walk the same order. Each step takes the record, boost and auto spin as they
// stand then; the paid generation takes the record it is handed, so it may run inside the caller's
// save. The steps keep no score and move no balance.
class ChainSteps {
  public:
    // Steps over cycle, which must outlive them; the first step generates.
    explicit ChainSteps(SpinCycle& cycle) : cycle_(cycle) {}

    // What the chain does next.
    ChainStep nextStep() const { return next_; }
    // True when the settlement just made holds a re-spin: the generate step that comes is that re-spin.
    bool holdsRespin() const { return holdsRespin_; }
    // True when the last settlement leads to another spin of this chain: a re-spin or a free spin.
    bool continues() const { return continues_; }

    // A new chain, from its paid spin's generation.
    void begin() { goTo(ChainStep::generate); }
    // The chain as it stands once cycle has just generated a spin (before planStop).
    void resumeAfterGenerated() { goTo(ChainStep::stop); }
    // The chain as it stands once settlement has just been made on cycle.
    void resumeAfterSettled(const Settlement& settlement) { followSettlement(settlement); }

    // Generate step: the request of the spin due, under useBoostNumber.
    SpinRequest request(const GameSettings& record, int useBoostNumber) const {
        return cycle_.requestSpin(record, useBoostNumber);
    }
    // Generate step of a paid spin, counted on record (the one inside the caller's save, if any).
    LadderStep advancePaid(GameSettings& record, int useBoostNumber, Random& random) {
        const LadderStep step = cycle_.generatePaid(record, useBoostNumber, random);
        goTo(ChainStep::stop);
        return step;
    }
    // Generate step of a free spin or a re-spin.
    void advanceUnpaid(Random& random) {
        cycle_.generateUnpaid(random);
        goTo(ChainStep::stop);
    }
    // Stop step: what the stop of the grid now final does; the caller plays it before the settle step.
    StopPlan advanceStop() {
        goTo(ChainStep::settle);
        return cycle_.planStop();
    }
    // Settle step, with the boost and auto spin as they stand now.
    Settlement advanceSettle(const GameSettings& record, int useBoostNumber, bool isAutospin) {
        const Settlement settlement = cycle_.settle(record, useBoostNumber, isAutospin);
        followSettlement(settlement);
        return settlement;
    }
    // Mini-game step: its picks have been drawn (by the chain headless, by the overlay on the board).
    void advanceMiniGame() { goTo(continues_ ? ChainStep::generate : ChainStep::done); }

  private:
    void goTo(ChainStep step) {
        next_ = step;
        holdsRespin_ = false;
    }
    void followSettlement(const Settlement& settlement) {
        continues_ = continuesChain(settlement);
        if (!settlement.evaluated) {
            goTo(ChainStep::generate);
            holdsRespin_ = true;
        } else if (settlement.overlay == SpinOverlay::miniGame) {
            goTo(ChainStep::miniGame);
        } else {
            goTo(continues_ ? ChainStep::generate : ChainStep::done);
        }
    }

    SpinCycle& cycle_;
    ChainStep next_ = ChainStep::generate;
    bool continues_ = false;
    bool holdsRespin_ = false;
};

// Plays the stop a StopPlan names at once: the super spin started, then the transform.
inline void playStop(SpinCycle& cycle, const StopPlan& plan, Random& random) {
    if (plan.startsSuperSpin)
        cycle.startSuperSpin();
    if (plan.feature != StopFeature::none)
        cycle.applyTransform(random);
}

// One paid spin's whole chain without time, in the order the board plays it with its timers: the
// request, the grid, the stop (super spin, then sweep or expanding wild), the settlement, the Deer
// re-spins, the mini game's picks, then each free spin it leads to, retriggers included, up to the
// first settlement that schedules no re-spin and no free spin. The chain keeps the score on record
// and draws from random; it moves no balance and never checks funds: the observer takes the stakes
// and credits, and a caller that must refuse a spin asks cycle.requestSpin first.
template <typename Observer>
class SpinChain {
  public:
    // A chain on cycle's board, for a player with record, the boost and auto spin as given. All four
    // must outlive the chain.
    SpinChain(SpinCycle& cycle, GameSettings& record, Random& random, int useBoostNumber, bool isAutospin,
              Observer& observer)
        : cycle_(cycle),
          record_(record),
          random_(random),
          useBoostNumber_(useBoostNumber),
          isAutospin_(isAutospin),
          observer_(observer),
          steps_(cycle) {}

    // The next spin (paid, or free or a re-spin where the cycle stands) and everything it leads to.
    void play() {
        steps_.begin();
        run();
    }

    // From a spin cycle has just generated (before planStop) to the chain's end.
    void playFromGenerated() {
        steps_.resumeAfterGenerated();
        run();
    }

    // After an evaluated settlement made on the cycle: its mini game, then the free spins it schedules.
    void playAfter(const Settlement& settlement) {
        steps_.resumeAfterSettled(settlement);
        run();
    }

  private:
    void run() {
        for (;;) {
            switch (steps_.nextStep()) {
                case ChainStep::generate:
                    generate();
                    break;
                case ChainStep::stop: {
                    const StopPlan plan = steps_.advanceStop();
                    playStop(cycle_, plan, random_);
                    observer_.stopPlayed(cycle_, plan);
                    break;
                }
                case ChainStep::settle:
                    settle();
                    break;
                case ChainStep::miniGame:
                    playMiniGame();
                    steps_.advanceMiniGame();
                    if (settled_) {
                        observer_.settlementDone(cycle_, settlement_);
                        settled_ = false;
                    }
                    break;
                case ChainStep::done:
                    return;
            }
        }
    }

    void generate() {
        const SpinRequest request = steps_.request(record_, useBoostNumber_);
        observer_.spinRequested(request);
        if (request.kind == SpinKind::Paid) {
            const LadderStep step = steps_.advancePaid(record_, useBoostNumber_, random_);
            observer_.spinGenerated(cycle_, request.kind, &step);
        } else {
            steps_.advanceUnpaid(random_);
            observer_.spinGenerated(cycle_, request.kind, nullptr);
        }
    }

    void settle() {
        settlement_ = steps_.advanceSettle(record_, useBoostNumber_, isAutospin_);
        observer_.spinSettled(cycle_, settlement_);
        if (!settlement_.evaluated)
            return;  // the next held re-spin
        if (settlement_.scored)
            record_.totalScore = settlement_.totalScore;
        // The mini game's picks each draw a prize before the settlement is done with.
        if (steps_.nextStep() == ChainStep::miniGame)
            settled_ = true;
        else
            observer_.settlementDone(cycle_, settlement_);
    }

    void playMiniGame() {
        MiniJungleRound round(MiniJungleRules::forBoard(cycle_.board(), record_.lineMultiplier));
        round.open();
        for (int tile = 1; !round.isOver(); ++tile)
            observer_.miniGamePicked(round.pick(tile, random_).coins);
    }

    SpinCycle& cycle_;
    GameSettings& record_;
    Random& random_;
    int useBoostNumber_;
    bool isAutospin_;
    Observer& observer_;
    ChainSteps steps_;
    Settlement settlement_{};  // the last settlement made
    bool settled_ = false;     // settlement_ awaits its settlementDone after the mini game
};
