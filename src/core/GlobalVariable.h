#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/BoardRegistry.h"

// A colour as red, green, blue and alpha fractions from 0 to 1.
struct Colour {
    double r, g, b, a;
};

// How the 640 x 360 board frame meets a screen of another shape: keepShapes scales it by the same
// factor on both axes, centred, and lets backgrounds cover the rest and bars reach the edges;
// stretch scales each axis to the screen on its own, as the design first drew it.
enum class ScreenFit { keepShapes, stretch };

// A value on each axis (scales, shifts) in the units the caller names.
struct AxisPair {
    double x, y;
};

// The game-wide tuning table. Every constant is static; only the board frame's centre and scale
// factors depend on the device, measured once from the viewable content size when the table is built.
struct GlobalVariable {
    // Screen and board frame.
    static constexpr int framePerSecond = 30;
    static constexpr int boardBackgroundWidth = 640;
    static constexpr int boardBackgroundHeight = 360;

    // Bet steps, score and payout thresholds.
    static constexpr std::array<std::int64_t, 16> LineMultiplierGrid = {
        100,   200,    500,    1000,   2000,    5000,    10000,   20000,
        50000, 100000, 200000, 500000, 1000000, 2000000, 5000000, 10000000};
    static constexpr int scoreToLevelRatio = 100;
    static constexpr std::int64_t levelUpBonusMultiplier = 10000;
    static constexpr std::int64_t levelUpMaxBonus = 300000;
    static constexpr int megaWinEffectMultiplier = 7;
    static constexpr int winMultiplierToReview = 10;

    // Canyon's big-win shapes (each board's big-win frequency, cap and step are on its registry rows).
    static constexpr std::array<int, 4> canyonBigWinDistribution = {25, 50, 20, 5};
    static constexpr std::array<int, 4> canyonBigWinChange = {50, 35, 10, 5};

    // Free coins and other coin gifts (intervals in seconds).
    static constexpr std::int64_t bonusInterval = 1800;
    static constexpr std::int64_t freeBonusMultiplier = 1000;
    static constexpr int freeBonusMaxMultiplier = 10;
    static constexpr std::int64_t menuBonusInterval = 3600;
    static constexpr std::int64_t menuBonusBase = 2000;
    static constexpr std::int64_t menuBonusMultiplier = 500;
    static constexpr std::int64_t menuBonusMax = 30000;
    static constexpr std::int64_t newGameBonus = 3000;
    static constexpr std::int64_t vungleMenupageBonusAmount = 3000;

    // Worlds: a board's row in the registry holds its scene name, stageUnlock and gemNumberToUnlock.
    using WorldUnlock = BoardIdentity;
    // The unlock entry of a board scene name, or nullptr for any other name.
    static const WorldUnlock* world(std::string_view sceneName);

    // Overlay durations (ms).
    static constexpr int popOutTime = 2000;
    static constexpr int megaWinPopOutTime = 3000;
    static constexpr int levelClearPopOutTime = 4000;

    // Advertising, review and cross-promotion. The links themselves are settings, not constants.
    static constexpr std::int64_t showAdTime = 60;
    static constexpr int newGameRotateTime = 10000;
    static constexpr std::array<int, 9> newGameDistribution = {0, 30, 0, 0, 0, 0, 0, 0, 70};
    static constexpr std::array<int, 9> newGameRightDistribution = {20, 0, 20, 0, 15, 0, 30, 15, 0};

    // Shop packages; index 0 here is package 1, the largest. Prices in US dollars.
    static constexpr std::array<std::int64_t, 7> coinsBuyAmount = {4000000000, 200000000, 64000000, 12500000,
                                                                   4000000,    1200000,   220000};
    static constexpr std::array<double, 7> coinsBuyPrice = {189.99, 99.99, 49.99, 19.99, 9.99, 4.99, 1.99};
    static constexpr std::array<std::int64_t, 7> gemsBuyAmount = {7500, 750, 350, 130, 60, 28, 10};
    static constexpr std::array<double, 7> gemsBuyPrice = {189.99, 99.99, 49.99, 19.99, 9.99, 4.99, 1.99};

    // Text and colours.
    static constexpr std::string_view font = "Caribbean";
    static constexpr Colour RouletteGold = {218 / 255.0, 166 / 255.0, 0, 1};
    static constexpr Colour RouletteRed = {217 / 255.0, 17 / 255.0, 27 / 255.0, 1};
    static constexpr Colour RouletteWhite = {1, 1, 1, 1};
    static constexpr Colour RouletteBlack = {0, 0, 0, 1};
    static constexpr Colour RoulettePurple = {80 / 255.0, 0, 80 / 255.0, 1};
    static constexpr Colour RouletteTransparent = {0, 0, 0, 0.01};
    static constexpr std::array<Colour, 4> lineColors = {
        {{0, 1, 0, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}}};

    // The board frame measured from the device; fixed for the run (the defaults: a 480 x 270 view).
    double xCenter = 240;
    double yCenter = 160;
    double xScale = 0.75;
    double yScale = 0.75;
    double mScale = 0.75;
    ScreenFit fit = ScreenFit::stretch;
    double viewWidth = 480;  // the viewable content, in content units
    double viewHeight = 270;
    // Content units between each side of the scaled frame and the screen's edge (0 when stretched).
    double xMargin = 0;
    double yMargin = 0;

    // The table for a device whose content area is centred at (centerX, centerY) and whose viewable
    // part is viewableWidth x viewableHeight units, fitted as fit says.
    static GlobalVariable measure(double centerX, double centerY, double viewableWidth, double viewableHeight,
                                  ScreenFit fit = ScreenFit::stretch);

    // The scale of a full-frame picture (one pixel a design unit) drawn to cover the whole screen:
    // the same on both axes, cropped on one, when shapes are kept; (xScale, yScale) when stretched.
    AxisPair coverScale() const;
    // The content-unit shift of a design location that belongs to the screen's edges (bars, edge
    // buttons): across, the share of the side margin its distance from the centre is of the frame's
    // half width (a bar's row spreads evenly to the edges); down, the whole top or bottom margin for
    // a place on the bars (135 design units or more from the centre), none elsewhere; none when
    // stretched.
    AxisPair edgeShift(double x, double y) const;
};
