#pragma once

#include <cstdint>
#include <string>

#include "core/SpinHistory.h"
#include "slots/SpinChain.h"

// Builds a spin history entry from a chain played headless: each spin as it settles, with its kind,
// its visible grid as it landed (after a sweep or an expanding wild), what it paid and the features it
// showed, and each mini-game prize as it is picked. Plays along beside another observer of the same
// run (the recovery forecast), so the entry and the debit save cannot disagree.
class ChainHistory final : public SpinChainObserver {
  public:
    // An entry for the paid spin the cycle has just generated (the chain's first spin).
    explicit ChainHistory(HistoryEntry& entry) : entry_(entry) {}

    void spinGenerated(const SpinCycle&, SpinKind kind, const LadderStep*) { kind_ = kind; }
    void stopPlayed(const SpinCycle&, const StopPlan& plan);
    void spinSettled(const SpinCycle& cycle, const Settlement& settlement);
    void miniGamePicked(std::int64_t coins);

  private:
    HistoryEntry& entry_;
    SpinKind kind_ = SpinKind::Paid;
    unsigned features_ = 0;  // what the stop of the spin under way showed
};

// The saved grid text of the visible rows of result on board.
std::string historyGridOf(const BoardModel& board, const SpinResult& result);
