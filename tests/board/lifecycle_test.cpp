/*
 * Drives one whole board at a time on a virtual clock and checks what loading and showing set up
 * and what remains once it is hidden. The tests queue grids by spin kind with force(), move time
 * with runtime.advance() and call onHide() themselves. Recorded screen calls, timer counts and the
 * balance then show whether a hidden board still acts. The context outlives each board, so coins
 * and settings carry over while the boost must not.
 */
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "support/RecordEdit.h"

namespace {

using Lifecycle = BoardTest;

TEST_F(Lifecycle, LoadingClearsTheSharedHandlesAndShowingPlaysTheOpeningSound) {
    const Board& b = enter("jungle");
    EXPECT_EQ(b.driver().waitingTimers().autospinTimerId, 0u);
    EXPECT_EQ(b.driver().waitingTimers().freespinTimerId, 0u);
    EXPECT_EQ(b.driver().waitingTimers().showReviewPageTimerId, 0u);
    EXPECT_NE(std::find(audio.loaded.begin(), audio.loaded.end(), "assets/sound/wildSoundJungle.wav"),
              audio.loaded.end());
    ASSERT_EQ(audio.plays.size(), 1u);
    EXPECT_EQ(audio.plays[0].file, "assets/sound/openSoundJungle.wav");
    EXPECT_EQ(audio.plays[0].channel, 2);
    EXPECT_EQ(screen.level, 1);

    // The context keeps the sound setting from board to board; clearing the recorded plays keeps
    // the jungle board's opening sound out of the last check.
    board.reset();
    audio.plays.clear();
    editRecord(context, [&](GameSettings& s) { s.soundOn = false; });
    enter("canyon");
    tapSpin();
    runtime.advance(6000);
    EXPECT_TRUE(audio.plays.empty()) << "sound off: nothing plays";
}

// The one window in which Menu responds while a spin is pending: free spins have just ended during
// auto spin. Leaving then starts no spin, acts on no screen, and loses no coins already won.
TEST_F(Lifecycle, LeavingWhileTheNextAutoSpinWaits) {
    Board& b = enter("canyon");
    force(SpinKind::Paid, award(b.driver().model()));
    for (int k = 0; k < 7; ++k)
        force(SpinKind::Free, losing(b.driver().model()).grid);
    force(SpinKind::Free, smallWin(b.driver().model()));
    b.driver().SpinEvent(TouchPhase::Press);
    // A press held for 1100 ms turns into auto spin, and the release after it does not end it.
    runtime.advance(1100);
    b.driver().SpinEvent(TouchPhase::Release);
    // Steps of 10 ms give the run up to 100 s, and the loop stops with the total-win overlay still
    // open.
    for (int k = 0; k < 10000 && scenes.shown != "SceneBonusFreeSpinTotalWin"; ++k) {
        runtime.advance(10);
        if (scenes.shown == "SceneBonusFreeSpin")
            closeOverlay();
    }
    ASSERT_EQ(scenes.shown, "SceneBonusFreeSpinTotalWin");
    closeOverlay();
    ASSERT_TRUE(runtime.isPending(b.driver().waitingTimers().autospinTimerId));
    ASSERT_TRUE(b.controls().responds(BoardButton::Menu));
    // The starting balance, less the one paid bet of 5000, plus the 1200 won: 296200.
    const std::int64_t expected = 300000 - 5000 + 1200;
    EXPECT_LT(coins(), expected) << "the last win is still counting up";

    b.actions().onMenu();
    ASSERT_EQ(scenes.gotos, std::vector<std::string>{"SceneMenu"});
    b.onHide();
    const double hiddenAt = runtime.msSinceStart();
    EXPECT_EQ(b.driver().pendingTimerCount(), 0);
    EXPECT_EQ(b.driver().waitingTimers().autospinTimerId, 0u);
    EXPECT_GE(audio.stopAllCount, 1);
    EXPECT_EQ(screen.count("stopLineCycle"), 1);
    // Thirty seconds outlast the waiting auto spin: the balance must stand at 296200 with no
    // further screen call and no second paid spin.
    runtime.advance(30000);
    EXPECT_EQ(screen.callsAfter(hiddenAt), 0);
    EXPECT_EQ(spinsOf(SpinKind::Paid), 1);
    EXPECT_EQ(coins(), expected);
    EXPECT_EQ(runtime.pendingTimerCount(), 0u);
}

TEST_F(Lifecycle, LeavingInTheJungleWildHideWindowOrMidSpin) {
    struct Case {
        const char* name;
        double leaveAt;
    };
    for (const Case c : {Case{"wild hide pending", 8610 + 500}, Case{"reels running", 2000},
                         Case{"expanding wild showing", 6000}}) {
        SCOPED_TRACE(c.name);
        Board& b = enter("jungle");
        const BoardModel& m = b.driver().model();
        force(SpinKind::Paid, losing(m).column(1, m.scatterIndex).set(3, 3, m.wildIndex).grid);
        const double start = runtime.msSinceStart();
        tapSpin();
        runtime.advance(c.leaveAt);
        b.onHide();
        const double hiddenAt = runtime.msSinceStart();
        // Leaving at 2000 ms is followed up to 12000 ms, past the 9110 ms of the latest case, so a
        // timer left behind would show itself.
        runtime.advance(10000);
        EXPECT_EQ(screen.callsAfter(hiddenAt), 0);
        EXPECT_EQ(runtime.pendingTimerCount(), 0u);
        // Direct calls on the hidden board's driver must be ignored too: no screen call and no
        // second paid spin.
        b.driver().startSpin();
        b.driver().settleSpin();
        EXPECT_EQ(screen.callsAfter(hiddenAt), 0) << "a board that is gone does nothing";
        EXPECT_EQ(spinsOf(SpinKind::Paid), 1);
        EXPECT_GT(hiddenAt, start);
        board.reset();
        spins.clear();
    }
}

TEST_F(Lifecycle, ReturningFindsNoBoostAndAnAlertAnsweredLateDoesNothing) {
    editRecord(context, [&](GameSettings& s) { s.startTime = runtime.wallSeconds(); });  // free coins not due
    Board& first = enter("deer");
    first.actions().onBoost();
    first.actions().onBoostSwitch(3);
    ASSERT_EQ(first.controls().useBoostNumber(), 3);
    first.actions().onBoost();
    first.actions().onFreeCoins();
    ASSERT_EQ(alerts.open.size(), 1u);
    first.onHide();
    alerts.answer(2);  // "Use Gems", after the board has gone
    EXPECT_EQ(context.gameSettings.totalGem, 10);
    runtime.advance(500);
    EXPECT_EQ(coins(), 300000);
    board.reset();

    // The boost belongs to the board and not to the context, so a new board on the same context
    // starts at 1 again.
    Board& again = enter("deer");
    EXPECT_EQ(again.controls().useBoostNumber(), 1);
    EXPECT_FALSE(again.controls().boostPanelVisible());
    EXPECT_EQ(again.driver().state().lastWin, 0);
    EXPECT_FALSE(again.driver().freeSpins().isFreespin);
    EXPECT_FALSE(again.driver().timing().isAutospin);
    EXPECT_TRUE(again.controls().responds(BoardButton::Spin));
}

}  // namespace
