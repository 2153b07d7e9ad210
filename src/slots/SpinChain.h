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
          observer_(observer) {}

    // The next spin (paid, or free or a re-spin where the cycle stands) and everything it leads to.
    void play() {
        generate();
        playFromGenerated();
    }

    // From a spin cycle has just generated (before planStop) to the chain's end.
    void playFromGenerated() {
        while (stopAndSettle())
            generate();
    }

    // After an evaluated settlement made on the cycle: its mini game, then the free spins it schedules.
    void playAfter(const Settlement& settlement) {
        if (settlement.overlay == SpinOverlay::miniGame)
            playMiniGame();
        if (continuesChain(settlement)) {
            generate();
            playFromGenerated();
        }
    }

  private:
    void generate() {
        const SpinRequest request = cycle_.requestSpin(record_, useBoostNumber_);
        observer_.spinRequested(request);
        if (request.kind == SpinKind::Paid) {
            const LadderStep step = cycle_.generatePaid(record_, useBoostNumber_, random_);
            observer_.spinGenerated(cycle_, request.kind, &step);
        } else {
            cycle_.generateUnpaid(random_);
            observer_.spinGenerated(cycle_, request.kind, nullptr);
        }
    }

    // The generated spin's stop and settlement, through its mini game; true when the chain goes on.
    bool stopAndSettle() {
        const StopPlan plan = cycle_.planStop();
        if (plan.startsSuperSpin)
            cycle_.startSuperSpin();
        if (plan.feature != StopFeature::none)
            cycle_.applyTransform(random_);
        observer_.stopPlayed(cycle_, plan);

        const Settlement settlement = cycle_.settle(record_, useBoostNumber_, isAutospin_);
        observer_.spinSettled(cycle_, settlement);
        if (!settlement.evaluated)
            return true;  // the next held re-spin
        if (settlement.scored)
            record_.totalScore = settlement.totalScore;
        // The mini game's picks each draw a prize before the next spin is generated.
        if (settlement.overlay == SpinOverlay::miniGame)
            playMiniGame();
        observer_.settlementDone(cycle_, settlement);
        return continuesChain(settlement);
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
};
