#pragma once

#include <array>
#include <string_view>

#include "board/BoardPresentation.h"
#include "core/GlobalVariable.h"
#include "platform/Geometry.h"
#include "platform/PictureCaption.h"

// Where the HUD, the controls and the boost panel of every board lie, in design units of the board
// frame. All three boards share them.
namespace BoardHudLayout {

// Scale of a picture: full (xScale, yScale), half that, mScale, or small (mScale / 2 on both axes).
enum class Scale { Full, Half, M, Small };

struct Picture {
    std::string_view file;
    Scale scale;
    std::string_view align;
    Point at;
};

struct TextPlace {
    Point at;
    Colour colour;
    double fontSize;  // content units: the size it is drawn at whenever it fits its room
    std::string_view align;
    double room = 0;  // design units a centred text may span; 0: a left-aligned text up to the next button
};

struct MainButton {
    BoardButton button;
    std::string_view name;  // the button's id
    std::string_view normal, pressed;
    Point at;
};

inline constexpr double kTop = -167.85;  // the top row of the HUD

inline constexpr Picture kCoinsFrame = {"assets/graphics/coinsBorder.png", Scale::M, "left", {-272, kTop}};
inline constexpr Picture kCoinIcon = {"assets/graphics/coin.png", Scale::Small, "", {-253.6, kTop}};
inline constexpr Picture kGemsFrame = {"assets/graphics/gemsBorder.png", Scale::M, "left", {-44, kTop}};
inline constexpr Picture kGemIcon = {"assets/graphics/gem.png", Scale::Small, "", {-20, kTop}};
inline constexpr Picture kTotalBetPlate = {"assets/graphics/totalBetPlate.png", Scale::Full, "", {-48, 160}};
inline constexpr Picture kLastWinPlate = {"assets/graphics/lastWinPlate.png", Scale::Full, "", {136, 160}};
inline constexpr Picture kTotalBetLabel = {"assets/graphics/totalBet.png", Scale::Half, "", {-48, 150.75}};
inline constexpr Picture kLastWinLabel = {"assets/graphics/lastWin.png", Scale::Half, "", {136, 150.75}};
inline constexpr Picture kLevelStar = {"assets/graphics/star.png", Scale::Small, "", {136, kTop}};
inline constexpr Picture kAutoSpinMarker = {"assets/graphics/spinAuto.png", Scale::Half, "", {264, 126}};
inline constexpr Picture kFreeSpinMarker = {"assets/graphics/spinFree.png", Scale::Half, "", {264, 126}};

// The level bar: background, fill and frame, left-aligned at the star; source width 110 drawn 136 wide.
inline constexpr std::array<std::string_view, 3> kLevelBar = {"assets/graphics/levelBarBackground.png",
                                                              "assets/graphics/levelBar.png",
                                                              "assets/graphics/levelBarFrame.png"};
inline constexpr Point kLevelBarAt = {136, kTop};
inline constexpr double kLevelBarSourceWidth = 110;
inline constexpr double kLevelBarWidth = 136;

// Rooms: the level number stays on the bar right of the star; total bet and last win inside the dark
// boxes of the bottom bar; the free-spin count on the Spin button; the countdown inside its pill.
inline constexpr TextPlace kCoinsText = {{-240, kTop}, GlobalVariable::RouletteGold, 14, "left"};
inline constexpr TextPlace kGemsText = {{-4, kTop}, GlobalVariable::RouletteGold, 14, "left"};
inline constexpr TextPlace kLevelText = {{208, kTop}, GlobalVariable::RouletteWhite, 12, "", 104};
inline constexpr TextPlace kTotalBetText = {{-48, 168.75}, GlobalVariable::RouletteWhite, 14, "", 88};
inline constexpr TextPlace kLastWinText = {{136, 168.75}, GlobalVariable::RouletteGold, 14, "", 112};
inline constexpr TextPlace kFreeSpinCountText = {{264, 126}, GlobalVariable::RouletteGold, 23, "", 60};
// The paid auto spins left, over the auto-spin marker's top, above its AUTO: cream over a dark shadow,
// as the marker's own words.
inline constexpr TextPlace kAutoSpinsLeftText = {{264, 105}, {1, 0.97, 0.86, 1}, 15, "", 44};
inline constexpr TextPlace kAutoSpinsLeftShadow = {{265, 106}, {0.3, 0.1, 0, 0.85}, 15, "", 44};
inline constexpr TextPlace kCountdownText = {{276, -67.5}, GlobalVariable::RoulettePurple, 12, "", 52};
// Design units kept clear between a balance and the BUY button to its right.
inline constexpr double kBalanceGap = 4;

// The eleven main buttons, at half scale, images in "assets/graphics/".
inline constexpr std::array<MainButton, kMainButtonCount> kMainButtons = {{
    {BoardButton::Boost, "Boost", "assets/graphics/boost.png", "assets/graphics/boostClick.png", {-264, 126}},
    {BoardButton::Spin, "Spin", "assets/graphics/spin.png", "assets/graphics/spinClick.png", {264, 126}},
    {BoardButton::Buy, "Buy", "assets/graphics/buy.png", "assets/graphics/buyClick.png", {-88, kTop}},
    {BoardButton::Buy2, "Buy2", "assets/graphics/buy.png", "assets/graphics/buyClick.png", {84, kTop}},
    {BoardButton::Option,
     "Option",
     "assets/graphics/option.png",
     "assets/graphics/optionClick.png",
     {296, kTop}},
    {BoardButton::FreeCoins,
     "FreeCoins",
     "assets/graphics/freeCoins.png",
     "assets/graphics/freeCoinsClick.png",
     {276, -85.5}},
    {BoardButton::PlusBet,
     "PlusBet",
     "assets/graphics/betPlus.png",
     "assets/graphics/betPlusClick.png",
     {20, 159.75}},
    {BoardButton::MinusBet,
     "MinusBet",
     "assets/graphics/betMinus.png",
     "assets/graphics/betMinusClick.png",
     {-120, 159.75}},
    {BoardButton::PayTable,
     "PayTable",
     "assets/graphics/payTable.png",
     "assets/graphics/payTableClick.png",
     {-172, 159.75}},
    {BoardButton::Menu, "Menu", "assets/graphics/menu.png", "assets/graphics/menuClick.png", {-296, kTop}},
    {BoardButton::Vungle,
     "Vungle",
     "assets/graphics/vungle.png",
     "assets/graphics/vungleClick.png",
     {276, 22.5}},
}};

// The coins a watched video pays, written gold over the Vungle button's plate (picture pixels).
inline const PictureCaption kVungleReward = {"", 21, {92, 84}, 116, {1, 0.8, 0.25, 1}, {0.29, 0.15, 0, 0.9},
                                             1.5};

// The boost panel, moved below the visible area while closed. Its switches are named "Use2" to "Use5";
// the lit (off) switch of the boost in force lies over its unlit (on) one.
inline constexpr Picture kPanelBackground = {
    "assets/graphics/boostBackground.png", Scale::Full, "bottomcenter", {-248, 103.5}};
inline constexpr std::string_view kPanelBuyName = "BoostBuy";
inline constexpr std::array<std::string_view, 2> kPanelBuy = {"assets/graphics/boostBuy.png",
                                                              "assets/graphics/boostBuyClick.png"};
inline constexpr Point kPanelBuyAt = {-248, -90};
inline constexpr std::array<Point, 4> kSwitchesAt = {{{-248, -54}, {-248, -18}, {-248, 18}, {-248, 54}}};
inline constexpr std::array<std::string_view, 4> kSwitchNames = {"Use2", "Use3", "Use4", "Use5"};
inline constexpr std::array<std::string_view, 4> kOnSwitches = {
    "assets/graphics/boost2.png", "assets/graphics/boost3.png", "assets/graphics/boost4.png",
    "assets/graphics/boost5.png"};
inline constexpr std::array<std::string_view, 4> kOffSwitches = {
    "assets/graphics/boost2Click.png", "assets/graphics/boost3Click.png", "assets/graphics/boost4Click.png",
    "assets/graphics/boost5Click.png"};
// The indicators beside the Vungle button of the boost in force.
inline constexpr std::array<std::string_view, 4> kIndicators = {
    "assets/graphics/boostCircle2.png", "assets/graphics/boostCircle3.png",
    "assets/graphics/boostCircle4.png", "assets/graphics/boostCircle5.png"};
inline constexpr Point kIndicatorAt = {296, 67.5};

// Flying stars: 10 at full scale, transparent until flown from the Spin button to the level star.
inline constexpr std::string_view kFlyingStar = "assets/graphics/flyingStar.png";
inline constexpr int kFlyingStars = 10;
inline constexpr double kFlightMs = 500;
inline constexpr std::string_view kFlightTag = "flyingObject";

// A plate of the board's own, drawn as a rounded rectangle with live words: its centre, size and
// corner radius in design units.
struct Plate {
    Point at;
    double width, height, radius;
};

// The quick-spin toggle: on the right column between the video button and Spin, left of the boost
// indicator, lit while quick spin is on. Its touch area grows to Stage::minimumTouchSize.
inline constexpr std::string_view kQuickSpinId = "QuickSpin";
inline constexpr Plate kQuickSpinPlate = {{252, 69}, 40, 28, 8};
inline constexpr std::string_view kQuickSpinWord = "TURBO";
inline constexpr double kQuickSpinWordSize = 8.5;  // content units
inline constexpr double kQuickSpinWordRoom = 34;   // design units
// Under TURBO its state in words, so that it is not told by the plate's colour alone; the two lines'
// centres from the plate's centre in design units.
inline constexpr std::string_view kQuickSpinOnText = "ON";
inline constexpr std::string_view kQuickSpinOffText = "OFF";
inline constexpr double kQuickSpinStateSize = 7.5;  // content units
inline constexpr double kQuickSpinWordRise = -5.5;
inline constexpr double kQuickSpinStateDrop = 6;
inline constexpr Rgba kQuickSpinOff = {0.16, 0.06, 0.26, 0.92};
inline constexpr Rgba kQuickSpinOffWord = {0.8, 0.72, 0.9, 1};
inline constexpr Rgba kQuickSpinOn = {1, 0.8, 0.25, 1};
inline constexpr Rgba kQuickSpinOnWord = {0.29, 0.15, 0, 1};
inline constexpr Rgba kQuickSpinRim = {0.95, 0.85, 1, 0.9};
inline constexpr double kQuickSpinRimWidth = 1.5;  // design units

// The one-time hint over the middle of the reels, the first time quick spin is on: it fades in,
// stands, and fades out.
inline constexpr std::string_view kQuickSpinHint = "Tap the reels to stop them";
inline constexpr Plate kQuickSpinHintPlate = {{0, 0}, 236, 40, 12};
inline constexpr double kQuickSpinHintSize = 14;  // content units
inline constexpr Rgba kQuickSpinHintBack = {0.1, 0.03, 0.18, 0.88};
inline constexpr Rgba kQuickSpinHintWord = {1, 0.97, 0.86, 1};
inline constexpr double kQuickSpinHintFadeMs = 250;
inline constexpr double kQuickSpinHintStandMs = 3000;

// The sitting line, once the player asks for it: a plate in the left margin under the History
// button (above Boost), the play time over the net result; a tap opens the history.
inline constexpr std::string_view kSittingId = "Sitting";
inline constexpr Plate kSittingPlate = {{-276, -33}, 76, 44, 10};
inline constexpr TextPlace kSittingTime = {{-276, -43}, GlobalVariable::RouletteWhite, 10, "", 66};
inline constexpr TextPlace kSittingNet = {{-276, -22}, GlobalVariable::RouletteGold, 11, "", 66};
inline constexpr Rgba kSittingBack = {0.1, 0.03, 0.18, 0.8};
// The line is written again at most this often (its minutes and the count-ups move it).
inline constexpr double kSittingRefreshMs = 1000;

}  // namespace BoardHudLayout
