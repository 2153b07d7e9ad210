/*
 * Checks the lobby's two sources of free coins: the bonus that comes back every 3600 seconds and
 * the rewarded video. The tests set the saved start time, the gems or the wall clock, tap a
 * button, answer the dialog and compare the countdown, the events, the ads and the player's
 * record. The balance in memory and the saved record are read separately, since coins are first
 * saved as owed and then counted up. That count-up needs the clock to advance, so the balance is
 * checked only after that.
 */
#include <gtest/gtest.h>

#include "lobby/LobbyBonus.h"
#include "lobby/LobbyFixture.h"

namespace {

struct LobbyBonusTest : LobbyFixture {
    std::string countdown() const { return lobbyState()["countdown"]; }
    std::int64_t coins() const { return ctx.gameSettings.totalAmount; }
    void setBonusStart(std::int64_t start) {
        editRecord(ctx, [start](GameSettings& s) { s.menuBonusStartTime = start; });
    }
    void setGems(std::int64_t gems) {
        editRecord(ctx, [gems](GameSettings& s) { s.totalGem = gems; });
    }
};

}  // namespace

TEST(LobbyBonusAmount, GrowsWithTheLevelUpTo30000) {
    struct Case {
        int level;
        std::int64_t coins;
    };
    // Level 1 gives 2000 and each further level 500 more: level 10 gives 2000 + 9 * 500 = 6500.
    // Level 57 reaches 30000 exactly and higher levels stay there, while level 0 is paid like
    // level 1.
    for (const Case c : {Case{0, 2000}, Case{1, 2000}, Case{2, 2500}, Case{10, 6500}, Case{20, 11500},
                         Case{56, 29500}, Case{57, 30000}, Case{200, 30000}})
        EXPECT_EQ(LobbyBonus::amount(c.level), c.coins) << "level " << c.level;
}

TEST(LobbyBonusCountdown, ShowsHoursMinutesSecondsUntilReadyThenNow) {
    EXPECT_EQ(LobbyBonus::countdownText(3600), "01:00:00");
    EXPECT_EQ(LobbyBonus::countdownText(3599), "00:59:59");
    EXPECT_EQ(LobbyBonus::countdownText(1), "00:00:01");
    // Zero already counts as ready, and a bonus long overdue reads the same, without a negative
    // time.
    EXPECT_EQ(LobbyBonus::countdownText(0), "now!");
    EXPECT_EQ(LobbyBonus::countdownText(-86400), "now!");
}

TEST_F(LobbyBonusTest, AFreshPlayerCollects2000CoinsWithTheDialogThenWaitsAnHour) {
    openLobby();
    EXPECT_EQ(countdown(), "now!");
    takeEvents();

    tap("CollectFreeCoins");
    ASSERT_EQ(alerts.open.size(), 1u);
    EXPECT_EQ(alerts.open[0].title, "Free Coins Awarded!");
    EXPECT_EQ(alerts.open[0].message,
              "Congratulations! You just received 2,000 free coins! Continue playing, and get higher free "
              "coin amounts as you reach higher levels!");
    EXPECT_EQ(alerts.open[0].buttons, std::vector<std::string>{"Play Now!"});
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"bonus_MenuFreeCoins"});
    EXPECT_EQ(savedRecord()["menuBonusStartTime"], now());
    EXPECT_EQ(countdown(), "01:00:00");

    EXPECT_EQ(savedRecord()["owedCoins"], 2000) << "owed in the save that restarts the clock";
    runtime.advance(500);
    // The fresh player's 300000 plus the 2000 of level 1, once the count-up has run.
    EXPECT_EQ(coins(), 302000);
    // The file still adds up: 300000 saved plus 2000 owed is the 302000 held in memory.
    EXPECT_EQ(savedRecord()["totalAmount"], 300000) << "the count-up's steps are not saves";

    EXPECT_TRUE(takeAds().empty()) << "the interstitial waits for the answer";
    alerts.answer(1);
    EXPECT_EQ(takeAds(), std::vector<std::string>{"interstitial CollectFreeCoins"});

    // Only the wall clock moves here, and the text follows at the next frame: 3600 - 1 = 3599
    // seconds.
    runtime.shiftWallClock(1);
    frame();
    EXPECT_EQ(countdown(), "00:59:59");
}

TEST_F(LobbyBonusTest, TheBonusIsReadyWhenExactlyOneIntervalHasPassed) {
    setBonusStart(now() - 3600);
    openLobby();
    EXPECT_EQ(countdown(), "now!");
    tap("CollectFreeCoins");
    EXPECT_EQ(alerts.titles, std::vector<std::string>{"Free Coins Awarded!"});

    alerts.open.clear();
    // One second short of the interval. The dialog opened by the tap above is dropped first and
    // the start time overwritten, so the lobby already open has to pick up the new value.
    setBonusStart(now() - 3599);
    frame();
    EXPECT_EQ(countdown(), "00:00:01");
}

TEST_F(LobbyBonusTest, TheBonusFollowsTheLevelTheLobbyWasBuiltWith) {
    editRecord(ctx, [](GameSettings& s) { s.totalScore = 1000; });  // level 10
    openLobby();
    editRecord(ctx, [](GameSettings& s) { s.totalScore = 5000; });  // the lobby keeps its level
    tap("CollectFreeCoins");
    runtime.advance(500);
    // 300000 + 6500, the amount for level 10, though the score has risen since the lobby was
    // built.
    EXPECT_EQ(coins(), 306500);
}

TEST_F(LobbyBonusTest, ExactlyFourGemsTakeTheBonusEarlyWithoutADialog) {
    // 600 of the 3600 seconds have passed, which leaves 3000, or 50 minutes.
    setBonusStart(now() - 600);
    setGems(4);
    openLobby();
    EXPECT_EQ(countdown(), "00:50:00");
    takeEvents();

    tap("CollectFreeCoins");
    ASSERT_EQ(alerts.open.size(), 1u);
    EXPECT_EQ(alerts.open[0].title, "Speed Up!");
    EXPECT_EQ(alerts.open[0].message, "Use 4 gems to win more free coins right now!");
    EXPECT_EQ(alerts.open[0].buttons, (std::vector<std::string>{"Next Time", "Use Gems"}));
    EXPECT_TRUE(takeEvents().empty());

    alerts.answer(2);
    EXPECT_EQ(ctx.gameSettings.totalGem, 0);
    EXPECT_EQ(savedRecord()["totalGem"], 0);
    // Paying with gems starts a full new interval from now; the 50 minutes that were left are not
    // added.
    EXPECT_EQ(savedRecord()["menuBonusStartTime"], now());
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"bonus_MenuFreeCoinsUseGem"});
    runtime.advance(500);
    EXPECT_EQ(coins(), 302000);
    EXPECT_TRUE(alerts.open.empty()) << "no dialog after paying with gems";
    EXPECT_EQ(countdown(), "01:00:00");
}

TEST_F(LobbyBonusTest, NextTimeChargesAndPaysNothing) {
    setBonusStart(now() - 600);
    openLobby();
    // The whole record is compared, so a change to any saved field would show, not just one to
    // coins or gems.
    const nlohmann::json before = savedRecord();
    tap("CollectFreeCoins");
    alerts.answer(1);
    // Long enough for a count-up to run, had one been started by mistake.
    runtime.advance(1000);
    EXPECT_EQ(savedRecord(), before);
}

TEST_F(LobbyBonusTest, ThreeGemsOfferTheGemShopInstead) {
    setBonusStart(now() - 600);
    setGems(3);
    openLobby();
    const nlohmann::json before = savedRecord();

    tap("CollectFreeCoins");
    ASSERT_EQ(alerts.open.size(), 1u);
    EXPECT_EQ(alerts.open[0].title, "Speed Up!");
    EXPECT_EQ(alerts.open[0].message, "Get more gems to win more free coins right now!");
    EXPECT_EQ(alerts.open[0].buttons, (std::vector<std::string>{"Get Gems", "Next Time"}));
    // The buttons are the other way round from the dialog for a player with enough gems: here the
    // first one acts and the second declines.
    alerts.answer(1);
    ASSERT_FALSE(scenes.requests.empty());
    const auto& shop = scenes.requests.back();
    EXPECT_EQ(shop.kind, "overlay");
    EXPECT_EQ(shop.name, "SceneBuyGems");
    EXPECT_EQ(shop.effect, SceneEffect::ZoomOutIn);
    EXPECT_EQ(shop.time, 150);
    EXPECT_EQ(shop.params, nlohmann::json::object());
    runtime.advance(1000);
    EXPECT_EQ(savedRecord(), before);
}

TEST_F(LobbyBonusTest, UseGemsAfterTheGemsWentElsewherePaysNothing) {
    setBonusStart(now() - 600);
    setGems(4);
    openLobby();
    tap("CollectFreeCoins");
    // The dialog was opened with 4 gems in hand. The balance has to be checked again when the
    // answer comes, or the bonus would be paid for with a gem that is gone.
    setGems(3);
    alerts.answer(2);
    runtime.advance(1000);
    EXPECT_EQ(ctx.gameSettings.totalGem, 3);
    EXPECT_EQ(coins(), 300000);
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(LobbyBonusTest, ASecondCollectInTheSameIntervalIsNotPaid) {
    openLobby();
    tap("CollectFreeCoins");
    // The first tap has already restarted the clock, even with its dialog unanswered, so the
    // second finds a full hour left and can only offer to speed it up.
    tap("CollectFreeCoins");
    runtime.advance(1000);
    EXPECT_EQ(alerts.titles, (std::vector<std::string>{"Free Coins Awarded!", "Speed Up!"}));
    EXPECT_EQ(coins(), 302000);
}

// The bonus clock is the device's wall clock, which the player can move either way.
TEST_F(LobbyBonusTest, AClockMovedBackNeverShowsMoreThanOneIntervalAndPaysOnceItHasPassed) {
    // Collected at a time two hours ahead of the clock as it reads now.
    setBonusStart(now() + 7200);
    openLobby();
    EXPECT_EQ(countdown(), "01:00:00") << "not 03:00:00";
    EXPECT_EQ(savedRecord()["menuBonusStartTime"], now()) << "the start is brought back to now and saved";

    tap("CollectFreeCoins");
    EXPECT_EQ(alerts.titles, std::vector<std::string>{"Speed Up!"});
    alerts.answer(1);

    runtime.shiftWallClock(3599);
    frame();
    EXPECT_EQ(countdown(), "00:00:01");
    runtime.shiftWallClock(1);
    frame();
    EXPECT_EQ(countdown(), "now!");
}

TEST_F(LobbyBonusTest, AClockMovedFarForwardAndBackPaysOneBonusPerInterval) {
    openLobby();
    tap("CollectFreeCoins");  // the first bonus, at the true time
    alerts.answer(1);
    runtime.shiftWallClock(10 * 86400);
    frame();
    EXPECT_EQ(countdown(), "now!");
    tap("CollectFreeCoins");  // ten days ahead: one bonus, not ten
    alerts.answer(1);
    runtime.advance(1000);
    EXPECT_EQ(coins(), 304000);

    // The last collection now lies ten days in the future. It is pulled back to the present, so
    // the player waits one hour and not ten days.
    runtime.shiftWallClock(-10 * 86400);  // and back to the true time
    frame();
    EXPECT_EQ(countdown(), "01:00:00");
    tap("CollectFreeCoins");
    EXPECT_EQ(alerts.open.front().title, "Speed Up!");
    alerts.answer(1);
    runtime.advance(1000);
    // 300000 and two bonuses of 2000; the trip through time earned nothing more.
    EXPECT_EQ(coins(), 304000);
}

TEST_F(LobbyBonusTest, VideoFreeCoinsRequestTheRewardedVideoOnADevice) {
    openLobby();
    takeEvents();
    takeAds();
    tap("FreeCoins");
    // Nothing makes the player wait between videos: the second tap reports and requests just like
    // the first.
    tap("FreeCoins");
    EXPECT_EQ(takeEvents(),
              (std::vector<std::string>{"bonus_MenuFreeCoinsFromAd", "bonus_MenuFreeCoinsFromAd"}));
    EXPECT_EQ(takeAds(), (std::vector<std::string>{"rewarded MenuFreeCoins", "rewarded MenuFreeCoins"}));
    runtime.advance(1000);
    EXPECT_EQ(coins(), 300000) << "the video pays when it has been watched";
}

TEST_F(LobbyBonusTest, VideoFreeCoinsPayAtOnceInTheSimulatorWithNoReport) {
    device.simulator = true;
    openLobby();
    takeEvents();
    takeAds();
    tap("FreeCoins");
    EXPECT_EQ(takeAds(), std::vector<std::string>{"bonus"});
    EXPECT_TRUE(takeEvents().empty());
    runtime.advance(500);
    // 3000 for the video, a different amount from the 2000 that the timed bonus pays at this
    // level.
    EXPECT_EQ(coins(), 303000);
}
