#pragma once

#include <string_view>

#include "platform/Geometry.h"

// The Auto Spin panel as data: its places, looks and touch ids. Places are design units of the board
// frame from the screen centre; the panel is the More page's picture, its settings on the first five
// of that picture's row bands and Start on the sixth.
namespace AutoSpinPanelLayout {

inline constexpr std::string_view kPanel = "assets/graphics/moreBackground.png";
inline constexpr std::string_view kTitle = "AUTO SPIN";
inline constexpr Point kBackLocation = {190, -130};
inline constexpr std::string_view kBack = "assets/graphics/close.png";
inline constexpr std::string_view kBackPressed = "assets/graphics/closeClick.png";

// The row bands' heights, top to bottom; setting k of kAutoSpinSettings stands on band k.
inline constexpr double kRowY[] = {-86, -52, -18, 16, 50, 84, 118};
inline constexpr std::size_t kStartRow = 5;
inline constexpr double kLabelX = -178;
inline constexpr double kLabelRoom = 220;

// A setting's value: a plate that a tap steps to the setting's next choice (touch id "AutoSpin." + the
// setting's id), its text the choice in force.
inline constexpr std::string_view kValueIdPrefix = "AutoSpin.";
inline constexpr double kValueX = 112;
inline constexpr double kValueWidth = 150;
inline constexpr double kValueHeight = 26;
inline constexpr double kValueFontSize = 15;  // content units
inline constexpr Rgba kValuePlate{0.14, 0.1, 0.2, 1};
inline constexpr Rgba kValueOnPlate{0.1, 0.45, 0.16, 1};  // a switch that is on, a limit that is set
inline constexpr Rgba kValueText{1, 0.9, 0.45, 1};

// Start, shown when a long press on Spin opened the panel: auto spin begins as the panel goes.
inline constexpr std::string_view kStartId = "AutoSpinStart";
inline constexpr std::string_view kStartText = "START";
inline constexpr double kStartWidth = 150;
inline constexpr double kStartHeight = 28;
inline constexpr double kStartFontSize = 18;
inline constexpr Rgba kStartPlate{0.16, 0.6, 0.2, 1};
inline constexpr Rgba kStartTextColour{1, 1, 1, 1};

}  // namespace AutoSpinPanelLayout
