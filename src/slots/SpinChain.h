#pragma once

#include <cstdint>

#include "slots/SpinCycle.h"

class Random;
struct GameSettings;

// What a spin chain played headless reports, step by step; every hook is optional.
class SpinChainObserver {
  public:
    virtual ~SpinChainObserver() = default;
    // A spin is about to be generated: its stake (coins and gems of a paid spin, else 0) is due now.
    virtual void spinRequested(const SpinRequest&) {}
    // A spin of the kind given has been generated, before planStop; the LadderStep is that of a paid
    // spin, else nullptr.
    virtual void spinGenerated(const SpinCycle&, SpinKind, const LadderStep*) {}
    // The stopped reels have done what the StopPlan named: the super spin started, the transform applied.
    virtual void stopPlayed(const SpinCycle&, const StopPlan&) {}
    // A spin has been settled, before the chain keeps its score or plays its mini game.
    virtual void spinSettled(const SpinCycle&, const Settlement&) {}
    // One mini-game pick's prize, in the order the picks are made.
    virtual void miniGamePicked(std::int64_t) {}
    // An evaluated settlement is done with: its score kept, its mini game played.
    virtual void settlementDone(const SpinCycle&, const Settlement&) {}
};

// One paid spin's whole chain without time, in the order the board plays it with its timers: the
// request, the grid, the stop (super spin, then sweep or expanding wild), the settlement, the Deer
// re-spins, the mini game's picks, then each free spin it leads to, retriggers included, up to the
// first settlement that schedules no re-spin and no free spin. The chain keeps the score on record
// and draws from random; it moves no balance and never checks funds: the observer takes the stakes
// and credits, and a caller that must refuse a spin asks cycle.requestSpin first.
class SpinChain {
  public:
    // A chain on cycle's board, for a player with record, the boost and auto spin as given. All four
    // must outlive the chain.
    SpinChain(SpinCycle& cycle, GameSettings& record, Random& random, int useBoostNumber, bool isAutospin,
              SpinChainObserver& observer);

    // The next spin (paid, or free or a re-spin where the cycle stands) and everything it leads to.
    void play();
    // From a spin cycle has just generated (before planStop) to the chain's end.
    void playFromGenerated();
    // After an evaluated settlement made on the cycle: its mini game, then the free spins it schedules.
    void playAfter(const Settlement& settlement);

  private:
    // The generated spin's stop and settlement, through its mini game; returns the settlement.
    Settlement stopAndSettle();
    void generate();
    void playMiniGame();

    SpinCycle& cycle_;
    GameSettings& record_;
    Random& random_;
    int useBoostNumber_;
    bool isAutospin_;
    SpinChainObserver& observer_;
};

// True when a settlement schedules a spin that still belongs to its chain: a re-spin or a free spin.
inline bool continuesChain(const Settlement& settlement) {
    return settlement.next == NextSpin::respin || settlement.next == NextSpin::freeSpin;
}
