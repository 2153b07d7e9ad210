#pragma once

#include <cstddef>

#include "board/SpinTiming.h"

// The pace of a board's spins: the design's, or quick spin's, chosen afresh as each spin starts, and
// the slam stop, which lands turning reels at once. It only keeps time; the spin driver moves the
// timers. Typical use, per spin:
//   pace.start(quickSpin, now, state);  presentation.setSpinPace(pace.reelTiming(), state.waitShare);
//   startReels... on a tap: if (double left = 0; pace.slam(now, left)) timers.bringForward(left); when the
//   reels land: pace.landed();
// How long after the reels land a tap on Spin still counts as the stop it was meant to be: a player
// slamming the reels (or tapping to stop them just as they land) is not asking for the next spin.
constexpr double kStopTapGraceMs = 300;

class SpinPace {
  public:
    // design: the board's own timing; quick: the choice shown until the first spin starts.
    SpinPace(const SpinTiming& design, bool quick);

    // A spin (paid, free or re-spin) starts at nowMs with quick spin on or off: state gets its reel
    // times and wait share; the spin is not slammed.
    void start(bool quick, double nowMs, SpinState& state);
    // The reels of the spin under way have landed.
    void landed() { turning_ = false; }
    // A tap on the turning reels at nowMs: true, with left the ms until they would have landed, when
    // quick spin is on and the reels turn (the spin counts as slammed from then on); false otherwise.
    bool slam(double nowMs, double& left);

    // The reels' timing of the spin under way (the design's until a quick one starts).
    const SpinTiming& reelTiming() const { return quick_ ? quickTiming_ : design_; }
    // Whether the spin under way (or, before any, the board's first) plays quick.
    bool quick() const { return quick_; }
    bool slammed() const { return slammed_; }
    bool turning() const { return turning_; }
    // The wait before the next auto or free spin after a settlement with lines winning lines.
    double lineTime(std::size_t lines) const;

  private:
    SpinTiming design_;
    SpinTiming quickTiming_;
    bool quick_ = false;
    bool slammed_ = false;
    bool turning_ = false;
    double landsAtMs_ = 0;
};
