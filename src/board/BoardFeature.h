#pragma once

#include <memory>

#include "board/BoardData.h"
#include "platform/Runtime.h"

class BoardController;

// How a spin came about: paid (checked, debited, counted), free, or a Deer super-spin re-spin.
enum class SpinKind { Paid, Free, Respin };

// The one feature that sets a board's spin cycle apart, as hooks the controller calls at fixed
// steps. Everything else about a board is data.
class BoardFeature {
  public:
    virtual ~BoardFeature() = default;

    // Spin request, before the debit (not on a re-spin): takes the feature's display of the last spin away.
    virtual void clearDisplay(BoardController& board) = 0;
    // Spin request, last step: schedules the feature steps and the settlement of the spin just started.
    virtual void scheduleSettlement(BoardController& board, SpinKind kind) = 0;
    // Settlement, first step: false when the settlement ends there (a Deer re-spin was scheduled).
    virtual bool beginSettlement(BoardController& /*board*/) { return true; }
    // Settlement, last step.
    virtual void endSettlement(BoardController& /*board*/) {}
    // Deer: the timer of the pending re-spin, 0 when none.
    virtual TimerId superSpinTimerId() const { return 0; }
};

// The feature of a board.
std::unique_ptr<BoardFeature> makeBoardFeature(BoardFeatureKind kind);
