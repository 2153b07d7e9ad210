/*
 * Checks the timing of auto spin and how it is started, held up and stopped. Time moves only when
 * a test advances it, so the start of the reels, the settlement and the wait before the next spin
 * can be checked to the millisecond. On Canyon and Deer a losing spin settles 3710 ms after its
 * reels start and the next one follows 500 ms later. Many tests stop the clock inside that wait,
 * because stopping the run, opening the boost panel and covering the board each treat a waiting
 * spin differently.
 */
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "support/RecordEdit.h"

namespace {

// Adds a starting point shared by the tests that need a scheduled spin which has not begun.
struct AutoSpin : BoardTest {
    // Canyon on auto spin over losing spins, 100 ms past the first one's settlement: the next spin
    // is scheduled and waits.
    Board& autoSpinPastTheFirstSettlement() {
        Board& b = enter("canyon");
        for (int k = 0; k < 3; ++k)
            force(SpinKind::Paid, losing(b.driver().model()).grid);
        b.driver().SpinEvent(TouchPhase::Press);
        runtime.advance(1100);
        b.driver().SpinEvent(TouchPhase::Release);
        const double started = screen.times("startReels").at(0);
        // The first spin starts during the long press, so the step is worked out from its recorded
        // start and not from the release. The clock ends at start + 3810 ms, which uses 100 of the
        // 500 ms wait.
        runtime.advance(started + 3710 + 100 - runtime.msSinceStart());
        return b;
    }
};

TEST_F(AutoSpin, LongPressStartsAutoSpinWhileTheFingerIsDown) {
    Board& b = enter("deer");
    for (int k = 0; k < 3; ++k)
        force(SpinKind::Paid, losing(b.driver().model()).grid);
    b.driver().SpinEvent(TouchPhase::Press);
    runtime.advance(1000);
    EXPECT_EQ(screen.count("startReels"), 0) << "not before 1000 ms have passed";
    // The hold is noticed within the next 34 ms and not on the very millisecond it reaches 1000.
    runtime.advance(34);
    EXPECT_EQ(screen.count("startReels"), 1);
    EXPECT_TRUE(b.driver().timing().isAutospin);
    EXPECT_TRUE(screen.autoMarker);
    EXPECT_FALSE(screen.spinVisible);
    b.driver().SpinEvent(TouchPhase::Release);
    EXPECT_EQ(screen.count("startReels"), 1) << "the release starts no further spin";

    const double first = screen.times("startReels")[0];
    // 3710 ms to the settlement, 500 ms of waiting and 10 ms to spare. The exact distance between
    // the two starts is checked from the recorded times below.
    runtime.advance(3710 + 500 + 10);
    ASSERT_EQ(screen.count("startReels"), 2) << "the next spin one line time after the settlement";
    EXPECT_NEAR(screen.times("startReels")[1] - first, 3710 + 500, 0.01);
    EXPECT_FALSE(b.controls().responds(BoardButton::Menu)) << "buttons stay disabled during auto spin";
    EXPECT_EQ(context.gameSettings.totalSpinTimes.Total, 2);
}

TEST_F(AutoSpin, StoppedWhileASpinIsScheduledThatSpinStillRuns) {
    Board& b = autoSpinPastTheFirstSettlement();  // the next spin waits 400 ms more
    // A timer id other than 0 means the next spin is already scheduled. That is the state this
    // test needs before it touches the marker.
    ASSERT_NE(b.driver().waitingTimers().autospinTimerId, 0u);
    // Stopping clears the mode and brings the Spin button back into view, but it leaves the
    // scheduled spin alone. Spin must not respond yet, or a tap could start a second spin beside
    // the waiting one.
    b.driver().onAutoSpinMarker();
    EXPECT_FALSE(b.driver().timing().isAutospin);
    EXPECT_FALSE(screen.autoMarker);
    EXPECT_TRUE(screen.spinVisible);
    EXPECT_FALSE(b.controls().responds(BoardButton::Spin));
    // 500 ms covers the 400 ms still to wait. The further 3710 ms reach that spin's settlement,
    // and the last 10 seconds show that no third spin follows.
    runtime.advance(500);
    EXPECT_EQ(screen.count("startReels"), 2);
    runtime.advance(3710);
    EXPECT_TRUE(b.controls().responds(BoardButton::Spin)) << "its settlement brings the buttons back";
    runtime.advance(10000);
    EXPECT_EQ(screen.count("startReels"), 2);
}

TEST_F(AutoSpin, CancelledPressSpinsNothingAndARefusalEndsAutoSpin) {
    Board& b = enter("jungle");
    b.driver().SpinEvent(TouchPhase::Press);
    b.driver().SpinEvent(TouchPhase::Move);
    b.driver().SpinEvent(TouchPhase::Cancel);
    // Twice the hold time, so a press that outlived its cancel would have started auto spin by
    // now.
    runtime.advance(2000);
    EXPECT_EQ(screen.count("startReels"), 0);
    EXPECT_FALSE(b.driver().timing().isAutospin);

    editRecord(context,
               [&](GameSettings& s) { s.totalAmount = b.driver().totalBet() + 10; });  // one spin's worth
    force(SpinKind::Paid, losing(b.driver().model()).grid);
    b.driver().SpinEvent(TouchPhase::Press);
    runtime.advance(1100);
    b.driver().SpinEvent(TouchPhase::Release);
    // Long enough for the first spin to settle and for the wait after it to run out, which is when
    // the second bet is tried and refused.
    runtime.advance(4410 + 600);
    EXPECT_EQ(screen.count("startReels"), 1);
    ASSERT_EQ(alerts.titles, std::vector<std::string>{"Insufficient Coins"});
    EXPECT_FALSE(b.driver().timing().isAutospin);
    EXPECT_FALSE(screen.autoMarker);
    EXPECT_TRUE(screen.spinVisible);
    EXPECT_TRUE(b.controls().responds(BoardButton::Spin));
    // The refused bet takes nothing: the 10 coins beyond the single bet are still there.
    EXPECT_EQ(coins(), 10);
}

TEST_F(AutoSpin, GoesOnAfterAFreeSpinRun) {
    Board& b = enter("canyon");
    force(SpinKind::Paid, award(b.driver().model()));
    // Canyon awards 8 free spins, each queued as a loss. The second paid spin queued after them is
    // the one that proves auto spin went on.
    for (int k = 0; k < 8; ++k)
        force(SpinKind::Free, losing(b.driver().model()).grid);
    force(SpinKind::Paid, losing(b.driver().model()).grid);
    b.driver().SpinEvent(TouchPhase::Press);
    runtime.advance(1100);
    b.driver().SpinEvent(TouchPhase::Release);
    // Stops at the second paid spin or after 40 seconds of simulated time. Overlays met on the way
    // are closed, since an open one would hold the run.
    for (int k = 0; k < 400 && spinsOf(SpinKind::Paid) < 2; ++k) {
        runtime.advance(100);
        if (!scenes.shown.empty())
            closeOverlay();
    }
    EXPECT_EQ(spinsOf(SpinKind::Free), 8);
    EXPECT_EQ(spinsOf(SpinKind::Paid), 2);
    EXPECT_TRUE(b.driver().timing().isAutospin);
}

// After a free-spin run on auto spin the buttons come back while the next auto spin waits; a panel
// opened then leaves only Boost whatever else happens, and the next spin closes it rather than
// running under it.
TEST_F(AutoSpin, ThePanelOpenedWhileAnAutoSpinWaitsNeverStaysOverASpin) {
    for (const bool stopFirst : {false, true}) {
        SCOPED_TRACE(stopFirst ? "auto spin stopped under the panel" : "auto spin goes on");
        // The second pass plays on a new board, so the spins recorded and the grids left over from
        // the first pass must go, or the counts below would be off.
        spins.clear();
        forced.clear();
        Board& b = enter("canyon");
        force(SpinKind::Paid, award(b.driver().model()));
        for (int k = 0; k < 8; ++k)
            force(SpinKind::Free, losing(b.driver().model()).grid);
        for (int k = 0; k < 3; ++k)
            force(SpinKind::Paid, losing(b.driver().model()).grid);
        b.driver().SpinEvent(TouchPhase::Press);
        runtime.advance(1100);
        b.driver().SpinEvent(TouchPhase::Release);
        // The count of 8 is reached when the last free spin is taken, while the buttons are still
        // off. Waiting for Boost as well finds the gap before the next paid spin.
        for (int k = 0;
             k < 600 && !(spinsOf(SpinKind::Free) == 8 && b.controls().responds(BoardButton::Boost)); ++k) {
            runtime.advance(100);
            if (!scenes.shown.empty())
                closeOverlay();
        }
        ASSERT_TRUE(b.controls().responds(BoardButton::Boost)) << "the buttons are back after the run";
        ASSERT_TRUE(b.driver().timing().isAutospin);
        ASSERT_EQ(spinsOf(SpinKind::Paid), 1) << "the next auto spin waits";

        b.actions().onBoost();
        ASSERT_TRUE(b.controls().boostPanelVisible());
        b.driver().onAutoSpinMarker();
        EXPECT_TRUE(b.driver().timing().isAutospin) << "the marker does not respond under the panel";
        // Calls the driver directly, because the marker has just been shown not to respond under
        // the panel.
        if (stopFirst)
            b.driver().stopAutoSpin();
        // The logic and the screen are checked side by side for each main button, so a button that
        // looks enabled but does not respond, or the reverse, fails here.
        for (int i = 0; i < kMainButtonCount; ++i) {
            const auto button = static_cast<BoardButton>(i);
            EXPECT_EQ(b.controls().responds(button), button == BoardButton::Boost) << i;
            EXPECT_EQ(screen.isEnabled(button), button == BoardButton::Boost) << i;
        }
        // The waiting spin runs in both passes: stopping auto spin does not take back a spin
        // already scheduled.
        for (int k = 0; k < 100 && spinsOf(SpinKind::Paid) < 2; ++k)
            runtime.advance(100);
        ASSERT_EQ(spinsOf(SpinKind::Paid), 2) << "the waiting spin runs";
        EXPECT_FALSE(b.controls().boostPanelVisible()) << "the spin closed the panel";
        EXPECT_FALSE(screen.panel);
        EXPECT_FALSE(b.controls().responds(BoardButton::Boost)) << "nothing responds while the reels run";

        // Five seconds go past this spin's settlement. A stopped run is then at rest with Menu
        // responding, while a run that goes on is already in its next spin.
        runtime.advance(5000);
        EXPECT_EQ(b.driver().timing().isAutospin, !stopFirst);
        EXPECT_EQ(b.controls().responds(BoardButton::Menu), stopFirst) << "idle again only once stopped";
        // The board has to go before the next pass enters a new one.
        board.reset();
    }
}

}  // namespace

TEST_F(AutoSpin, AnyOverlayOverTheBoardHoldsTheNextSpinUntilItGoes) {
    Board& b = autoSpinPastTheFirstSettlement();  // the next spin waits 400 ms more
    b.onCovered();  // an overlay the board did not open itself (a shop, the options)
    runtime.advance(5000);
    EXPECT_EQ(screen.count("startReels"), 1) << "held while covered";
    const double asked = runtime.msSinceStart() - 20;  // the overlay was asked to go earlier in the frame
    // The remaining wait is counted from the time handed in and not from this call. The spin
    // therefore starts 380 ms from now, and advancing by 400 ms is enough to see it.
    b.onUncovered(asked);
    runtime.advance(400);
    ASSERT_EQ(screen.count("startReels"), 2);
    EXPECT_NEAR(screen.times("startReels")[1], asked + 400, 0.01) << "the wait it had left, from then";
    b.driver().onAutoSpinMarker();
}
