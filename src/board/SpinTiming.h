#pragma once

#include <array>
#include <cstdint>

#include "core/GlobalVariable.h"

// The timing constants and mode flags of one board's spin cycle. The award sizes (free spins, the
// super spin's length, the mini game's picks) are the board model's.
struct SpinTiming {
    int framePerSecond = GlobalVariable::framePerSecond;
    int oneCircleTravelFrame = 10;                            // frames for one cell to travel the reel
    std::array<int, 5> spinStartDelay = {0, 1, 2, 3, 4};      // frames reel 1..5 waits before moving
    std::array<int, 5> totalCircleNumber = {2, 4, 6, 8, 10};  // travels reel 1..5 makes before landing
    double eachLineTime = 1000;                               // ms per winning line in the line cycle
    double autospinTime = 1000;  // ms a press on Spin must last to start auto spin

    // The rule flags (isFreespin, freespinLeft, isSuperSpin, isFirstSuperSpin, SuperSpinLeft) live in
    // the board's SpinCycle state, which the spin rules keep.
    bool isAutospin = false;

    // Ms from the spin start until the last reel has landed.
    double totalSpinTime() const;
    // Ms from the spin start until reel 1 has finished its travels.
    double firstLineSpinTime() const;
};

// How quick spin shortens a board's spin, beside the design's numbers above: fewer travels per reel
// (each still at least one, later reels still landing later), a shorter travel per cell, and one
// share of the design's time for every wait after the reels (the features' steps, the Deer re-spin
// delay, the line time before the next spin, the coin count-up).
struct QuickSpinPace {
    std::array<int, 5> totalCircleNumber = {1, 2, 3, 4, 5};
    std::array<int, 5> spinStartDelay = {0, 1, 2, 3, 4};
    double travelFrameShare = 0.6;  // of oneCircleTravelFrame, rounded, at least 1 frame
    double waitShare = 1.0 / 3;
};
inline constexpr QuickSpinPace kQuickSpinPace{};

// design played at quick spin's pace: the same frame rate, press time and flags.
SpinTiming quickSpinTiming(const SpinTiming& design);

// The win-line cycle's bounds on the line time of a settlement.
inline constexpr double kMinLineTime = 500;
inline constexpr double kMaxLineTime = 10000;

// The scene state of a spin cycle besides the timing record; initial values as a board is entered.
struct SpinState {
    double totalSpinTime = 0;
    double firstLineSpinTime = 0;
    double waitShare = 1;  // of the design's waits after the reels: 1, or quick spin's share
    int backgroundChannel = 1;
    int soundChannel = 2;
    int popupChannel = 3;
    bool isSpinPressed = false;
    double pressStartTime = 0;  // ms since start
    std::int64_t lastWin = 0;   // coins won by the last settled spin (not saved)
};
