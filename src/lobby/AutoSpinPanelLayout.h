#pragma once

#include <string_view>

#include "lobby/MoreLayout.h"
#include "platform/Geometry.h"

// The Auto Spin panel as data: its places, looks and touch ids. Places are design units of the board
// frame from the screen centre; the panel is the More page's picture, its settings on the first five
// of that picture's row bands and Start on the sixth.
namespace AutoSpinPanelLayout {

inline constexpr std::string_view kPanel = MoreLayout::kPanel;
inline constexpr std::string_view kTitle = "AUTO SPIN";
inline constexpr Point kBackLocation = MoreLayout::kBackLocation;
inline constexpr std::string_view kBack = MoreLayout::kBack;
inline constexpr std::string_view kBackPressed = MoreLayout::kBackPressed;

// The row bands' heights, top to bottom; setting k of kAutoSpinSettings stands on band k.
inline constexpr const auto& kRowY = MoreLayout::kRowY;
inline constexpr std::size_t kStartRow = 5;
inline constexpr double kLabelX = MoreLayout::kLabelX;
inline constexpr double kLabelRoom = 220;

// A setting's value: a plate that a tap steps to the setting's next choice (touch id "AutoSpin." + the
// setting's id), its text the choice in force.
inline constexpr std::string_view kValueIdPrefix = "AutoSpin.";
inline constexpr double kValueX = 112;
// The plates look as the More page's Auto Spin row does.
inline constexpr double kValueWidth = MoreLayout::kPlateWidth;
inline constexpr double kValueHeight = MoreLayout::kPlateHeight;
inline constexpr double kValueFontSize = MoreLayout::kPlateFontSize;  // content units
inline constexpr Rgba kValuePlate = MoreLayout::kPlateFill;
inline constexpr Rgba kValueOnPlate{0.1, 0.45, 0.16, 1};  // a switch that is on, a limit that is set
inline constexpr Rgba kValueText = MoreLayout::kPlateText;

// Start, shown when a long press on Spin opened the panel: auto spin begins as the panel goes.
inline constexpr std::string_view kStartId = "AutoSpinStart";
inline constexpr std::string_view kStartText = "START";
inline constexpr double kStartWidth = 150;
inline constexpr double kStartHeight = 28;
inline constexpr double kStartFontSize = 18;
inline constexpr Rgba kStartPlate{0.16, 0.6, 0.2, 1};
inline constexpr Rgba kStartTextColour{1, 1, 1, 1};

}  // namespace AutoSpinPanelLayout
