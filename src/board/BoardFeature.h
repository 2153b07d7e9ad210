#pragma once

#include <memory>

#include "board/BoardData.h"
#include "platform/Runtime.h"
#include "slots/SpinCycle.h"

class BoardController;

// The one feature that sets a board's spin cycle apart, as its presentation and timing: hooks the
// controller calls at fixed steps. What the feature does to the spin is the SpinCycle's.
class BoardFeature {
  public:
    virtual ~BoardFeature() = default;

    // Spin request, before the debit (not on a re-spin): takes the feature's display of the last spin away.
    virtual void clearDisplay(BoardController& board) = 0;
    // Spin request, last step: schedules the feature steps the stop plan names and the settlement of
    // the spin just started.
    virtual void scheduleSettlement(BoardController& board, const StopPlan& plan) = 0;
    // Settlement, as soon as the rules have settled: the super-spin step's display, and the next
    // re-spin when one is due.
    virtual void beginSettlement(BoardController& /*board*/, const Settlement& /*settlement*/) {}
    // Settlement, last step.
    virtual void endSettlement(BoardController& /*board*/) {}
    // Deer: the timer of the pending re-spin, 0 when none.
    virtual TimerId superSpinTimerId() const { return 0; }
};

// The feature of a board.
std::unique_ptr<BoardFeature> makeBoardFeature(BoardFeatureKind kind);
