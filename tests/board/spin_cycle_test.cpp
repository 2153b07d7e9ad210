/*
 * Plays whole spins on a board with a clock moved by hand and checks what happens and when: the
 * debit, the landing of the reels, the feature, the settlement and the overlay that may follow it.
 * A test sets up the player's record, enters a board, forces the grid of the next spin, taps Spin
 * and advances the clock. It then reads the calls, saves, alerts, scenes and sounds that the
 * fixture has gathered. Those lists carry over from one spin to the next, so a test that loops
 * over cases must empty the ones it counts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board/BoardFixture.h"
#include "board/LoadedBoards.h"
#include "slots/BoardModel.h"
#include "support/RecordEdit.h"

namespace {

TEST(SpinTimingRecord, DerivedTimesPerBoard) {
    struct Case {
        std::string_view id;
        double totalSpinTime, firstLineSpinTime;
    };
    // The expected times are rounded to two decimals, hence the tolerance of 0.01 ms below.
    for (const Case c :
         {Case{"canyon", 3533.33, 666.67}, Case{"deer", 3533.33, 666.67}, Case{"jungle", 4200, 800}}) {
        const SpinTiming& timing = boardData(boardOf(c.id)).timing;
        EXPECT_NEAR(timing.totalSpinTime(), c.totalSpinTime, 0.01);
        EXPECT_NEAR(timing.firstLineSpinTime(), c.firstLineSpinTime, 0.01);
        EXPECT_EQ(boardData(boardOf(c.id)).model().freeSpinNumber, 8);
    }
    EXPECT_EQ(boardData(boardOf("deer")).model().SuperSpinNumber, 3);
}

using BoardSpinCycle = BoardTest;

// When the settlement comes, measured from the spin start: the buttons come back with it.
TEST_F(BoardSpinCycle, SettlementScheduleOfEachBoard) {
    struct Case {
        std::string_view id;
        bool feature;  // super symbol on Canyon reel 1, wild on Jungle reel 3
        double settlesAt;
    };
    // Without a feature the settlement comes at 1.05 times the spin time: 3533.33 gives 3710 and
    // 4200 gives 4410. Canyon's sweep starts at 4333.33 and the settlement follows 1320 ms later,
    // at 5653.33. Jungle's expanding wild puts 4200 ms on top of the plain 4410, which makes 8610.
    for (const Case c :
         {Case{"canyon", false, 3710}, Case{"canyon", true, 5653.33}, Case{"deer", false, 3710},
          Case{"jungle", false, 4410}, Case{"jungle", true, 8610}}) {
        SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.feature));
        Board& b = enter(c.id);
        GridBuilder grid = losing(b.driver().model());
        if (c.feature && c.id == "canyon")
            grid.set(1, 3, b.driver().model().superIndex);
        if (c.feature && c.id == "jungle")
            grid.set(3, 3, b.driver().model().wildIndex);
        force(SpinKind::Paid, grid.grid);
        // Taken before the tap, because every expected time below counts from the start of the
        // spin.
        const double start = runtime.msSinceStart();
        tapSpin();
        EXPECT_FALSE(b.controls().responds(BoardButton::Spin));
        // The two advances bracket the settlement within 1.5 ms on either side. For 3710 the
        // button must still be dead at 3708.5 and must respond at 3711.5, so a settlement that is
        // early or late by more than that fails.
        runtime.advance(c.settlesAt - 1.5);
        EXPECT_FALSE(b.controls().responds(BoardButton::Spin));
        EXPECT_EQ(screen.count("stopReels"), 1) << "the reels have landed before";
        runtime.advance(3);
        EXPECT_TRUE(b.controls().responds(BoardButton::Spin));
        EXPECT_NEAR(screen.times("stopReels").at(0) - start, b.driver().state().totalSpinTime, 0.01);
        if (c.feature && c.id == "canyon") {
            EXPECT_NEAR(screen.times("showSuperImage").at(0) - start, 3533.33, 0.01);
            EXPECT_NEAR(screen.times("runSweep").at(0) - start, 4333.33, 0.01);
        }
        if (c.feature && c.id == "jungle") {
            EXPECT_NEAR(screen.times("showExpandingWild").at(0) - start, 4200, 0.01);
            // The forced grid has the wild on reel 3 only at position 3. Finding it at position 1
            // too shows that the reel was filled before the result was read for the payout.
            EXPECT_EQ(b.driver().result().symbolAt(3, 1), b.driver().model().wildIndex)
                << "the payout saw the expanded grid";
        }
        playUntilIdle();
        // A new board and an empty call list for the next case: the count of one "stopReels" and
        // the times read with at(0) must come from that case's own spin.
        board.reset();
        screen.calls.clear();
    }
}

TEST_F(BoardSpinCycle, RefusedSpinsAlertAndChangeNothing) {
    struct Case {
        std::int64_t coins, gems;
        const char* title;
        const char* message;
        int boostAfter;
        const char* shop;
    };
    // The bet is 5000 coins, so 4999 falls short by a single coin while 5000 is just enough and
    // lets the gem test decide. There 2 gems do not cover a boost of 3, and the boost drops to 1.
    const Case cases[] = {
        // Both short: only the coins alert, and the boost stays.
        {4999, 0, "Insufficient Coins",
         "You don't have sufficient coins to make this spin. Get more coins right now!", 3, "SceneBuyCoins"},
        {5000, 2, "Insufficient Gems",
         "You don't have sufficient gems to make this spin. Get more gems right now!", 1, "SceneBuyGems"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        editRecord(context, [&](GameSettings& s) { s.totalAmount = c.coins; });
        editRecord(context, [&](GameSettings& s) { s.totalGem = c.gems; });
        Board& b = enter("canyon");
        b.actions().onBoost();
        b.actions().onBoostSwitch(3);
        b.actions().onBoost();
        // Forgets what was saved during the setup, so that the check for no saves speaks of the
        // refused spin alone.
        saves.clear();
        tapSpin();
        ASSERT_EQ(alerts.open.size(), 1u);
        EXPECT_EQ(alerts.open.front().title, c.title);
        EXPECT_EQ(alerts.open.front().message, c.message);
        EXPECT_EQ(alerts.open.front().buttons, (std::vector<std::string>{"Next Time", "Get More Now"}));
        EXPECT_EQ(b.controls().useBoostNumber(), c.boostAfter) << "set at once, whatever the answer";
        EXPECT_EQ(screen.boost, c.boostAfter);
        EXPECT_TRUE(b.controls().responds(BoardButton::Spin));
        EXPECT_EQ(screen.count("startReels"), 0);
        EXPECT_TRUE(saves.empty());
        EXPECT_EQ(coins(), c.coins);
        EXPECT_EQ(context.gameSettings.totalGem, c.gems);
        EXPECT_EQ(context.gameSettings.totalSpinTimes.Total, 0);
        // Answers count from 1 in the order of the buttons: 1 is "Next Time" and 2, used further
        // down, is "Get More Now".
        alerts.answer(1);
        EXPECT_TRUE(scenes.overlays.empty()) << "Next Time does nothing";
        b.actions().onBoost();
        // The gem refusal has put the boost back to 1, so 3 must be picked again to be refused a
        // second time. After the coin refusal it is still 3 and the pick is skipped.
        if (b.controls().useBoostNumber() != 3)
            b.actions().onBoostSwitch(3);
        b.actions().onBoost();
        tapSpin();
        alerts.answer(2);
        ASSERT_EQ(scenes.names(), std::vector<std::string>{c.shop});
        EXPECT_EQ(scenes.overlays[0].options.time, 150);
        EXPECT_TRUE(scenes.overlays[0].options.isModal);
        scenes.overlays.clear();
        board.reset();
    }
}

TEST_F(BoardSpinCycle, DebitAndCountingAreSavedTogetherBeforeTheReelsRun) {
    Board& b = enter("canyon");
    b.actions().onBoost();
    b.actions().onBoostSwitch(2);
    b.actions().onBoost();
    force(SpinKind::Paid, losing(b.driver().model()).grid);
    // From here saves[0] is the debit of this spin and saves[1] its score; an older save left in
    // the list would shift both.
    saves.clear();
    tapSpin();
    ASSERT_EQ(saves.size(), 1u) << "the debit and the counting in one save";
    EXPECT_EQ(saves[0].totalAmount, 300000 - 5000);
    EXPECT_EQ(saves[0].totalGem, 10 - 2);
    EXPECT_EQ(saves[0].totalSpinTimes.Total, 1);
    EXPECT_EQ((*saves[0].totalSpinTimes.forBoard("SceneBoardCanyon")), 1);
    EXPECT_EQ(screen.count("startReels"), 1);
    EXPECT_EQ(screen.count("flyStars"), 1);
    EXPECT_EQ(audio.countPlays("assets/sound/spinBackgroundSound.wav"), 1);

    // One millisecond past Canyon's settlement at 3710, so the second save has just been made.
    runtime.advance(3711);
    ASSERT_EQ(saves.size(), 2u) << "the score";
    EXPECT_NEAR(saves[1].totalScore, 1 + std::log(5000.0), 1e-9);
    EXPECT_FALSE(audio.isChannelPlaying(1)) << "the spin music stops at the settlement";
}

struct OverlayCase {
    const char* name;
    std::string_view id;
    double score;
    // A function, not a finished grid, because the symbol indices come from the model of the board
    // that the case enters.
    Grid (*grid)(const BoardModel&);
    // Null when the case expects no overlay at all.
    const char* overlay;
    bool bonusPaid;
};

Grid jungleBonus(const BoardModel& b) {
    // The bonus test and the scatter test both pass: the mini game wins.
    return losing(b)
        .set(1, 2, b.bonusIndex)
        .set(2, 2, b.bonusIndex)
        .set(3, 2, b.bonusIndex)
        .set(1, 3, b.scatterIndex)
        .set(2, 3, b.scatterIndex)
        .set(3, 3, b.scatterIndex)
        .grid;
}

TEST_F(BoardSpinCycle, OverlayRankingOpensOnlyTheHighest) {
    const OverlayCase cases[] = {
        {"mega win", "canyon", 1, mega, "SceneBonusMegaWin", false},
        {"level-up over mega win", "canyon", 99.9, mega, "SceneBonusLevelClear", true},
        {"free-spin award (no score, so no level-up)", "canyon", 99.9, award, "SceneBonusFreeSpin", false},
        {"mini game over level-up and free spins", "jungle", 99.9, jungleBonus, "SceneMiniJungle", false},
        {"nothing", "deer", 1, [](const BoardModel& b) { return losing(b).grid; }, nullptr, false},
    };
    for (const OverlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record gives each case the same start. The score is written after it, since the
        // reset would wipe it out.
        context.player.reset(GameSettings::createDefault(runtime.wallSeconds()));
        editRecord(context, [&](GameSettings& s) { s.totalScore = c.score; });
        scenes.overlays.clear();
        Board& b = enter(c.id);
        const int levelBefore = b.driver().level();
        force(SpinKind::Paid, c.grid(b.driver().model()));
        const std::int64_t before = coins();
        tapSpin();
        // Longer than the latest settlement in the schedule above, Jungle's 8610 ms.
        runtime.advance(9000);
        if (c.overlay == nullptr) {
            EXPECT_TRUE(scenes.overlays.empty());
        } else {
            ASSERT_EQ(scenes.names(), std::vector<std::string>{c.overlay});
        }
        // The level-up bonus is credited only when its own overlay wins the ranking. On Jungle the
        // level rises as well, but the mini game takes the overlay and the coins show no bonus.
        const std::int64_t bonus = c.bonusPaid ? 10000 : 0;
        EXPECT_EQ(coins(), before - b.driver().totalBet() + b.driver().result().totalWin + bonus);
        if (c.bonusPaid) {
            EXPECT_EQ(scenes.overlays[0].options.params["levelUpBonus"], 10000);
        }
        if (c.id == "jungle") {
            EXPECT_EQ(b.driver().level(), levelBefore + 1)
                << "the level shown rises though its bonus is forfeit";
            EXPECT_EQ(scenes.overlays[0].options.params["miniGameMinBonus"], 1000);
            // The scene is told the board model's picks, the ones the recovery forecast counted.
            EXPECT_EQ(scenes.overlays[0].options.params["miniGameClick"], jungleBoard().miniGameClick);
            EXPECT_EQ(scenes.overlays[0].options.params["miniGameMaxMultiplier"],
                      jungleBoard().miniGameMaxMultiplier);
            EXPECT_FALSE(b.driver().freeSpins().isFreespin);
        }
        closeOverlay();
        playUntilIdle();
        board.reset();
    }
}

TEST_F(BoardSpinCycle, MegaWinOverlayHoldsTheReviewPromptUntilItCloses) {
    editRecord(context, [&](GameSettings& s) { s.totalScore = 250; });  // level 3
    // The tapped spin is counted as number 32, which is the number the review grant records below.
    editRecord(context, [&](GameSettings& s) { s.totalSpinTimes.Total = 31; });
    Board& b = enter("deer");
    force(SpinKind::Paid, mega(b.driver().model()));
    tapSpin();
    runtime.advance(3710 + 500);
    ASSERT_EQ(scenes.names(), std::vector<std::string>{"SceneBonusMegaWin"});
    EXPECT_EQ(audio.countPlays("assets/sound/megaWinSound.wav"), 1);
    EXPECT_EQ(context.gameSettings.lastReviewSpinNumber, 32) << "granted at the settlement";
    // The prompt is already granted, but its timer stands still under the overlay. Closing the
    // overlay lets it run on, and 10 ms later the alert is open.
    EXPECT_TRUE(runtime.isPaused(b.driver().waitingTimers().showReviewPageTimerId));
    EXPECT_TRUE(alerts.open.empty());
    closeOverlay();
    runtime.advance(10);
    ASSERT_EQ(alerts.open.size(), 1u);
    EXPECT_EQ(alerts.open.front().title, "LIKE THE GAME?");
}

}  // namespace

namespace {

// The board walks the chain's steps: its mini game waits in the overlay, which makes the picks, and the
// chain ends only once the overlay has gone.
TEST_F(BoardSpinCycle, TheChainWaitsAtTheMiniGameUntilItsOverlayGoes) {
    Board& b = enter("jungle");
    EXPECT_EQ(b.driver().nextStep(), ChainStep::generate);
    force(SpinKind::Paid, jungleBonus(b.driver().model()));
    tapSpin();
    EXPECT_EQ(b.driver().nextStep(), ChainStep::settle) << "the stop plays on the feature's timers";
    runtime.advance(9000);
    ASSERT_EQ(scenes.names(), std::vector<std::string>{"SceneMiniJungle"});
    EXPECT_EQ(b.driver().nextStep(), ChainStep::miniGame);
    runtime.advance(60'000);
    EXPECT_EQ(b.driver().nextStep(), ChainStep::miniGame) << "no time ends the mini game";
    closeOverlay();
    // Checked without advancing the clock: the closing of the overlay itself ends the chain, not a
    // timer.
    EXPECT_EQ(b.driver().nextStep(), ChainStep::done);
    playUntilIdle();
    // The grid also holds three scatters, yet no free spin follows: the one paid spin is all that
    // was played.
    EXPECT_EQ(spins, std::vector<SpinKind>{SpinKind::Paid});
}

}  // namespace
