/*
 * Turns a board's frame counts into milliseconds and derives the quick timing from its design, so
 * both paces run through the same formulas.
 */
#include "board/SpinTiming.h"

#include <algorithm>
#include <cmath>

#include "core/UtilityBasic.h"

namespace {

template <std::size_t N>
double largest(const std::array<int, N>& values) {
    std::array<double, N> numbers{};
    for (std::size_t i = 0; i < N; ++i)
        numbers[i] = values[i];
    return UtilityBasic::max(numbers);
}

}  // namespace

// The default numbers give 10 * 10 + 4 + 2 = 106 frames. The two maxima are taken separately,
// which is exact when one reel holds both.
double SpinTiming::totalSpinTime() const {
    // The reel that starts last and travels longest lands last; +2 frames to settle onto its cells.
    return 1000.0 / framePerSecond *
           (oneCircleTravelFrame * largest(totalCircleNumber) + largest(spinStartDelay) + 2);
}

double SpinTiming::firstLineSpinTime() const {
    return 1000.0 / framePerSecond * (oneCircleTravelFrame * totalCircleNumber[0] + spinStartDelay[0]);
}

SpinTiming quickSpinTiming(const SpinTiming& design) {
    SpinTiming quick = design;
    quick.totalCircleNumber = kQuickSpinPace.totalCircleNumber;
    quick.spinStartDelay = kQuickSpinPace.spinStartDelay;
    // A design of 10 frames becomes 6, so a quick spin lasts 6 * 5 + 4 + 2 = 36 frames.
    quick.oneCircleTravelFrame = std::max(
        1, static_cast<int>(std::lround(design.oneCircleTravelFrame * kQuickSpinPace.travelFrameShare)));
    return quick;
}
