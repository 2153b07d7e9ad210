#pragma once

#include <array>
#include <string_view>

#include "platform/Geometry.h"

// The More page as data: its pictures, places and touch ids, and the way in from the options
// screen. Places are design units of the board frame from the screen centre, as on the options
// screen; the panel "assets/graphics/moreBackground.png" labels its rows at the heights below and
// keeps their labels clear of the controls (the asset generator checks it).
namespace MoreLayout {

inline constexpr std::string_view kPanel = "assets/graphics/moreBackground.png";
// "Back" sits on the panel's top right corner at mScale, as on the options screen.
inline constexpr Point kBackLocation = {190, -130};
inline constexpr std::string_view kBack = "assets/graphics/close.png";
inline constexpr std::string_view kBackPressed = "assets/graphics/closeClick.png";
// Buttons are drawn at this share of mScale (their pictures are made for half scale); the volume
// steps, the board's bet buttons, a little smaller to sit in their row.
inline constexpr double kButtonScale = 0.5;
inline constexpr double kStepScale = 0.4;

// The rows, top to bottom.
inline constexpr double kQuickSpinY = -86;
inline constexpr double kCalmY = -52;
inline constexpr double kMusicY = -18;
inline constexpr double kEffectsY = 16;
inline constexpr double kReminderY = 50;
inline constexpr double kScreenFitY = 84;
inline constexpr double kHistoryY = 118;

// An on/off switch: two buttons at one place, the one of the state in force shown.
struct SwitchPlace {
    std::string_view onId;
    std::string_view offId;
    Point location;
};
inline constexpr std::string_view kSwitchOn = "assets/graphics/on.png";
inline constexpr std::string_view kSwitchOff = "assets/graphics/off.png";
inline constexpr double kSwitchX = 120;
inline constexpr SwitchPlace kQuickSpin = {"QuickSpinOn", "QuickSpinOff", {kSwitchX, kQuickSpinY}};
inline constexpr SwitchPlace kCalm = {"CalmOn", "CalmOff", {kSwitchX, kCalmY}};

// A volume: a step down, the percent, a step up, on one row.
struct VolumePlace {
    std::string_view downId;
    std::string_view upId;
    double y;
};
inline constexpr std::string_view kStepDown = "assets/graphics/betMinus.png";
inline constexpr std::string_view kStepDownPressed = "assets/graphics/betMinusClick.png";
inline constexpr std::string_view kStepUp = "assets/graphics/betPlus.png";
inline constexpr std::string_view kStepUpPressed = "assets/graphics/betPlusClick.png";
inline constexpr double kStepDownX = 60;
inline constexpr double kPercentX = 110;
inline constexpr double kStepUpX = 160;
inline constexpr double kPercentFontSize = 14;  // content units
inline constexpr VolumePlace kMusic = {"MusicDown", "MusicUp", kMusicY};
inline constexpr VolumePlace kEffects = {"EffectsDown", "EffectsUp", kEffectsY};
inline constexpr int kVolumeStep = 10;

// The reminder's choices, left to right in the order of PlayReminderTexts::kChoices: each a dark and
// a lit picture at one place under the id "Reminder." + the choice's id.
struct ChoicePlace {
    std::string_view dark;
    std::string_view lit;
    double x;
};
inline constexpr std::string_view kReminderIdPrefix = "Reminder.";
inline constexpr std::array<ChoicePlace, 4> kReminderChoices = {{
    {"assets/graphics/reminderOff.png", "assets/graphics/reminderOffLit.png", 12},
    {"assets/graphics/reminder30.png", "assets/graphics/reminder30Lit.png", 60},
    {"assets/graphics/reminder60.png", "assets/graphics/reminder60Lit.png", 108},
    {"assets/graphics/reminder120.png", "assets/graphics/reminder120Lit.png", 156},
}};

// The screen fit's two choices, each a dark and a lit picture at one place: keep shapes, stretch.
struct FitPlace {
    std::string_view id;
    std::string_view dark;
    std::string_view lit;
    double x;
    bool stretch;
};
inline constexpr std::array<FitPlace, 2> kFitChoices = {{
    {"Fit.keep", "assets/graphics/fitKeep.png", "assets/graphics/fitKeepLit.png", 36, false},
    {"Fit.stretch", "assets/graphics/fitStretch.png", "assets/graphics/fitStretchLit.png", 132, true},
}};

inline constexpr std::string_view kHistoryId = "History";
inline constexpr std::string_view kHistory = "assets/graphics/moreHistory.png";
inline constexpr std::string_view kHistoryPressed = "assets/graphics/moreHistoryClick.png";
inline constexpr Point kHistoryLocation = {kSwitchX, kHistoryY};

// The page holds more rows than the panel's seven bands: the rows past them stand on further pages,
// turned with arrows on the panel's sides (each wrapping round); page 1 is shown first.
inline constexpr std::string_view kNextPageId = "MorePage.next";
inline constexpr std::string_view kPrevPageId = "MorePage.prev";
inline constexpr std::string_view kNextPage = "assets/graphics/next.png";
inline constexpr std::string_view kNextPagePressed = "assets/graphics/nextClick.png";
inline constexpr std::string_view kPrevPage = "assets/graphics/back.png";
inline constexpr std::string_view kPrevPagePressed = "assets/graphics/backClick.png";
inline constexpr double kPageArrowX = 236;
inline constexpr double kPageArrowScale = 0.9;
// The panel's row bands, top to bottom: a later page's row k stands on band k.
inline constexpr double kRowY[] = {kQuickSpinY, kCalmY,      kMusicY,  kEffectsY,
                                   kReminderY,  kScreenFitY, kHistoryY};

// The rows of the pages after the first, as a table: a row is its label and the control it shows.
// A new row is one entry here and one case in SceneMore::buildLaterRow.
enum class LaterRow {
    autoSpin,     // a plate showing the number of auto spins: a tap opens the Auto Spin panel
    largeText,    // the Large Text switch
    showSession,  // the Show Session switch, the same choice as the options screen's
};
struct LaterRowPlace {
    std::string_view label;
    LaterRow kind;
    int page;  // 2 or more
};
inline constexpr LaterRowPlace kLaterRows[] = {
    {"Auto Spin", LaterRow::autoSpin, 2},
    {"Large Text", LaterRow::largeText, 2},
    {"Show Session", LaterRow::showSession, 2},
};
inline constexpr std::string_view kLargeTextOnId = "LargeTextOn";
inline constexpr std::string_view kLargeTextOffId = "LargeTextOff";
inline constexpr std::string_view kShowSessionOnId = "ShowSessionRowOn";
inline constexpr std::string_view kShowSessionOffId = "ShowSessionRowOff";
inline constexpr int kPageCount = 2;
inline constexpr double kLabelX = -178;
inline constexpr double kLabelRoom = 219;

// The Auto Spin row's plate (touch id "AutoSpin"), showing the number of spins chosen.
inline constexpr std::string_view kAutoSpinId = "AutoSpin";
inline constexpr double kPlateX = 110;
inline constexpr double kPlateWidth = 150;
inline constexpr double kPlateHeight = 26;
inline constexpr double kPlateFontSize = 15;  // content units
inline constexpr Rgba kPlateFill{0.14, 0.1, 0.2, 1};
inline constexpr Rgba kPlateText{1, 0.9, 0.45, 1};

// The options screen's way in (placed by the options screen, lobby/SceneOption.cpp).
inline constexpr std::string_view kMoreId = "More";
inline constexpr std::string_view kMore = "assets/graphics/more.png";
inline constexpr std::string_view kMorePressed = "assets/graphics/moreClick.png";

// What the switches' pictures say, for the page's headless state.
inline constexpr std::string_view kOnText = "ON";
inline constexpr std::string_view kOffText = "OFF";

}  // namespace MoreLayout
