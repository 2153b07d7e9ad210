#pragma once

#include <cstddef>
#include <string_view>

#include "core/GlobalVariable.h"
#include "lobby/HudClearPanel.h"
#include "platform/Geometry.h"

// Where the spin history screen lays out its parts, in design units of the 640 x 360 board frame
// from its centre, and the words it shows besides the rows' own.
namespace HistoryLayout {

inline constexpr std::string_view kPanel = "assets/graphics/historyBackground.png";  // 600 x 340, full scale
inline constexpr Point kBackAt = HudClearPanel::closeButtonAt();                     // close, at mScale
// The panel's title, written live over the panel in gold on a dark shadow.
inline constexpr std::string_view kTitle = "SPIN HISTORY";
inline constexpr Point kTitleAt = {0, -144};
inline constexpr double kTitleSize = 26;  // design units
inline constexpr double kTitleRoom = 460;
inline constexpr Point kTitleShadow = {1.8, 1.8};
inline constexpr Colour kTitleShadowColour = {0.1, 0.04, 0, 1};
inline constexpr Point kTotalsAt = {0, -122};
inline constexpr double kTotalsSize = 11;  // content units
inline constexpr double kTotalsRoom = 540;

// The scrolling list under the totals.
inline constexpr double kListWidth = 568;
inline constexpr double kListTop = -106;
inline constexpr double kListHeight = 266;
// A row's plate inside the list, and what it holds from its top-left corner.
inline constexpr double kRowHeight = 56;
inline constexpr double kRowGap = 6;
inline constexpr double kPlateInset = 4;  // from the list's left and right edges
inline constexpr double kPlateRadius = 10;
inline constexpr Rgba kPlate = {0, 0, 0, 0.35};
inline constexpr Rgba kPlatePressed = {1, 1, 1, 0.18};
inline constexpr Point kHeadingAt = {12, 17};
inline constexpr double kHeadingSize = 10;
inline constexpr Point kDetailsAt = {12, 39};
inline constexpr double kDetailsSize = 8;
inline constexpr double kTextRoom = 300;    // both lines, up to the win
inline constexpr Point kWinAt = {424, 28};  // its right edge
inline constexpr double kWinSize = 12;
inline constexpr double kWinRoom = 100;
// The grid drawn small at the row's right end: 5 reels in kGridWidth, the rows in kGridHeight.
inline constexpr Point kGridAt = {440, 5};
inline constexpr double kGridWidth = 112;
inline constexpr double kGridHeight = 46;
// A finger that moves further than this on a row hands itself to the list, which scrolls.
inline constexpr double kHandOffDistance = 5;
// Rows the state reports (the first, newest ones).
inline constexpr std::size_t kStateRows = 20;

inline constexpr Colour kWhite = GlobalVariable::RouletteWhite;
inline constexpr Colour kGold = GlobalVariable::RouletteGold;
inline constexpr Colour kSoft = {0.85, 0.8, 0.95, 1};

inline constexpr std::string_view kEmpty = "No spins yet. Every paid spin you make shows here.";
// An open chain's hint after its bet and boost: the close control (a red cross) goes back to the list.
inline constexpr std::string_view kChainHint = "Tap the red cross for the whole list";
inline constexpr std::string_view kChainHintGap = "    ";

}  // namespace HistoryLayout
