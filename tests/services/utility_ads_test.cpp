/*
 * Checks what UtilityAds asks of the ad network, what it reports and when it pays coins. Requests
 * go from ads to the fake network, and events come back through the listener that SetUp registers,
 * which hands them to vungleAdListener. A rewarded video watched to the end starts a payment in
 * timed steps, so the tests move the virtual clock before they read the balance. Write attempts
 * are counted to show that a reward costs one save, however many steps it takes.
 */
#include <gtest/gtest.h>

#include "app/AppSettings.h"
#include "app/GameContext.h"
#include "platform/Runtime.h"
#include "services/UtilityAds.h"
#include "services/UtilityAnalytics.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

namespace {

struct Ads : ::testing::Test {
    TempDir dir;
    Runtime runtime{Runtime::Options::virtualClock(1'800'000'000)};
    GameContext context{runtime, UtilityLoadsave(dir.path()), 1};
    FakeDevice device;
    FakeAdNetwork network;
    RecordingAnalytics analyticsService;
    UtilityAnalytics analytics{nullptr, &analyticsService};
    AppSettings settings = AppSettings::builtIn();
    // Has to stay below the context, settings, network and analytics it is built from, since
    // members are initialised in the order they are declared.
    UtilityAds ads{context, settings, &network, &analytics};
    int saves = 0;

    void SetUp() override {
        context.device = &device;
        context.player.reset(GameSettings::createDefault(runtime.wallSeconds()));
        context.player.file().interruptWrite = [this] {
            ++saves;
            return true;
        };
        network.init(UtilityAds::kProvider, UtilityAds::networkIds(settings),
                     [this](const AdEvent& e) { ads.vungleAdListener(e); });
    }
    std::int64_t coins() const { return context.gameSettings.totalAmount; }
    // Plays the network's part: reports that a video is over, with completed telling whether it
    // was watched to the end.
    void end(const std::string& placementId, bool completed) {
        network.listener(AdEvent{AdEventType::ended, placementId, completed});
    }
};

}  // namespace

TEST_F(Ads, NetworkIsGivenTheIdsJoinedByCommas) {
    EXPECT_EQ(network.provider, "vungle");
    // The interstitial placement comes before the rewarded one.
    EXPECT_EQ(network.ids, "0123456789abcdef00000000,INTERST-0000001,REWARDED-0000002");
}

// createRewardedVideo loads before it shows, while createInterstitial only shows. Shows are sent
// to analytics; loads are not, which is why five network calls give two names.
TEST_F(Ads, RequestsReachTheNetworkAndAreReportedWithTheirLabel) {
    ads.loadRewardedVideo();
    ads.loadInterstitialVideo();
    ads.createInterstitial("LevelUp");
    ads.createRewardedVideo("SceneDeerVideo");
    EXPECT_EQ(network.calls, (std::vector<std::string>{"load REWARDED-0000002", "load INTERST-0000001",
                                                       "show INTERST-0000001", "load REWARDED-0000002",
                                                       "show REWARDED-0000002"}));
    EXPECT_EQ(analyticsService.names,
              (std::vector<std::string>{"clickAdPage_VungleInterstitialVideo_FromLevelUp",
                                        "clickAdPage_VungleRewardedVideo_FromSceneDeerVideo"}));
    // A load made on behalf of createRewardedVideo carries the caller's label; a load asked for
    // directly has an empty one.
    EXPECT_EQ(ads.takeRequests(), (std::vector<AdRequest>{{"load", "rewarded", ""},
                                                          {"load", "interstitial", ""},
                                                          {"show", "interstitial", "LevelUp"},
                                                          {"load", "rewarded", "SceneDeerVideo"},
                                                          {"show", "rewarded", "SceneDeerVideo"}}));
    // Taking the requests empties the list.
    EXPECT_TRUE(ads.takeRequests().empty());
    EXPECT_EQ(coins(), 300000) << "asking pays nothing";
}

TEST_F(Ads, ARewardedVideoWatchedToTheEndPays3000CoinsOwedInOneSaveInTenSteps) {
    ads.createRewardedVideo("MenuFreeCoins");
    // Drops the load and show made by the request, so that the load seen below can only come from
    // the end of the video.
    network.calls.clear();
    end(settings.vunglePlacementRewarded, true);
    EXPECT_EQ(network.calls, std::vector<std::string>{"load REWARDED-0000002"}) << "the next video is loaded";
    // The event itself pays nothing yet; the first step comes 50 ms later.
    EXPECT_EQ(coins(), 300000);
    // Each step adds 300 coins every 50 ms, so after step 8, at 400 ms, the balance is 302400. The
    // next 50 ms bring two steps, 600 coins, and complete the 3000.
    for (int step = 1; step <= 8; ++step) {
        runtime.advance(50);
        EXPECT_EQ(coins(), 300000 + 300 * step) << step;
    }
    runtime.advance(50);  // the ninth step and the last one both fall at 450 ms
    EXPECT_EQ(coins(), 303000);
    EXPECT_EQ(saves, 1) << "the reward is owed in one save; the steps are not saves";
    // More time adds nothing: the steps end when the reward is paid out.
    runtime.advance(1000);
    EXPECT_EQ(coins(), 303000);
    const auto saved = context.player.file().loadTable("gamesettings.json");
    // The file still shows the state before the first step. Its 300000 coins and the 3000 owed add
    // up to the 303000 in memory.
    EXPECT_EQ(saved->at("totalAmount"), 300000);
    EXPECT_EQ(saved->at("owedCoins"), 3000) << "owed until the next save";
}

TEST_F(Ads, NothingIsPaidForAClosedVideoAnInterstitialOrOtherEvents) {
    struct Case {
        const char* what;
        AdEvent event;
        std::vector<std::string> networkCalls;
    };
    // Payment needs the ended event, the rewarded placement and completed together; each row lacks
    // at least one of them. A rewarded video closed early still loads the next one.
    const Case cases[] = {
        {"rewarded closed early", {AdEventType::ended, "REWARDED-0000002", false}, {"load REWARDED-0000002"}},
        {"interstitial watched", {AdEventType::ended, "INTERST-0000001", true}, {}},
        {"interstitial closed", {AdEventType::ended, "INTERST-0000001", false}, {}},
        {"rewarded started", {AdEventType::started, "REWARDED-0000002", true}, {}},
        {"rewarded loaded", {AdEventType::loaded, "REWARDED-0000002", true}, {}},
        {"unknown placement", {AdEventType::ended, "OTHERPL-0000009", true}, {}},
    };
    for (const Case& c : cases) {
        network.calls.clear();
        network.listener(c.event);
        // Longer than the 450 ms a reward takes, so a payment started by mistake would show in the
        // balance.
        runtime.advance(1000);
        EXPECT_EQ(coins(), 300000) << c.what;
        EXPECT_EQ(network.calls, c.networkCalls) << c.what;
    }
    EXPECT_EQ(saves, 0);
}

TEST_F(Ads, EveryWatchedVideoPaysWithoutLimit) {
    for (int k = 0; k < 5; ++k) {
        ads.createRewardedVideo("MenuComingSoon");
        end(settings.vunglePlacementRewarded, true);
        // Lets one reward finish before the next video begins.
        runtime.advance(500);
    }
    EXPECT_EQ(coins(), 300000 + 5 * 3000);
}

TEST_F(Ads, InTheSimulatorNothingReachesTheNetworkButTheBonusStillPays) {
    // Set after ads was built, so the device must be asked at the time of each request.
    device.simulator = true;
    ads.loadRewardedVideo();
    ads.loadInterstitialVideo();
    ads.createInterstitial("Bootup");
    ads.createRewardedVideo("MenuFreeCoins");
    EXPECT_TRUE(network.calls.empty());
    EXPECT_TRUE(analyticsService.names.empty());
    EXPECT_TRUE(ads.takeRequests().empty());

    ads.addVungleBonus();  // what the video buttons call there
    // Exactly the time of the last step: the bonus is paid by the same schedule as a watched
    // video.
    runtime.advance(450);
    EXPECT_EQ(coins(), 303000);
    EXPECT_EQ(saves, 1);
}

TEST_F(Ads, WithoutADeviceOrNetworkRequestsAreStillReported) {
    // With no device the request is treated as on a real one: it is reported and kept, not dropped
    // as in the simulator.
    context.device = nullptr;
    UtilityAds alone(context, settings, nullptr, &analytics);
    alone.createInterstitial("CollectFreeCoins");
    EXPECT_EQ(analyticsService.names.back(), "clickAdPage_VungleInterstitialVideo_FromCollectFreeCoins");
    EXPECT_EQ(alone.takeRequests().size(), 1u);
}
