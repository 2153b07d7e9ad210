#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "SharpText.h"
#include "SlotsRun.h"

// No word on the lobby, the shops and the buy-ad offer is shown much larger than it was drawn, at a 16:9
// window and at a phone of three pixels a point, from a record at its caps: live texts are made at their
// shown size and fit their boxes, and the pictures there bear no words of their own. The lobby's
// new-game posters and the Canyon tile's sun are art under live words too.

namespace {

using namespace SharpText;

// Each row opens one screen from the lobby and ends with its state line; a screen with posters shows
// both, each with its words.
struct Screen {
    const char* name;
    const char* steps;
    int posters;
};
constexpr Screen kScreens[] = {
    {"lobby", "wait 3100\nstate\n", 2},
    {"lobby with its posters turned", "wait 13100\nstate\n", 2},
    {"coin shop", "wait 3100\ntap Buy\nwait 600\nstate\n", 0},
    {"gem shop", "wait 3100\ntap Buy2\nwait 600\nstate\n", 0},
    {"buy-ad offer", "wait 3100\noverlay SceneBuyCoins {\"showBuyAd\":true}\nwait 600\nstate\n", 0},
};

// How many times a shown picture or text is listed in a state line's shownScales.
int countShown(const nlohmann::json& state, const char* field, std::string_view value) {
    int n = 0;
    for (const nlohmann::json& shown : state["shownScales"])
        n += shown.value(field, std::string()) == value ? 1 : 0;
    return n;
}

}  // namespace

TEST(SharpText, LobbyShopsAndTheBuyAdOfferShowNoWordEnlarged) {
    const std::set<std::string> words = wordPictures();
    ASSERT_FALSE(words.empty()) << "the manifest names no picture with words";
    for (const char* size : kSharpSizes) {
        SCOPED_TRACE(size);
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(screen.name);
            TempDir work;
            const auto data = work.path() / "data";
            std::filesystem::create_directories(data);
            work.write("data/gamesettings.json", kRecordAtTheCaps);
            const auto r = SlotsRun::run(work, data, screen.steps, std::string("--size ") + size);
            ASSERT_EQ(r.exitCode, 0) << r.errors;
            ASSERT_EQ(r.states.size(), 1u);
            const nlohmann::json& state = r.states[0];
            expectSharp(state, words);
            EXPECT_EQ(countShown(state, "picture", "assets/menupage/newGame.png"), screen.posters);
            EXPECT_EQ(countShown(state, "text", "NEW GAME"), screen.posters);
            EXPECT_EQ(countShown(state, "text", "SUPER"), screen.posters > 0 ? 1 : 0);
        }
    }
}
