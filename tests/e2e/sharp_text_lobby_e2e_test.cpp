#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "SharpText.h"
#include "SlotsRun.h"

// No word on the lobby, the shops and the buy-ad offer is shown much larger than it was drawn, at a 16:9
// window and at a phone of three pixels a point, from a record at its caps: live texts are made at their
// shown size and fit their boxes, and the pictures there bear no words of their own.

namespace {

using namespace SharpText;

// Each row opens one screen from the lobby and ends with its state line.
struct Screen {
    const char* name;
    const char* steps;
};
constexpr Screen kScreens[] = {
    {"lobby", "wait 3100\nstate\n"},
    {"coin shop", "wait 3100\ntap Buy\nwait 600\nstate\n"},
    {"gem shop", "wait 3100\ntap Buy2\nwait 600\nstate\n"},
    {"buy-ad offer", "wait 3100\noverlay SceneBuyCoins {\"showBuyAd\":true}\nwait 600\nstate\n"},
};

// Pictures shown here that still bear words, each kept for a reason.
const std::set<std::string, std::less<>> kStillDrawn = {
    "assets/graphics/buy.png",     // the board's BUY button, shared with the board screens
    "assets/menupage/canyon.png",  // the Canyon sun symbol on its tile bears its SUPER plate, a logo
};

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
            for (const nlohmann::json& shown : state["shownScales"]) {
                const double scale = shown["scale"].get<double>();
                if (shown.contains("text")) {
                    EXPECT_LE(scale, kSharpScale) << shown["text"];
                    continue;
                }
                const std::string picture = shown["picture"].get<std::string>();
                if (kStillDrawn.count(picture) == 0)
                    EXPECT_FALSE(words.count(picture) > 0 && scale > kSharpScale)
                        << picture << " bears words, shown at " << scale;
            }
            EXPECT_EQ(state["overflowingTexts"], nlohmann::json::array());
        }
    }
}
