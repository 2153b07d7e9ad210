#pragma once

#include <array>
#include <span>
#include <string_view>

#include "platform/Geometry.h"
#include "platform/PictureCaption.h"

// The words written over buttons and pictures drawn without them: the game writes each one live in
// its font over the picture, so it stays sharp at any size the picture is shown. Places and sizes are
// the picture's pixels (a sprite's: one frame's); the pressed picture of a button takes its normal
// one's caption.
namespace ButtonCaptions {

struct Entry {
    std::string_view file;  // the normal or the pressed picture
    std::string_view text;
    double fontSize;
    double x, y;  // the word's centre (see anchorX) from the picture's top left
    double room;  // the widest it may be (0: no limit)
    Rgba colour{1, 1, 1, 1};
    Rgba shadow{0, 0, 0, 0};  // a dark copy beneath, where the art had an outline (alpha 0: none)
    double shadowOffset = 0;  // picture pixels down and right
    double anchorX = 0.5;     // the share of the word left of x: 1 ends it at x
    bool upright = false;     // sized by the picture's height, in its own shape (a squeezed sheet)
    std::span<const CaptionFrame> frames{};  // a sprite's: the frames it shows on (none: every one)
};

// The looks of the board's words.
inline constexpr Rgba kCream{1, 0.97, 0.86, 1};
inline constexpr Rgba kGold{1, 0.8, 0.25, 1};
inline constexpr Rgba kPaleGold{1, 0.9, 0.45, 1};
inline constexpr Rgba kLilac{0.95, 0.85, 1, 1};
inline constexpr Rgba kDimLilac{0.74, 0.68, 0.82, 1};
inline constexpr Rgba kDimmerLilac{0.65, 0.59, 0.74, 1};
inline constexpr Rgba kDarkGreen{0.04, 0.2, 0.06, 0.85};
inline constexpr Rgba kDarkPurple{0.12, 0.03, 0.2, 0.85};
inline constexpr Rgba kDarkRed{0.25, 0.03, 0.03, 0.85};
inline constexpr Rgba kDarkBlue{0.03, 0.08, 0.22, 0.85};
inline constexpr Rgba kDarkOrange{0.3, 0.1, 0, 0.85};
inline constexpr Rgba kDarkTeal{0.01, 0.19, 0.18, 0.85};
inline constexpr Rgba kDarkBrown{0.29, 0.15, 0, 0.9};

// One sheet frame each, 1 to 42: for a caption that shows on a single frame.
inline constexpr auto kSingleFrames = [] {
    std::array<CaptionFrame, 42> frames{};
    for (int f = 1; f <= 42; ++f)
        frames[static_cast<std::size_t>(f - 1)] = {f};
    return frames;
}();
// A caption shown on sheet frame k (1 to 42) only: a poster's title, a symbol's plate.
constexpr std::span<const CaptionFrame> onFrame(int k) {
    return {kSingleFrames.data() + (k - 1), 1};
}
inline constexpr Rgba kPosterRed{0.35, 0, 0, 0.9};
inline constexpr Rgba kDeepGreen{0.04, 0.16, 0.06, 0.9};

// The Jungle wild reel's turning burst (14 frames): its WILD grows from 0.7 to 1.2 of its size and
// fades out over the first half of the pass.
inline constexpr auto kWildTurn = [] {
    std::array<CaptionFrame, 7> frames{};
    for (int f = 1; f <= 7; ++f) {
        const double t = (f - 1) / 13.0;
        frames[static_cast<std::size_t>(f - 1)] = {f, (0.7 + t) / 0.7, 1 - 2 * t};
    }
    return frames;
}();

// The Canyon symbol sheet: the super sun resting (1) and blazing (25 to 42), its plate still; the
// wild resting (13) and igniting (14 to 24). Its plate grows by a twelfth as it ignites while the
// word keeps its size: a word made again at every frame would cost a win cycle a tenth more.
inline constexpr auto kCanyonSuper = [] {
    std::array<CaptionFrame, 19> frames{};
    frames[0] = {1};
    for (int f = 25; f <= 42; ++f)
        frames[static_cast<std::size_t>(f - 24)] = {f};
    return frames;
}();
inline constexpr auto kCanyonWild = [] {
    std::array<CaptionFrame, 12> frames{};
    for (int f = 13; f <= 24; ++f)
        frames[static_cast<std::size_t>(f - 13)] = {f};
    return frames;
}();

inline constexpr auto kEntries = std::to_array<Entry>({
    // The sound switch: the word on the side away from the knob.
    {"assets/graphics/on.png", "ON", 24, 46, 26, 0},
    {"assets/graphics/off.png", "OFF", 24, 82, 26, 0},
    {"assets/graphics/rate.png", "RATE", 26, 64, 26.6, 104},
    {"assets/graphics/rateClick.png", "RATE", 26, 64, 26.6, 104},
    {"assets/graphics/mail.png", "MAIL", 26, 64, 26.6, 104},
    {"assets/graphics/mailClick.png", "MAIL", 26, 64, 26.6, 104},
    {"assets/graphics/more.png", "MORE", 24, 64, 22.8, 105},
    {"assets/graphics/moreClick.png", "MORE", 24, 64, 22.8, 105},
    {"assets/graphics/moreHistory.png", "HISTORY", 24, 64, 26.6, 104},
    {"assets/graphics/moreHistoryClick.png", "HISTORY", 24, 64, 26.6, 104},
    // The More page's plates.
    {"assets/graphics/fitKeep.png", "Keep Shapes", 22, 88, 22, 146},
    {"assets/graphics/fitKeepLit.png", "Keep Shapes", 22, 88, 22, 146},
    {"assets/graphics/fitStretch.png", "Stretch", 22, 88, 22, 146},
    {"assets/graphics/fitStretchLit.png", "Stretch", 22, 88, 22, 146},
    {"assets/graphics/reminderOff.png", "OFF", 22, 44, 22, 70},
    {"assets/graphics/reminderOffLit.png", "OFF", 22, 44, 22, 70},
    {"assets/graphics/reminder30.png", "30m", 22, 44, 22, 70},
    {"assets/graphics/reminder30Lit.png", "30m", 22, 44, 22, 70},
    {"assets/graphics/reminder60.png", "1h", 22, 44, 22, 70},
    {"assets/graphics/reminder60Lit.png", "1h", 22, 44, 22, 70},
    {"assets/graphics/reminder120.png", "2h", 22, 44, 22, 70},
    {"assets/graphics/reminder120Lit.png", "2h", 22, 44, 22, 70},
    // The lobby's bottom row: each word to the right of its button's icon.
    {"assets/menupage/lobbyBuyCoins.png", "BUY COINS", 31.7, 141.7, 34.3, 132},
    {"assets/menupage/lobbyBuyCoinsClick.png", "BUY COINS", 31.7, 141.7, 34.3, 132},
    {"assets/menupage/lobbyFreeCoins.png", "FREE VIDEO", 31.7, 141.7, 34.3, 132},
    {"assets/menupage/lobbyFreeCoinsClick.png", "FREE VIDEO", 31.7, 141.7, 34.3, 132},
    {"assets/menupage/lobbyCollectFreeCoins.png", "COLLECT", 35.2, 155.2, 38.1, 144},
    {"assets/menupage/lobbyCollectFreeCoinsClick.png", "COLLECT", 35.2, 155.2, 38.1, 144},
    {"assets/menupage/lobbyNextWorld.png", "NEXT WORLD", 31.7, 141.7, 34.3, 132},
    {"assets/menupage/lobbyNextWorldClick.png", "NEXT WORLD", 31.7, 141.7, 34.3, 132},
    {"assets/menupage/lobbyMoreGames.png", "MORE GAMES", 31.7, 141.7, 34.3, 132},
    {"assets/menupage/lobbyMoreGamesClick.png", "MORE GAMES", 31.7, 141.7, 34.3, 132},
    // The new-game posters: NEW GAME on the ribbon, the game's title under its icon, FREE on the button.
    {"assets/menupage/newGame.png", "NEW GAME", 18, 97.5, 34, 130, kCream, kPosterRed, 1.5},
    {"assets/menupage/newGame.png", "ROULETTE", 30, 97.5, 203, 165, kGold, kDarkBrown, 2, 0.5, false,
     onFrame(1)},
    {"assets/menupage/newGame.png", "BLACKJACK", 30, 97.5, 203, 165, kGold, kDarkBrown, 2, 0.5, false,
     onFrame(2)},
    {"assets/menupage/newGame.png", "POKER", 30, 97.5, 203, 165, kGold, kDarkBrown, 2, 0.5, false,
     onFrame(3)},
    {"assets/menupage/newGame.png", "SLOTS CANYON", 30, 97.5, 203, 165, kGold, kDarkBrown, 2, 0.5, false,
     onFrame(4)},
    {"assets/menupage/newGame.png", "BINGO", 30, 97.5, 203, 165, kGold, kDarkBrown, 2, 0.5, false,
     onFrame(5)},
    {"assets/menupage/newGame.png", "ROULETTE", 30, 97.5, 203, 165, kGold, kDarkBrown, 2, 0.5, false,
     onFrame(6)},
    {"assets/menupage/newGame.png", "KENO", 30, 97.5, 203, 165, kGold, kDarkBrown, 2, 0.5, false, onFrame(7)},
    {"assets/menupage/newGame.png", "SOLITAIRE", 30, 97.5, 203, 165, kGold, kDarkBrown, 2, 0.5, false,
     onFrame(8)},
    {"assets/menupage/newGame.png", "DICE", 30, 97.5, 203, 165, kGold, kDarkBrown, 2, 0.5, false, onFrame(9)},
    {"assets/menupage/newGame.png", "FREE", 20, 97.5, 240, 90, kCream, kDarkGreen, 1.5},
    // The shops' buy button.
    {"assets/graphics/buyNow.png", "BUY NOW", 18, 60, 17.1, 99},
    {"assets/graphics/buyNowClick.png", "BUY NOW", 18, 60, 17.1, 99},
    // The board's buttons and the markers over the Spin button: cream words over a shadow of the
    // button's own dark shade, where the art had its outline.
    {"assets/graphics/spin.png", "SPIN", 40, 72, 71.1, 104, kCream, kDarkGreen, 2.5},
    {"assets/graphics/spinClick.png", "SPIN", 40, 72, 71.1, 104, kCream, kDarkGreen, 2.5},
    {"assets/graphics/boost.png", "BOOST", 24, 64, 87.4, 92, kCream, kDarkPurple, 1.5},
    {"assets/graphics/boostClick.png", "BOOST", 24, 64, 87.4, 92, kCream, kDarkPurple, 1.5},
    {"assets/graphics/buy.png", "BUY", 21, 36, 19, 56, kCream, kDarkGreen, 1.5},
    {"assets/graphics/buyClick.png", "BUY", 21, 36, 19, 56, kCream, kDarkGreen, 1.5},
    {"assets/graphics/menu.png", "MENU", 21, 40, 20.9, 62, kCream, kDarkRed, 1.5},
    {"assets/graphics/menuClick.png", "MENU", 21, 40, 20.9, 62, kCream, kDarkRed, 1.5},
    {"assets/graphics/payTable.png", "PAYTABLE", 22, 60, 28.6, 94, kCream, kDarkBlue, 1.5},
    {"assets/graphics/payTableClick.png", "PAYTABLE", 22, 60, 28.6, 94, kCream, kDarkBlue, 1.5},
    {"assets/graphics/freeCoins.png", "FREE", 24, 90, 27, 94, kCream, kDarkOrange, 1.5},
    {"assets/graphics/freeCoins.png", "COINS", 24, 90, 55, 94, kCream, kDarkOrange, 1.5},
    {"assets/graphics/freeCoinsClick.png", "FREE", 24, 90, 27, 94, kCream, kDarkOrange, 1.5},
    {"assets/graphics/freeCoinsClick.png", "COINS", 24, 90, 55, 94, kCream, kDarkOrange, 1.5},
    {"assets/graphics/vungle.png", "WATCH", 23, 114, 26, 86, kCream, kDarkPurple, 1.5},
    {"assets/graphics/vungle.png", "VIDEO", 23, 114, 52, 86, kCream, kDarkPurple, 1.5},
    {"assets/graphics/vungleClick.png", "WATCH", 23, 114, 26, 86, kCream, kDarkPurple, 1.5},
    {"assets/graphics/vungleClick.png", "VIDEO", 23, 114, 52, 86, kCream, kDarkPurple, 1.5},
    {"assets/graphics/spinAuto.png", "AUTO", 38, 72, 64.8, 104, kCream, kDarkOrange, 2.5},
    {"assets/graphics/spinAuto.png", "TAP TO STOP", 17, 72, 96.5, 100, kCream, kDarkOrange, 1},
    {"assets/graphics/spinFree.png", "FREE", 19, 72, 25.5, 80, kCream, kDarkTeal, 1.2},
    {"assets/graphics/spinFree.png", "SPINS", 19, 72, 114.2, 80, kCream, kDarkTeal, 1.2},
    // The bottom bar's labels.
    {"assets/graphics/totalBet.png", "TOTAL BET", 24, 70, 14, 136, kGold, kDarkBrown, 1.5},
    {"assets/graphics/lastWin.png", "LAST WIN", 24, 70, 14, 136, kGold, kDarkBrown, 1.5},
    // The boost panel: its title and small print, the gem button, the switches unlit and lit, and the
    // indicators of the boost in force.
    {"assets/graphics/boostBackground.png", "BOOST", 17, 50, 15, 90, kGold, kDarkBrown, 1},
    {"assets/graphics/boostBackground.png", "gems per spin", 10.5, 50, 203, 90, kLilac},
    {"assets/graphics/boostBackground.png", "multiply wins", 10.5, 50, 216.5, 90, kLilac},
    {"assets/graphics/boostBuy.png", "GET GEMS", 22, 80, 24.75, 132, kCream, kDarkGreen, 1.5},
    {"assets/graphics/boostBuyClick.png", "GET GEMS", 22, 80, 24.75, 132, kCream, kDarkGreen, 1.5},
    {"assets/graphics/boost2.png", "x2", 32, 52, 29, 70, kDimLilac, kDarkPurple, 2},
    {"assets/graphics/boost2.png", "2", 24, 132, 29, 30, kDimmerLilac, kDarkPurple, 1.5},
    {"assets/graphics/boost2Click.png", "x2", 32, 52, 29, 70, kCream, kDarkOrange, 2},
    {"assets/graphics/boost2Click.png", "2", 24, 132, 29, 30, kGold, kDarkBrown, 1.5},
    {"assets/graphics/boostCircle2.png", "x2", 26, 32, 32, 48, kCream, kDarkRed, 1.5},
    {"assets/graphics/boost3.png", "x3", 32, 52, 29, 70, kDimLilac, kDarkPurple, 2},
    {"assets/graphics/boost3.png", "3", 24, 132, 29, 30, kDimmerLilac, kDarkPurple, 1.5},
    {"assets/graphics/boost3Click.png", "x3", 32, 52, 29, 70, kCream, kDarkOrange, 2},
    {"assets/graphics/boost3Click.png", "3", 24, 132, 29, 30, kGold, kDarkBrown, 1.5},
    {"assets/graphics/boostCircle3.png", "x3", 26, 32, 32, 48, kCream, kDarkRed, 1.5},
    {"assets/graphics/boost4.png", "x4", 32, 52, 29, 70, kDimLilac, kDarkPurple, 2},
    {"assets/graphics/boost4.png", "4", 24, 132, 29, 30, kDimmerLilac, kDarkPurple, 1.5},
    {"assets/graphics/boost4Click.png", "x4", 32, 52, 29, 70, kCream, kDarkOrange, 2},
    {"assets/graphics/boost4Click.png", "4", 24, 132, 29, 30, kGold, kDarkBrown, 1.5},
    {"assets/graphics/boostCircle4.png", "x4", 26, 32, 32, 48, kCream, kDarkRed, 1.5},
    {"assets/graphics/boost5.png", "x5", 32, 52, 29, 70, kDimLilac, kDarkPurple, 2},
    {"assets/graphics/boost5.png", "5", 24, 132, 29, 30, kDimmerLilac, kDarkPurple, 1.5},
    {"assets/graphics/boost5Click.png", "x5", 32, 52, 29, 70, kCream, kDarkOrange, 2},
    {"assets/graphics/boost5Click.png", "5", 24, 132, 29, 30, kGold, kDarkBrown, 1.5},
    {"assets/graphics/boostCircle5.png", "x5", 26, 32, 32, 48, kCream, kDarkRed, 1.5},
    // The Super Spin titles and the Jungle mini game's title and labels.
    {"assets/canyon/superImage.png", "SUPER", 150, 380, 136.8, 700, kGold, kDarkBrown, 7},
    {"assets/canyon/superImage.png", "SYMBOLS SPREAD!", 52, 380, 259.2, 516, kCream, kDarkRed, 3},
    {"assets/graphics/bonusGame.png", "BONUS GAME", 110, 400, 120, 700, kGold, kDarkBrown, 6},
    {"assets/graphics/bonusGame.png", "Pick 3 jungle stones!", 44, 400, 215, 700, kCream, kDarkGreen, 2.5},
    {"assets/jungle/bonus1.png", "JUNGLE TREASURE", 58, 300, 36, 588, kGold, kDarkBrown, 3.5},
    {"assets/jungle/bonus2.png", "Pick 3 stones to win coins!", 36, 260, 24, 508, kCream, kDarkGreen, 2},
    {"assets/jungle/bonus3.png", "TOTAL WIN:", 34, 314, 22, 308, kGold, kDarkBrown, 2, 1},
    {"assets/jungle/bonus4.png", "PICKS LEFT:", 34, 334, 22, 328, kGold, kDarkBrown, 2, 1},
    {"assets/jungle/bonus.png", "?", 84, 104, 66, 0, kGold, kDarkBrown, 4},
    // The board's history button, beside its clock.
    {"assets/graphics/history.png", "SPIN", 22, 97, 33, 84, kCream, kDarkTeal, 1.5},
    {"assets/graphics/history.png", "HISTORY", 22, 97, 59, 84, kCream, kDarkTeal, 1.5},
    {"assets/graphics/historyClick.png", "SPIN", 22, 97, 33, 84, kCream, kDarkTeal, 1.5},
    {"assets/graphics/historyClick.png", "HISTORY", 22, 97, 59, 84, kCream, kDarkTeal, 1.5},
    // The Deer super spin's burst (frame pixels): the title over the flames.
    {"assets/deer/superSpinSprite.png", "SUPER SPIN", 62, 318, 138.6, 540, kGold, kDarkBrown, 3},
    {"assets/deer/superSpinSprite.png", "FIRE AND WILDS HOLD!", 26, 318, 207.9, 540, kCream, kDarkRed, 1.5},
    // The Deer held cells' covers and the Jungle wild reel's header.
    {"assets/deer/fireImage.png", "HELD", 18, 85.5, 18, 75, kPaleGold, kDarkRed, 1},
    {"assets/deer/wildImage.png", "HELD", 18, 85.5, 18, 75, kPaleGold, kDarkGreen, 1},
    {"assets/jungle/wildHeader.png", "WILD REEL", 30, 100, 30, 168, kPaleGold, kDarkGreen, 1.8},
    // The symbols' plates on the boards' symbol sheets (frame pixels; each sheet drawn a little
    // squeezed for its cells' shape).
    {"assets/canyon/slotGraphics.png", "SUPER", 28.8, 85, 119.5, 104, kGold, kDarkRed, 1.5, 0.5, true,
     kCanyonSuper},
    {"assets/canyon/slotGraphics.png", "WILD", 49, 85, 83.5, 119, kGold, kDarkRed, 2.5, 0.5, true,
     kCanyonWild},
    {"assets/canyon/slotGraphics.png", "SCATTER", 21.8, 85, 99.5, 97, kCream, kDarkBlue, 1.5, 0.5, true,
     onFrame(12)},
    {"assets/deer/slotGraphics.png", "FIRE", 27.4, 85.5, 140.2, 108, kGold, kDarkRed, 1.5, 0.5, true,
     onFrame(1)},
    {"assets/deer/slotGraphics.png", "SCATTER", 22.8, 85.5, 113.5, 109, kCream, kDarkGreen, 1.5, 0.5, true,
     onFrame(9)},
    {"assets/deer/slotGraphics.png", "WILD", 46.2, 85.5, 85.5, 135, kGold, kDarkGreen, 2.5, 0.5, true,
     onFrame(10)},
    {"assets/jungle/slotGraphics.png", "BONUS", 28.8, 85, 118.7, 131, kPaleGold, kDarkRed, 1.5, 0.5, true,
     onFrame(10)},
    {"assets/jungle/slotGraphics.png", "SCATTER", 19.7, 85, 96.3, 111, kCream, kDarkRed, 1.5, 0.5, true,
     onFrame(11)},
    {"assets/jungle/slotGraphics.png", "WILD", 43.2, 85, 72, 136, kGold, kDeepGreen, 2, 0.5, true,
     onFrame(12)},
    // The Jungle wild reel (frames of 80 x 160 drawn squeezed, shown a reel wide and the window high):
    // WILD down the pillar's face, and the WILD of the burst that turns over it.
    {"assets/jungle/sprite.png", "W", 25, 40, 19.2, 0, kGold, kDeepGreen, 1.5, 0.5, true},
    {"assets/jungle/sprite.png", "I", 25, 40, 48, 0, kGold, kDeepGreen, 1.5, 0.5, true},
    {"assets/jungle/sprite.png", "L", 25, 40, 76.8, 0, kGold, kDeepGreen, 1.5, 0.5, true},
    {"assets/jungle/sprite.png", "D", 25, 40, 105.6, 0, kGold, kDeepGreen, 1.5, 0.5, true},
    {"assets/jungle/wildRotate.png", "WILD", 56, 107.5, 133.5, 205, kGold, kDeepGreen, 3, 0.5, true,
     kWildTurn},
    // The Canyon lobby tile's super sun: SUPER on its plate.
    {"assets/menupage/canyon.png", "SUPER", 38, 150, 227.7, 140, kGold, kDarkRed, 2},
});

// The options screen's Show Session switch: the screen fit's plates (their own words left off),
// dark while off and lit while on, each saying the state it shows.
inline constexpr Entry kSessionOff = {"assets/graphics/fitKeep.png", "Session OFF", 22, 88, 22, 146};
inline constexpr Entry kSessionOn = {"assets/graphics/fitKeepLit.png", "Session ON", 22, 88, 22, 146};

// The first caption of a picture (a picture may have several, one a line), or nullptr when its
// words (if any) are drawn in it.
constexpr const Entry* find(std::string_view file) {
    for (const Entry& e : kEntries) {
        if (e.file == file)
            return &e;
    }
    return nullptr;
}

}  // namespace ButtonCaptions
