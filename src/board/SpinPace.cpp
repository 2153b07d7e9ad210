/*
 * Keeps the clock of one spin: start picks the timing and works out the landing time, and slam
 * measures against that time to tell how much of the turn is left.
 */
#include "board/SpinPace.h"

#include <algorithm>

SpinPace::SpinPace(const SpinTiming& design, bool quick)
    : design_(design), quickTiming_(quickSpinTiming(design)), quick_(quick) {}

void SpinPace::start(bool quick, double nowMs, SpinState& state) {
    quick_ = quick;
    slammed_ = false;
    turning_ = true;
    // quick_ must already be set here, because reelTiming chooses by it.
    const SpinTiming& timing = reelTiming();
    state.totalSpinTime = timing.totalSpinTime();
    state.firstLineSpinTime = timing.firstLineSpinTime();
    state.waitShare = quick ? kQuickSpinPace.waitShare : 1.0;
    landsAtMs_ = nowMs + state.totalSpinTime;
}

bool SpinPace::slam(double nowMs, double& left) {
    if (!quick_ || !turning_)
        return false;
    left = std::max(0.0, landsAtMs_ - nowMs);
    landsAtMs_ = nowMs;  // a second tap before they land has nothing left to bring forward
    slammed_ = true;
    return true;
}

double SpinPace::lineTime(std::size_t lines) const {
    // The bounds apply before the quick share: 3 lines at 1000 ms give 3000, or 1000 when quick;
    // no lines give 500, or about 167.
    const double design =
        std::min(kMaxLineTime, std::max(kMinLineTime, static_cast<double>(lines) * design_.eachLineTime));
    return quick_ ? design * kQuickSpinPace.waitShare : design;
}
