#pragma once

#include <array>
#include <string_view>

#include "platform/Geometry.h"
#include "ui/EdgeBars.h"

// The lobby's screen as data: pictures, places and scales. Places are design units of the board
// frame (640 x 360, from the screen centre); the top bar sits where the boards' bar does, so the
// balances do not jump when the player moves between the lobby and a board.
namespace LobbyLayout {

// A push button: its name (also its headless id), its normal and pressed pictures, its place.
struct ButtonPlace {
    std::string_view name;
    std::string_view normal;
    std::string_view pressed;
    Point location;
};

// Buttons are drawn at this share of mScale (their pictures are made for half scale).
inline constexpr double kButtonScale = 0.5;

inline constexpr double kTopBarY = -167.85;
// The star button's disc is 28 high: a little lower than the bar's row, its top stays on the screen.
inline constexpr double kStarY = -180 + 14;
inline constexpr double kBottomRowY = 157.5;

// The top bar's buttons, left to right between the panels.
inline constexpr std::array<ButtonPlace, 4> kTopButtons = {{
    {"Star", "assets/menupage/lobbyStar.png", "assets/menupage/lobbyStarClick.png", {-296, kStarY}},
    {"Buy", "assets/graphics/buy.png", "assets/graphics/buyClick.png", {-88, kTopBarY}},
    {"Buy2", "assets/graphics/buy.png", "assets/graphics/buyClick.png", {84, kTopBarY}},
    {"Option", "assets/graphics/option.png", "assets/graphics/optionClick.png", {296, kTopBarY}},
}};

// The bottom row, left to right; the lobby bonus button in the middle.
inline constexpr std::array<ButtonPlace, 5> kBottomButtons = {{
    {"BuyCoins",
     "assets/menupage/lobbyBuyCoins.png",
     "assets/menupage/lobbyBuyCoinsClick.png",
     {-256, kBottomRowY}},
    {"FreeCoins",
     "assets/menupage/lobbyFreeCoins.png",
     "assets/menupage/lobbyFreeCoinsClick.png",
     {-128, kBottomRowY}},
    {"CollectFreeCoins",
     "assets/menupage/lobbyCollectFreeCoins.png",
     "assets/menupage/lobbyCollectFreeCoinsClick.png",
     {0, kBottomRowY}},
    {"NextWorld",
     "assets/menupage/lobbyNextWorld.png",
     "assets/menupage/lobbyNextWorldClick.png",
     {128, kBottomRowY}},
    {"MoreGames",
     "assets/menupage/lobbyMoreGames.png",
     "assets/menupage/lobbyMoreGamesClick.png",
     {256, kBottomRowY}},
}};

// A balance panel: its border (left edge at x, mScale), its icon (mScale / 2) and its text (left-aligned).
struct PanelPlace {
    std::string_view border;
    std::string_view icon;
    double borderX, iconX, textX;
};
inline constexpr PanelPlace kCoinPanel = {"assets/graphics/coinsBorder.png", "assets/graphics/coin.png", -272,
                                          -253.6, -240};
inline constexpr PanelPlace kGemPanel = {"assets/graphics/gemsBorder.png", "assets/graphics/gem.png", -44,
                                         -20, -4};
inline constexpr double kBalanceFontSize = 14;
inline constexpr double kBalanceGap = 4;  // design units kept clear before a BUY button

// The level panel: the star, then the bar's three pictures at one left-aligned place, each 110 pixels
// wide stretched to 1.7 eighths of the design width, and the level number over the bar's middle.
inline constexpr std::string_view kLevelStar = "assets/graphics/star.png";
inline constexpr std::array<std::string_view, 3> kLevelBar = {"assets/graphics/levelBarBackground.png",
                                                              "assets/graphics/levelBar.png",
                                                              "assets/graphics/levelBarFrame.png"};
inline constexpr double kLevelBarX = 136;
inline constexpr double kLevelBarPictureWidth = 110;
inline constexpr double kLevelBarWidth = 1.7 * 640 / 8;
inline constexpr double kLevelFontSize = 12;
inline constexpr double kLevelRoom = 104;  // design units of the bar the number may span, clear of the star

inline constexpr std::string_view kBackground = "assets/menupage/background.png";
inline constexpr double kBackgroundWidth = 900;  // design units; the parallax moves it over the screen
inline constexpr double kBackgroundScrollRatio = 0.5;
// Design units between the screen's edge and the carousel's first (last) tile at either end.
inline constexpr double kCarouselEndMargin = 32;
// On a screen taller than the frame (a 4:3 tablet) the carousel grows into the spare height, up to
// this factor, so that the row rather than a band of plain background fills it; three tiles still show.
inline constexpr double kCarouselTallGrowth = 1.2;
inline constexpr std::string_view kFrame = "assets/menupage/lobbyFrame.png";
inline constexpr EdgeBars kBars = {"assets/menupage/lobbyTopBar.png",
                                   "assets/menupage/lobbyBottomBar.png",
                                   {0x3a / 255.0, 0x15 / 255.0, 0x50 / 255.0, 1},
                                   {0x3e / 255.0, 0x18 / 255.0, 0x58 / 255.0, 1},
                                   false};

// The lobby bonus countdown, just above "CollectFreeCoins".
inline constexpr Point kCountdownLocation = {0, 126};
inline constexpr double kCountdownFontSize = 16;
inline constexpr double kCountdownRoom = 120;  // the bonus button's width (design units, at mScale)

inline constexpr std::string_view kSnow = "assets/menupage/snow.png";
// The flake picture has 4 pixels per content unit: 14 units across at size 1, sharp up to size 2 at 2x.
inline constexpr double kSnowPixelsPerUnit = 4;
inline constexpr int kSnowFlakes = 45;
inline constexpr int kSnowShortestMs = 4000;
inline constexpr int kSnowLongestMs = 10000;

inline constexpr double kSpinnerSize = 24;  // content units

}  // namespace LobbyLayout
