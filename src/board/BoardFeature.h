#pragma once

#include <memory>

#include "board/BoardData.h"
#include "board/FeatureHost.h"
#include "board/FeatureViews.h"
#include "platform/Runtime.h"
#include "slots/SpinCycle.h"

// The one feature that sets a board's spin cycle apart, as its presentation and timing: hooks the
// board calls at fixed steps, each handed the board as a FeatureHost. The feature shows itself through
// its own view interface. What the feature does to the spin is the SpinCycle's.
class BoardFeature {
  public:
    virtual ~BoardFeature() = default;

    // Spin request, before the debit (not on a re-spin): takes the feature's display of the last spin away.
    virtual void clearDisplay(FeatureHost& board) = 0;
    // Spin request, last step: schedules the feature steps the stop plan names and the settlement of
    // the spin just started.
    virtual void scheduleSettlement(FeatureHost& board, const StopPlan& plan) = 0;
    // Settlement, as soon as the rules have settled: the super-spin step's display, and the next
    // re-spin when one is due.
    virtual void beginSettlement(FeatureHost& /*board*/, const Settlement& /*settlement*/) {}
    // Settlement of a spin with a winning line, just before the lines are shown: the feature's own
    // win sound.
    virtual void soundWin(FeatureHost& /*board*/, const Settlement& /*settlement*/) {}
    // Settlement, last step.
    virtual void endSettlement(FeatureHost& /*board*/) {}
    // Deer: the timer of the pending re-spin, 0 when none.
    virtual TimerId superSpinTimerId() const { return 0; }
};

// The features of the feature table (board/FeatureViewTable.h), each showing itself on view (which
// must outlive it); a view that is not the feature's own view interface leaves the feature unseen.
// Canyon's sweep, Deer's fire column, Jungle's expanding wild, and none: the spin settles as it lands.
std::unique_ptr<BoardFeature> makeSweepFeature(FeatureView& view);
std::unique_ptr<BoardFeature> makeFireColumnFeature(FeatureView& view);
std::unique_ptr<BoardFeature> makeExpandingWildFeature(FeatureView& view);
std::unique_ptr<BoardFeature> makePlainFeature(FeatureView& view);
