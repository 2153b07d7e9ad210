#pragma once

#include <array>
#include <string_view>

// The words of the buttons whose pictures are drawn without them: the game writes each one live in
// its font over the picture, so it stays sharp at any size the button is shown. Places and sizes
// are the picture's pixels; the pressed picture of a button takes its normal one's caption.
namespace ButtonCaptions {

struct Entry {
    std::string_view file;  // the normal or the pressed picture
    std::string_view text;
    double fontSize;
    double x, y;  // the word's centre from the picture's top left
    double room;  // the widest it may be (0: no limit)
};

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
    // The shops' buy button.
    {"assets/graphics/buyNow.png", "BUY NOW", 18, 60, 17.1, 99},
    {"assets/graphics/buyNowClick.png", "BUY NOW", 18, 60, 17.1, 99},
});

// The caption of a picture, or nullptr when its words (if any) are drawn in it.
constexpr const Entry* find(std::string_view file) {
    for (const Entry& e : kEntries) {
        if (e.file == file)
            return &e;
    }
    return nullptr;
}

}  // namespace ButtonCaptions
