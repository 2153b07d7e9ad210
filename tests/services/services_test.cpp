/*
 * Starts the services together on a virtual clock and a temporary documents folder, and checks how
 * they work as one: advertisements that pay coins, events, state fields, settings and the review
 * prompt. startServices() points the GameContext at the services, and destroying the object it
 * returns clears those pointers again, so a test keeps that object while it uses context.ads or
 * the others. Rewards arrive some time after a video ends, which is why the clock is advanced
 * before the coins are compared.
 */
#include "services/Services.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "support/Fakes.h"
#include "app/CommandLine.h"
#include "app/GameContext.h"
#include "platform/Runtime.h"
#include "support/TempDir.h"

namespace {

struct StartedServices : ::testing::Test {
    // The context is built from the folder and the runtime, so both are declared before it.
    TempDir documents;
    Runtime runtime{Runtime::Options::virtualClock(1'800'000'000)};
    GameContext context{runtime, UtilityLoadsave(documents.path()), 1};
    FakeDevice device;
    CommandLine commandLine;
    std::ostringstream errors, console;

    void SetUp() override {
        context.device = &device;
        context.player.reset(GameSettings::createDefault(runtime.wallSeconds()));
    }
    std::unique_ptr<Services> start() {
        // getenv returns null when the variable is not set, and a string must not be made from
        // null, so the current folder takes its place.
        const char* binary = std::getenv("SLOTS_BINARY_DIR");
        return startServices(context, commandLine, ServiceOptions{binary ? binary : ".", &errors, &console});
    }
};

}  // namespace

TEST_F(StartedServices, StartUpPointsTheContextAtEveryServiceAndClearsThemAfter) {
    auto services = start();
    // Addresses are compared, because an equal copy would not do: the context must reach the very
    // object that the services own.
    EXPECT_EQ(&*context.settings, &services->settings());
    EXPECT_EQ(&*context.analytics, &services->analytics());
    EXPECT_EQ(&*context.ads, &services->ads());
    EXPECT_EQ(&*context.popup, &services->popup());
    EXPECT_EQ(*context.settings, AppSettings::builtIn()) << "the shipped file";
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(console.str(), "analytics: initialised, provider local\n");
    EXPECT_TRUE(services->attribution().debugLogging());

    services.reset();
    EXPECT_FALSE(context.settings.isSet());
    EXPECT_FALSE(context.analytics.isSet());
    EXPECT_FALSE(context.ads.isSet());
    EXPECT_FALSE(context.popup.isSet());
}

TEST_F(StartedServices, ARewardedVideoWatchedInTheSandboxPaysAndShowsInTheState) {
    auto services = start();
    context.ads->loadRewardedVideo();
    context.ads->loadInterstitialVideo();
    context.ads->createRewardedVideo("MenuFreeCoins");
    EXPECT_EQ(services->adNetwork().showing(), AdPlacement::rewarded);
    runtime.advance(SandboxAdNetwork::kVideoSeconds * 1000);
    EXPECT_FALSE(services->adNetwork().showing());
    // The video has ended by now, but the reward comes a little later: 300,000 + 3,000 = 303,000.
    runtime.advance(450);
    EXPECT_EQ(context.gameSettings.totalAmount, 303000);

    // The ads are listed in the order of the calls. The two loads without a label are the explicit
    // ones, the labelled load and show come from createRewardedVideo(), and the last load fetches
    // the next video.
    EXPECT_EQ(services->takeStateFields(), nlohmann::json::parse(R"({
        "ads": [
          {"kind": "load", "placement": "rewarded", "label": ""},
          {"kind": "load", "placement": "interstitial", "label": ""},
          {"kind": "load", "placement": "rewarded", "label": "MenuFreeCoins"},
          {"kind": "show", "placement": "rewarded", "label": "MenuFreeCoins"},
          {"kind": "load", "placement": "rewarded", "label": ""}
        ],
        "analytics": ["clickAdPage_VungleRewardedVideo_FromMenuFreeCoins"]})"));
    // Reading empties both lists, so a second read straight after finds nothing.
    EXPECT_EQ(services->takeStateFields(), nlohmann::json::parse(R"({"ads": [], "analytics": []})"));
}

TEST_F(StartedServices, HeadlessCommandsEndTheShowingVideo) {
    auto services = start();
    EXPECT_FALSE(services->completeVideo());
    context.ads->createRewardedVideo("SceneJungleVideo");
    EXPECT_TRUE(services->closeVideo());
    // Long enough for a reward to have arrived if closing had wrongly earned one.
    runtime.advance(1000);
    EXPECT_EQ(context.gameSettings.totalAmount, 300000) << "closed early: no reward";

    context.ads->createRewardedVideo("SceneJungleVideo");
    EXPECT_TRUE(services->completeVideo());
    runtime.advance(1000);
    EXPECT_EQ(context.gameSettings.totalAmount, 303000);

    context.ads->createInterstitial("LevelUp");
    EXPECT_TRUE(services->completeVideo());
    runtime.advance(1000);
    EXPECT_EQ(context.gameSettings.totalAmount, 303000) << "an interstitial pays nothing";
}

TEST_F(StartedServices, NoIdOrKeyReachesTheEventFileOrTheState) {
    auto services = start();
    // An advertisement and an event are made first, so that the services have used their ids and
    // written something to search.
    context.ads->createRewardedVideo("MenuFreeCoins");
    services->completeVideo();
    context.analytics->logLevelUp(12);
    const std::string state = services->takeStateFields().dump();
    const std::string file = documents.read("analytics.jsonl");
    // An empty file would pass the searches below without proving anything.
    EXPECT_FALSE(file.empty());
    const AppSettings& s = services->settings();
    for (const std::string& secret : {s.vungleAppID, s.vunglePlacementInterstitial, s.vunglePlacementRewarded,
                                      s.attributionAppID, s.analyticsKey}) {
        EXPECT_EQ(file.find(secret), std::string::npos) << secret;
        EXPECT_EQ(state.find(secret), std::string::npos) << secret;
        EXPECT_EQ(console.str().find(secret), std::string::npos) << secret;
    }
}

TEST_F(StartedServices, TheSettingsOptionOverridesTheShippedFile) {
    TempDir own;
    own.write("mine.json", R"({"analyticsKey": "not a key", "rateURL": "https://mine.example.com/page"})");
    commandLine.settingsFile = (own.path() / "mine.json").string();
    auto services = start();
    EXPECT_EQ(context.settings->rateURL, "https://mine.example.com/page");
    // A value that is refused falls back to the built-in one by itself, while the good rateURL of
    // the same file is kept.
    EXPECT_EQ(context.settings->analyticsKey, AppSettings::builtIn().analyticsKey);
    EXPECT_NE(errors.str().find("'analyticsKey' is not"), std::string::npos) << errors.str();
    // The message names the setting but must not repeat its value, which could be a real key.
    EXPECT_EQ(errors.str().find("not a key"), std::string::npos);
    EXPECT_NE(errors.str().find("'vungleAppID' is missing"), std::string::npos) << errors.str();
}

TEST_F(StartedServices, TheReviewPromptOpensTheConfiguredStorePage) {
    FakeAlerts alerts;
    context.alerts = &alerts;
    TempDir own;
    own.write("mine.json", R"({"rateURL": "https://mine.example.com/page"})");
    commandLine.settingsFile = (own.path() / "mine.json").string();
    auto services = start();
    context.popup->generateReviewPopup();
    // Answers the prompt as a player who agrees to rate would, which sends the device to the page
    // from the settings file.
    alerts.answer(UtilityPopup::rate);
    EXPECT_EQ(device.opened, std::vector<std::string>{"https://mine.example.com/page"});
    EXPECT_EQ(services->takeStateFields()["analytics"],
              nlohmann::json::parse(R"(["openAdPage_Review", "clickAdPage_Review_FromReview"])"));
}
