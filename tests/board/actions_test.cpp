/*
 * Drives the board's button actions directly and checks what reaches the record, the recorded
 * screen and the fakes for sound, alerts, scenes and ads. Order matters throughout: the record is
 * edited before enter builds the board, recordings are cleared before the action under test, and
 * the clock is moved on before texts or balances are read. Tests that need several boards destroy
 * each one before entering the next.
 */
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "support/RecordEdit.h"

namespace {

using Actions = BoardTest;

// Covers both ends of the bet range, where a press changes nothing, and one real step from each
// end. A press that leaves the bet as it was must neither write the record nor make a sound.
TEST_F(Actions, BetStepsSaveAndSoundOnlyWhenTheBetChanges) {
    struct Case {
        std::int64_t from;
        bool plus;
        std::int64_t to;
        const char* totalBetText;  // Canyon, 50 lines
    };
    // The total is the line bet times 50 lines: 10,000,000 gives 500,000,000, and one step down to
    // 5,000,000 gives 250,000,000.
    for (const Case c :
         {Case{10000000, true, 10000000, "500,000,000"}, Case{10000000, false, 5000000, "250,000,000"},
          Case{100, false, 100, "5,000"}, Case{100, true, 200, "10,000"}}) {
        // The last digit of the trace tells the button: 1001 is plus from 100, 1000 is minus from
        // 100.
        SCOPED_TRACE(c.from * 10 + c.plus);
        editRecord(context, [&](GameSettings& s) { s.lineMultiplier = c.from; });
        Board& b = enter("canyon");
        // Cleared after entry, so that saves or sounds made while the board was being created and
        // shown are not counted against the press.
        saves.clear();
        audio.plays.clear();
        c.plus ? b.actions().onPlusBet() : b.actions().onMinusBet();
        const bool changed = c.to != c.from;
        EXPECT_EQ(context.gameSettings.lineMultiplier, c.to);
        EXPECT_EQ(saves.size(), changed ? 1u : 0u);
        // An assertion rather than an expectation, since plays[0] is read next and must exist.
        ASSERT_EQ(audio.plays.size(), changed ? 1u : 0u);
        if (changed) {
            EXPECT_EQ(audio.plays[0].file, "assets/sound/winLineSound.wav");
            EXPECT_EQ(audio.plays[0].channel, 2);
        }
        // The HUD texts are set per frame, not by the press itself, so time has to pass before the
        // new total can be read.
        runtime.advance(34);
        EXPECT_EQ(screen.hud.totalBet, c.totalBetText);
        // enter constructs the new board before it lets go of the old one; without this reset two
        // boards would share the context for a moment.
        board.reset();
    }
}

TEST_F(Actions, BoostPanelLeavesOnlyBoostAndItsSwitches) {
    Board& b = enter("deer");
    b.actions().onBoost();
    EXPECT_TRUE(b.controls().boostPanelVisible());
    EXPECT_TRUE(screen.panel);
    // Goes through all main buttons, so one that wrongly stays live under the open panel is named
    // by its index.
    for (int i = 0; i < kMainButtonCount; ++i) {
        const auto button = static_cast<BoardButton>(i);
        EXPECT_EQ(b.controls().responds(button), button == BoardButton::Boost) << i;
    }
    // With the panel open these three must have no effect: no reels start, the bet stays at the
    // fresh record's 100 and no scene change is asked for.
    tapSpin();
    b.actions().onPlusBet();
    b.actions().onMenu();
    EXPECT_EQ(screen.count("startReels"), 0);
    EXPECT_EQ(context.gameSettings.lineMultiplier, 100);
    EXPECT_TRUE(scenes.gotos.empty());

    // Switches exclude each other: after 3 and then 5 the boost is 5. Pressing the lit one goes
    // back to 1, which means no boost.
    b.actions().onBoostSwitch(3);
    b.actions().onBoostSwitch(5);
    EXPECT_EQ(b.controls().useBoostNumber(), 5);
    EXPECT_EQ(screen.boost, 5);
    b.actions().onBoostSwitch(5);  // the lit switch
    EXPECT_EQ(b.controls().useBoostNumber(), 1);
    // Chosen here and kept when the panel closes; the spin at the end of the test relies on this
    // 4.
    b.actions().onBoostSwitch(4);
    b.actions().onBoostBuy();
    EXPECT_EQ(scenes.names(), std::vector<std::string>{"SceneBuyGems"});
    b.actions().onBoost();
    EXPECT_FALSE(screen.panel);
    EXPECT_TRUE(b.controls().responds(BoardButton::Menu));
    b.actions().onBoostSwitch(2);
    EXPECT_EQ(b.controls().useBoostNumber(), 4) << "switches do nothing with the panel closed";

    // The boost multiplies the win and costs its gems on each paid spin.
    force(SpinKind::Paid, smallWin(b.driver().model()));
    // The gems go as the spin starts, before any time passes: the fresh record's 10 less the boost
    // of 4 leaves 6.
    tapSpin();
    EXPECT_EQ(context.gameSettings.totalGem, 10 - 4);
    runtime.advance(4500);
    // The line bet is still 100, so a winNumber of 5, say, would have to pay 5 x 100 x 4 = 2,000.
    EXPECT_EQ(b.driver().result().totalWin, b.driver().result().winNumber * 100 * 4);
}

// One row of the free coins table: the state of the record before the press, the alert expected,
// the button answered and what must have changed afterwards.
struct FreeCoinsCase {
    const char* name;
    // The wait is 1800 s, so 1800 is the first second at which the coins are due and 10 leaves
    // most of it to run.
    std::int64_t secondsSinceStart;  // now - startTime
    std::int64_t gems;
    // In the rows below 250 stands for level 3, which pays 3,000, and 1150 for level 12, which
    // pays 10,000 and not 12,000 because of the cap.
    double score;  // sets the level
    const char* title;
    const char* message;
    std::vector<std::string> buttons;
    // Counted from 1 in the order of the buttons: of "Next Time" and "Use Gems", 1 declines and 2
    // spends the gems.
    int answer;
    std::int64_t paid;
    std::int64_t gemsAfter;
    // Null when no scene may open; otherwise the one overlay expected.
    const char* shop;
    bool interstitial;
};

TEST_F(Actions, FreeCoinsPaths) {
    const FreeCoinsCase cases[] = {
        {"due at exactly 0 s left, level 3",
         1800,
         0,
         250,
         "Free Coins Awarded!",
         "Congratulations! You just received 3,000 free coins! Continue playing, and get higher free coin "
         "amounts as you reach higher levels!",
         {"Play Now!"},
         1,
         3000,
         0,
         nullptr,
         true},
        {"due, level 12 pays the cap",
         5000,
         0,
         1150,
         "Free Coins Awarded!",
         "Congratulations! You just received 10,000 free coins! Continue playing, and get higher free coin "
         "amounts as you reach higher levels!",
         {"Play Now!"},
         1,
         10000,
         0,
         nullptr,
         true},
        {"not due, 1 gem",
         10,
         1,
         1,
         "Speed Up!",
         "Get more gems to win more free coins right now!",
         {"Next Time", "Get Gems"},
         2,
         0,
         1,
         "SceneBuyGems",
         false},
        {"not due, 2 gems, declined",
         10,
         2,
         1,
         "Speed Up!",
         "Use 2 gems to win more free coins right now!",
         {"Next Time", "Use Gems"},
         1,
         0,
         2,
         nullptr,
         false},
        {"not due, 2 gems used",
         10,
         2,
         1,
         "Speed Up!",
         "Use 2 gems to win more free coins right now!",
         {"Next Time", "Use Gems"},
         2,
         1000,
         0,
         nullptr,
         false},
    };
    for (const FreeCoinsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts from a fresh record, so coins, gems and clock left by the row before
        // cannot leak in.
        context.player.reset(GameSettings::createDefault(runtime.wallSeconds()));
        const std::int64_t now = runtime.wallSeconds();
        editRecord(context, [&](GameSettings& s) { s.startTime = now - c.secondsSinceStart; });
        editRecord(context, [&](GameSettings& s) { s.totalGem = c.gems; });
        editRecord(context, [&](GameSettings& s) { s.totalScore = c.score; });
        scenes.overlays.clear();
        // Taking the requests also empties the list, so those found later belong to this row.
        ads->takeRequests();
        Board& b = enter("jungle");
        runtime.advance(1);
        if (c.secondsSinceStart == 1800) {
            EXPECT_EQ(screen.countdown, "now!");
        }
        const std::int64_t before = coins();
        b.actions().onFreeCoins();
        ASSERT_EQ(alerts.open.size(), 1u);
        EXPECT_EQ(alerts.open.front().title, c.title);
        EXPECT_EQ(alerts.open.front().message, c.message);
        EXPECT_EQ(alerts.open.front().buttons, c.buttons);
        // Read before answering, because a payment restarts the wait from the moment of the
        // answer, not from when the alert opened.
        const std::int64_t answeredAt = runtime.wallSeconds();
        alerts.answer(c.answer);
        if (c.paid > 0) {
            EXPECT_EQ(context.gameSettings.startTime, answeredAt);
            EXPECT_EQ(b.actions().countdownText(), "00:30:00");
        }
        // The balance is read only after half a second, which leaves time for coins that are not
        // credited at once.
        runtime.advance(500);
        EXPECT_EQ(coins() - before, c.paid);
        EXPECT_EQ(context.gameSettings.totalGem, c.gemsAfter);
        // Declining, or being sent to the shop, must not cost the player the time already waited.
        if (c.paid == 0) {
            EXPECT_EQ(context.gameSettings.startTime, now - c.secondsSinceStart);
        }
        EXPECT_EQ(scenes.names(), c.shop ? std::vector<std::string>{c.shop} : std::vector<std::string>{});
        const std::vector<AdRequest> requests = ads->takeRequests();
        if (c.interstitial) {
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].kind, "show");
            EXPECT_EQ(requests[0].placement, "interstitial");
            EXPECT_EQ(requests[0].label, "SceneJungleFreeCoins");
        } else {
            EXPECT_TRUE(requests.empty());
        }
        EXPECT_TRUE(alerts.open.empty());
        board.reset();
    }
}

// The wait lives in the record and not in the board: Deer, built 60 s after Canyon's alert was
// answered, shows 30 minutes less one, or 1740 s. The lobby's bonus has a clock of its own, which
// must not move.
TEST_F(Actions, FreeCoinsRestartTheSharedBoardClockOnly) {
    const std::int64_t lobbyClock = context.gameSettings.menuBonusStartTime;
    Board& canyon = enter("canyon");
    canyon.actions().onFreeCoins();
    alerts.answer(1);
    board.reset();
    runtime.advance(60'000);
    Board& deer = enter("deer");
    runtime.advance(1);
    EXPECT_EQ(screen.countdown, "00:29:00");
    EXPECT_EQ(deer.actions().freeCoinsRemaining(), 29 * 60);
    EXPECT_EQ(context.gameSettings.menuBonusStartTime, lobbyClock);
}

// On a device the button asks for a rewarded ad labelled with the board's scene; with the
// simulator flag set it pays 3,000 coins and requests none.
TEST_F(Actions, RewardedVideoAndNavigation) {
    Board& b = enter("deer");
    b.actions().onVungle();
    std::vector<AdRequest> requests = ads->takeRequests();
    // Checked first, since back() on an empty vector is undefined.
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().placement, "rewarded");
    EXPECT_EQ(requests.back().label, "SceneDeerVideo");
    device.simulator = true;
    const std::int64_t before = coins();
    b.actions().onVungle();
    runtime.advance(450);
    EXPECT_EQ(coins() - before, 3000);
    EXPECT_TRUE(ads->takeRequests().empty());

    b.actions().onBuy();
    b.actions().onBuy2();
    b.actions().onOption();
    b.actions().onPayTable();
    EXPECT_EQ(scenes.names(),
              (std::vector<std::string>{"SceneBuyCoins", "SceneBuyGems", "SceneOption", "SceneInfoDeer"}));
    // The overlays are indexed in the order of the calls above: 2 is the options, 3 the pay table.
    EXPECT_EQ(scenes.overlays[2].options.time, 150);
    EXPECT_EQ(scenes.overlays[3].options.time, 50);
    EXPECT_TRUE(scenes.overlays[3].options.params.empty());
    EXPECT_TRUE(scenes.overlays[3].options.isModal);
    b.actions().onMenu();
    // The menu replaces the board through a scene change, so it is looked for among the gotos and
    // not the overlays.
    EXPECT_EQ(scenes.gotos, std::vector<std::string>{"SceneMenu"});
    EXPECT_EQ(scenes.lastEffect, SceneEffect::Fade);
    EXPECT_EQ(scenes.lastTime, 100);
}

}  // namespace
