#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/SlotsRun.h"
#include "platform/sdl/SdlSystem.h"

namespace {

bool has(const nlohmann::json& list, const nlohmann::json& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

nlohmann::json music() {
    return {{"channel", 1}, {"file", "assets/sound/menubackground.wav"}, {"loops", -1}};
}

}  // namespace

// A fresh player, from the loading page through the lobby as a player goes: the lobby bonus, Jungle
// refused, Deer entered and left, the sound switched off and on in the options.
TEST(LobbyPlayer, AFreshPlayersFirstVisitOfTheLobby) {
    TempDir work;
    std::string script =
        "wait 3100\n"
        "state\n"  // 0: the lobby
        "tap CollectFreeCoins\n"
        "wait 100\n"
        "state\n"  // 1: the bonus dialog
        "answer 1\n"
        "wait 500\n"
        "state\n"  // 2: paid, the interstitial asked for
        "ad close\n"
        "wait 100\n"
        "tap SceneBoardJungle\n"
        "wait 100\n"
        "state\n"  // 3: Jungle refused
        "answer 2\n"
        "wait 100\n"
        "tap SceneBoardDeer\n"
        "wait 300\n"
        "state\n"  // 4: Deer entered
        "tap Spin\n"
        "wait 60000\n"
        "tap Menu\n"
        "wait 300\n"
        "ad close\n"  // more than 60 s after the first start: the lobby shows its interstitial
        "wait 100\n"
        "tap Option\n"
        "wait 300\n"
        "state\n"  // 5: the options over the lobby
        "tap SoundOn\n"
        "wait 100\n"
        "state\n"  // 6: sound off
        "tap SoundOff\n"
        "wait 100\n"
        "state\n"  // 7: sound on
        "tap Back\n"
        "wait 100\n"
        "state\n";  // 8: back in the lobby
    const auto r = SlotsRun::run(work, work.path() / "data", script, "--seed 11");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_EQ(r.states.size(), 9u);
    const auto& s = r.states;

    EXPECT_EQ(s[0]["scene"], "SceneMenu");
    EXPECT_EQ(s[0]["lobby"]["level"], 1);
    EXPECT_EQ(s[0]["lobby"]["countdown"], "now!");
    EXPECT_TRUE(has(s[0]["sounds"], music()));
    EXPECT_TRUE(s[0]["analytics"].empty()) << "no interstitial three seconds after the first start";

    ASSERT_FALSE(s[1]["alert"].is_null());
    EXPECT_EQ(s[1]["alert"]["title"], "Free Coins Awarded!");
    EXPECT_EQ(s[1]["alert"]["buttons"], nlohmann::json::array({"Play Now!"}));
    EXPECT_EQ(s[1]["analytics"], nlohmann::json::array({"bonus_MenuFreeCoins"}));

    EXPECT_EQ(s[2]["record"]["totalAmount"], 302000);
    EXPECT_EQ(s[2]["lobby"]["countdown"], "01:00:00");
    EXPECT_TRUE(
        has(s[2]["ads"], {{"kind", "show"}, {"placement", "interstitial"}, {"label", "CollectFreeCoins"}}));
    EXPECT_EQ(s[2]["analytics"],
              nlohmann::json::array({"clickAdPage_VungleInterstitialVideo_FromCollectFreeCoins"}));

    ASSERT_FALSE(s[3]["alert"].is_null());
    EXPECT_EQ(s[3]["alert"]["title"], "Unlock New World");
    EXPECT_EQ(s[3]["alert"]["message"],
              "Unlock at Level 15  OR  Access now for 20 gems! Get more gems right now!");
    EXPECT_EQ(s[3]["alert"]["buttons"], nlohmann::json::array({"GET MORE NOW", "UNLOCK LATER"}));
    EXPECT_EQ(s[3]["analytics"], nlohmann::json::array({"openStage_SceneBoardJungle"}));
    EXPECT_EQ(s[3]["record"]["totalGem"], 10);

    EXPECT_EQ(s[4]["analytics"], nlohmann::json::array({"openStage_SceneBoardDeer"}));
    EXPECT_EQ(s[4]["scene"], "SceneBoardDeer");

    EXPECT_EQ(s[5]["scene"], "SceneMenu");
    EXPECT_EQ(s[5]["overlay"], "SceneOption");
    EXPECT_EQ(s[6]["record"]["soundOn"], false);
    EXPECT_EQ(s[7]["record"]["soundOn"], true);
    EXPECT_TRUE(has(s[7]["sounds"], music())) << "the music starts again within a frame";
    EXPECT_TRUE(s[8]["overlay"].is_null());
    EXPECT_EQ(s[8]["scene"], "SceneMenu");
    EXPECT_EQ(s[8]["record"]["totalSpinTimes"]["SceneBoardDeer"], 1) << "one paid spin on Deer";
}

// Screenshots of the lobby and its menus show their pictures where they belong.
TEST(LobbyPlayer, TheLobbyAndItsMenusAreDrawn) {
    TempDir work;
    const auto lobby = work.path() / "lobby.png", options = work.path() / "options.png";
    const auto r = SlotsRun::run(
        work, work.path() / "data",
        "wait 3100\nshot " + lobby.string() + "\ntap Option\nwait 300\nshot " + options.string() + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.errors.find("cannot show image"), std::string::npos) << "every picture exists: " << r.errors;
    sdl::System system(true);
    const auto lobbyImage = sdl::readImage(lobby), optionsImage = sdl::readImage(options);
    ASSERT_TRUE(lobbyImage && optionsImage);
    // The options darken the lobby beneath: the average brightness drops.
    auto brightness = [](const sdl::RgbaImage& image) {
        double sum = 0;
        for (std::size_t i = 0; i < image.pixels.size(); i += 4)
            sum += image.pixels[i] + image.pixels[i + 1] + image.pixels[i + 2];
        return sum / static_cast<double>(image.pixels.size());
    };
    EXPECT_LT(brightness(*optionsImage), brightness(*lobbyImage));
}
