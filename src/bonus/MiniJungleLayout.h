#pragma once

#include <array>
#include <string_view>

#include "platform/Geometry.h"

// Where the Jungle mini game puts its objects (design units from the screen centre), what it shows
// and when. The tiles sit on a 3 x 2 grid spanning x -320 to 320 and y -72 to 180; tile k is
// column (k - 1) / 2 + 1, row (k - 1) % 2 + 1.
namespace MiniJungleLayout {

inline constexpr double kGridLeft = -320, kGridTop = -72;
inline constexpr double kCellWidth = 640.0 / 3, kCellHeight = 126;

// The centre of tile k (1 to 6).
inline constexpr Point tileCentre(int k) {
    const int column = (k - 1) / 2, row = (k - 1) % 2;
    return {kGridLeft + (column + 0.5) * kCellWidth, kGridTop + (row + 0.5) * kCellHeight};
}

inline constexpr double kDimAlpha = 0.9;
inline constexpr double kUndimmedStrip = 25;  // design units along the top edge, for the balance row

inline constexpr std::string_view kTile = "assets/jungle/bonus.png";
// A picked stone stays open in its place, its prize written over it, until the total-win screen.
inline constexpr std::string_view kOpenTile = "assets/jungle/bonusOpen.png";
inline constexpr double kTileScale = 1 / 1.3;  // of (xScale, yScale)

struct Label {
    std::string_view file;
    Point location;
};
inline constexpr std::array<Label, 4> kLabels = {{
    {"assets/jungle/bonus1.png", {0, -139.5}},
    {"assets/jungle/bonus2.png", {0, -117}},
    {"assets/jungle/bonus3.png", {80, -94.5}},
    {"assets/jungle/bonus4.png", {-160, -94.5}},
}};
inline constexpr double kLabelScale = 0.5;

inline constexpr double kPrizeTextSize = 15;
inline constexpr double kPrizeTextRise = kCellHeight / 2.5;  // above the tile's centre
inline constexpr double kCounterSize = 20;
inline constexpr Point kPicksLeftAt = {-56, -94.5};
inline constexpr Point kTotalAt = {240, -94.5};
// The total stands left-aligned just after its label ("TOTAL WIN:", label 3) and may run to this far
// from the screen's right edge; the numbers shrink rather than leave their room (design units).
inline constexpr double kTotalGap = 6;
inline constexpr double kTotalRightMargin = 8;
// A prize is written across its open stone, within this share of the stone's width.
inline constexpr double kPrizeShare = 0.9;
inline constexpr double kTotalWinRoom = 480;

struct PickSheet {
    static constexpr std::string_view file = "assets/jungle/bonusSprite.png";
    static constexpr int frameSize = 96;
    static constexpr int numFrames = 40;
    static constexpr double passMs = 1000;
};

inline constexpr std::string_view kTitle = "assets/graphics/bonusGame.png";
inline constexpr double kTitleScale = 0.5;
inline constexpr std::string_view kTotalWinPicture = "assets/graphics/freeSpinsWon.png";
inline constexpr double kTotalWinSize = 46;
inline constexpr Point kTotalWinAt = {0, 22.5};
inline constexpr Point kTotalWinShadow = {2, 2};

inline constexpr int kChannel = 4;
inline constexpr std::string_view kOpenSound = "assets/sound/openSoundJungle.wav";
inline constexpr std::string_view kPickSound = "assets/sound/winLineSound.wav";
inline constexpr std::string_view kTotalWinSound = "assets/sound/megaWinSound.wav";

// Times in ms: from fully shown to the tiles; from a pick to the end of its effect, and the stone's
// opening; from the last pick to the total-win screen and to the close.
inline constexpr double kTilesAfter = 1000;
inline constexpr double kPickEffectMs = 1000;
inline constexpr double kTileFadeMs = 1000;
inline constexpr double kTotalWinAfter = 1000;
inline constexpr double kCloseAfter = 3000;

}  // namespace MiniJungleLayout
