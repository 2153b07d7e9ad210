#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "support/RecordEdit.h"

namespace {

using AutoSpin = BoardTest;

TEST_F(AutoSpin, LongPressStartsAutoSpinWhileTheFingerIsDown) {
    BoardController& b = enter(BoardId::Deer);
    for (int k = 0; k < 3; ++k)
        force(SpinKind::Paid, losing(b.model()).grid);
    b.SpinEvent(TouchPhase::Press);
    runtime.advance(1000);
    EXPECT_EQ(screen.count("startReels"), 0) << "not before 1000 ms have passed";
    runtime.advance(34);
    EXPECT_EQ(screen.count("startReels"), 1);
    EXPECT_TRUE(b.timing().isAutospin);
    EXPECT_TRUE(screen.autoMarker);
    EXPECT_FALSE(screen.spinVisible);
    b.SpinEvent(TouchPhase::Release);
    EXPECT_EQ(screen.count("startReels"), 1) << "the release starts no further spin";

    const double first = screen.times("startReels")[0];
    runtime.advance(3710 + 500 + 10);
    ASSERT_EQ(screen.count("startReels"), 2) << "the next spin one line time after the settlement";
    EXPECT_NEAR(screen.times("startReels")[1] - first, 3710 + 500, 0.01);
    EXPECT_FALSE(b.responds(BoardButton::Menu)) << "buttons stay disabled during auto spin";
    EXPECT_EQ(context.gameSettings.totalSpinTimes.Total, 2);
}

TEST_F(AutoSpin, StoppedWhileASpinIsScheduledThatSpinStillRuns) {
    BoardController& b = enter(BoardId::Canyon);
    for (int k = 0; k < 3; ++k)
        force(SpinKind::Paid, losing(b.model()).grid);
    b.SpinEvent(TouchPhase::Press);
    runtime.advance(1100);
    b.SpinEvent(TouchPhase::Release);
    const double started = screen.times("startReels").at(0);
    runtime.advance(started + 3710 + 100 - runtime.msSinceStart());  // settled; the next spin waits 500 ms
    ASSERT_NE(context.sharedTimers.autospinTimerId, 0u);
    b.onAutoSpinMarker();
    EXPECT_FALSE(b.timing().isAutospin);
    EXPECT_FALSE(screen.autoMarker);
    EXPECT_TRUE(screen.spinVisible);
    EXPECT_FALSE(b.responds(BoardButton::Spin));
    runtime.advance(500);
    EXPECT_EQ(screen.count("startReels"), 2);
    runtime.advance(3710);
    EXPECT_TRUE(b.responds(BoardButton::Spin)) << "its settlement brings the buttons back";
    runtime.advance(10000);
    EXPECT_EQ(screen.count("startReels"), 2);
}

TEST_F(AutoSpin, CancelledPressSpinsNothingAndARefusalEndsAutoSpin) {
    BoardController& b = enter(BoardId::Jungle);
    b.SpinEvent(TouchPhase::Press);
    b.SpinEvent(TouchPhase::Move);
    b.SpinEvent(TouchPhase::Cancel);
    runtime.advance(2000);
    EXPECT_EQ(screen.count("startReels"), 0);
    EXPECT_FALSE(b.timing().isAutospin);

    editRecord(context, [&](GameSettings& s) { s.totalAmount = b.totalBet() + 10; });  // one spin's worth
    force(SpinKind::Paid, losing(b.model()).grid);
    b.SpinEvent(TouchPhase::Press);
    runtime.advance(1100);
    b.SpinEvent(TouchPhase::Release);
    runtime.advance(4410 + 600);
    EXPECT_EQ(screen.count("startReels"), 1);
    ASSERT_EQ(alerts.titles, std::vector<std::string>{"Insufficient Coins"});
    EXPECT_FALSE(b.timing().isAutospin);
    EXPECT_FALSE(screen.autoMarker);
    EXPECT_TRUE(screen.spinVisible);
    EXPECT_TRUE(b.responds(BoardButton::Spin));
    EXPECT_EQ(coins(), 10);
}

TEST_F(AutoSpin, GoesOnAfterAFreeSpinRun) {
    BoardController& b = enter(BoardId::Canyon);
    force(SpinKind::Paid, award(b.model()));
    for (int k = 0; k < 8; ++k)
        force(SpinKind::Free, losing(b.model()).grid);
    force(SpinKind::Paid, losing(b.model()).grid);
    b.SpinEvent(TouchPhase::Press);
    runtime.advance(1100);
    b.SpinEvent(TouchPhase::Release);
    for (int k = 0; k < 400 && spinsOf(SpinKind::Paid) < 2; ++k) {
        runtime.advance(100);
        if (!scenes.shown.empty())
            closeOverlay();
    }
    EXPECT_EQ(spinsOf(SpinKind::Free), 8);
    EXPECT_EQ(spinsOf(SpinKind::Paid), 2);
    EXPECT_TRUE(b.timing().isAutospin);
}

}  // namespace
