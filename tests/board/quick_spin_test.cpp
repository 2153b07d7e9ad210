#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardData.h"
#include "board/BoardFixture.h"
#include "board/LoadedBoards.h"

// Quick spin on the virtual clock: the reels land in about a third of the design's time, the
// features' steps keep their order, a slam lands turning reels at once without changing what the
// spin pays, and a held Spin is still auto spin.

namespace {

using QuickSpin = BoardTest;

void setQuickSpin(GameContext& context, bool on) {
    context.player.update([on](GameSettings& s) { s.quickSpin = on; });
}

// The frame on which reel r (0-based) parks: its start delay, its travels and the two settling frames.
int parkingFrame(const SpinTiming& timing, std::size_t r) {
    return timing.spinStartDelay[r] + timing.oneCircleTravelFrame * timing.totalCircleNumber[r] + 2;
}

TEST(QuickSpinTiming, EveryBoardsReelsLandInAboutAThirdOfTheTimeLeftToRightAfterOneTravelAtLeast) {
    for (const std::string_view id : loadedBoardKeys()) {
        SCOPED_TRACE(boardOf(id).worldName);
        const SpinTiming& design = boardData(boardOf(id)).timing;
        const SpinTiming quick = quickSpinTiming(design);
        const double share = quick.totalSpinTime() / design.totalSpinTime();
        EXPECT_GT(share, 0.28);
        EXPECT_LT(share, 0.38);
        EXPECT_EQ(quick.framePerSecond, design.framePerSecond);
        EXPECT_EQ(quick.autospinTime, design.autospinTime);
        for (std::size_t r = 0; r < 5; ++r) {
            EXPECT_GE(quick.totalCircleNumber[r], 1) << "reel " << r + 1 << " travels at least once";
            if (r > 0)
                EXPECT_GT(parkingFrame(quick, r), parkingFrame(quick, r - 1))
                    << "reel " << r + 1 << " lands later";
        }
    }
}

TEST_F(QuickSpin, TheChoiceIsReadAsEachSpinStartsAndTheReelsLandAtItsPace) {
    Board& b = enter("jungle");
    const SpinTiming& design = b.driver().data().timing;
    for (int k = 0; k < 3; ++k)
        force(SpinKind::Paid, losing(b.driver().model()).grid);

    tapSpin();
    setQuickSpin(context, true);  // turned on while this spin runs: it keeps the design's pace
    playUntilIdle();
    tapSpin();
    playUntilIdle();
    setQuickSpin(context, false);
    tapSpin();
    playUntilIdle();

    const std::vector<double> starts = screen.times("startReels"), stops = screen.times("stopReels");
    ASSERT_EQ(starts.size(), 3u);
    ASSERT_EQ(stops.size(), 3u);
    EXPECT_DOUBLE_EQ(stops[0] - starts[0], design.totalSpinTime());
    EXPECT_DOUBLE_EQ(stops[1] - starts[1], quickSpinTiming(design).totalSpinTime());
    EXPECT_DOUBLE_EQ(stops[2] - starts[2], design.totalSpinTime());
}

TEST_F(QuickSpin, ASlamLandsTheReelsAtOnceAndTheSettlementKeepsItsDistance) {
    Board& b = enter("canyon");
    setQuickSpin(context, true);
    for (int k = 0; k < 2; ++k)
        force(SpinKind::Paid, smallWin(b.driver().model()));
    std::vector<double> settledAt;
    b.driver().setSettlementHook([&](const Settlement&) { settledAt.push_back(runtime.msSinceStart()); });

    tapSpin();
    const double total = b.driver().state().totalSpinTime;
    runtime.advance(200);
    ASSERT_TRUE(b.driver().pace().turning());
    b.driver().slamStop();
    EXPECT_TRUE(b.driver().pace().slammed());
    runtime.advance(1);
    ASSERT_EQ(screen.count("stopReels"), 1) << "the reels land at the next frame";
    EXPECT_DOUBLE_EQ(screen.times("stopReels")[0], 200);
    b.driver().slamStop();  // landed: nothing left to bring forward
    runtime.advance(0.05 * total + 1);
    ASSERT_EQ(settledAt.size(), 1u);
    EXPECT_DOUBLE_EQ(settledAt[0], 200 + 0.05 * total);
    const std::int64_t afterSlam = b.driver().state().lastWin;
    EXPECT_GT(afterSlam, 0);
    playUntilIdle();

    tapSpin();  // the next spin is not slammed until it is tapped
    EXPECT_FALSE(b.driver().pace().slammed());
    playUntilIdle();
    EXPECT_EQ(b.driver().state().lastWin, afterSlam) << "the same grid pays the same, slammed or not";
    EXPECT_DOUBLE_EQ(screen.times("stopReels")[1] - screen.times("startReels")[1], total);
}

TEST_F(QuickSpin, WithoutQuickSpinATapOnTheTurningReelsDoesNothing) {
    Board& b = enter("deer");
    force(SpinKind::Paid, losing(b.driver().model()).grid);
    tapSpin();
    runtime.advance(200);
    b.driver().slamStop();
    EXPECT_FALSE(b.driver().pace().slammed());
    playUntilIdle();
    ASSERT_EQ(screen.count("stopReels"), 1);
    EXPECT_DOUBLE_EQ(screen.times("stopReels")[0] - screen.times("startReels")[0],
                     b.driver().data().timing.totalSpinTime());
}

TEST_F(QuickSpin, AHeldSpinStillStartsAutoSpinAndItsSpinsComeSooner) {
    Board& b = enter("deer");
    setQuickSpin(context, true);
    for (int k = 0; k < 3; ++k)
        force(SpinKind::Paid, losing(b.driver().model()).grid);
    b.driver().SpinEvent(TouchPhase::Press);
    runtime.advance(1034);
    ASSERT_TRUE(b.driver().timing().isAutospin);
    b.driver().SpinEvent(TouchPhase::Release);
    EXPECT_FALSE(b.driver().pace().slammed()) << "the hold is no slam";
    b.driver().slamStop();  // auto spin may be slammed too
    EXPECT_TRUE(b.driver().pace().slammed());
    runtime.advance(1);
    const double landed = screen.times("stopReels").at(0);
    const double settle = 0.05 * b.driver().state().totalSpinTime;
    runtime.advance(settle + 500.0 / 3 + 1);
    ASSERT_EQ(screen.count("startReels"), 2) << "the next spin one quick line time after the settlement";
    EXPECT_NEAR(screen.times("startReels")[1] - landed, settle + 500.0 / 3, 1e-6);
    EXPECT_TRUE(b.driver().timing().isAutospin);
}

// One whole chain of a fresh player's first paid spin (it shows the board's feature), every overlay
// closed as it opens: the presentation's calls in order, the time it took and the record it left.
struct Chain {
    std::vector<std::string> calls;
    double ms = 0;
    GameSettings record;
};

Chain playFirstSpin(std::string_view id, bool quick, bool slam) {
    Runtime runtime{Runtime::Options::virtualClock(1'800'000'000)};
    GameContext context{runtime, UtilityLoadsave("/dev/null/quick"), 11};
    GameSettings fresh = GameSettings::createDefault(runtime.wallSeconds());
    fresh.quickSpin = quick;
    context.player.reset(fresh);
    FakeScenes scenes;
    context.scenes = &scenes;
    RecordingPresentation screen{runtime};
    Board board(context, boardOf(id), screen);
    board.onCreate();
    board.onShow();
    board.driver().SpinEvent(TouchPhase::Press);
    board.driver().SpinEvent(TouchPhase::Release);
    for (int frame = 0; frame < 100'000; ++frame) {
        runtime.advance(10);
        if (slam && board.driver().pace().turning())
            board.driver().slamStop();
        if (!scenes.shown.empty()) {
            scenes.shown.clear();
            board.onUncovered();
        }
        if (board.controls().responds(BoardButton::Spin) && runtime.pendingTimerCount() == 0)
            break;
    }
    Chain chain;
    for (const RecordingPresentation::Call& call : screen.calls)
        chain.calls.push_back(call.name);
    chain.ms = runtime.msSinceStart();
    chain.record = context.gameSettings;
    chain.record.quickSpin = false;
    return chain;
}

// Each board's feature step that the first spin must show.
struct FeatureStep {
    std::string_view board;
    const char* call;
};
constexpr FeatureStep kFeatureSteps[] = {
    {"canyon", "runSweep"},
    {"deer", "showCovers"},
    {"jungle", "showExpandingWild"},
};

TEST(QuickSpinFeatures, EachFeatureShowsEveryStepInOrderSoonerAndPaysTheSame) {
    for (const auto& [id, step] : kFeatureSteps) {
        SCOPED_TRACE(boardOf(id).worldName);
        const Chain design = playFirstSpin(id, false, false);
        ASSERT_NE(std::find(design.calls.begin(), design.calls.end(), step), design.calls.end());
        const Chain quick = playFirstSpin(id, true, false);
        const Chain slammed = playFirstSpin(id, true, true);
        EXPECT_EQ(quick.calls, design.calls);
        EXPECT_EQ(slammed.calls, design.calls);
        EXPECT_EQ(quick.record.toJson(), design.record.toJson());
        EXPECT_EQ(slammed.record.toJson(), design.record.toJson());
        EXPECT_LT(quick.ms, 0.5 * design.ms);
        EXPECT_LT(slammed.ms, quick.ms);
    }
}

// Coins won count up in 150 ms at quick spin's pace, each step off what the spin still owes: paid
// whole, and the record as it is without quick spin.
TEST_F(QuickSpin, AWinCountsUpWithinAQuickCountUpAndIsPaidWhole) {
    Board& b = enter("canyon");
    setQuickSpin(context, true);
    force(SpinKind::Paid, smallWin(b.driver().model()));
    const std::int64_t before = coins();
    std::int64_t credit = 0;
    double settledAt = 0;
    b.driver().setSettlementHook([&](const Settlement& s) {
        credit = s.credit;
        settledAt = runtime.msSinceStart();
    });
    tapSpin();
    const double stake = static_cast<double>(before - coins());
    while (settledAt == 0)
        runtime.advance(10);
    ASSERT_GE(credit, 10) << "every step pays something";
    ASSERT_TRUE(context.gameSettings.unsettledSpin.has_value());
    const std::size_t savesBefore = saves.size();
    runtime.advance(settledAt + 140 - runtime.msSinceStart());
    EXPECT_LT(coins(), before - static_cast<std::int64_t>(stake) + credit) << "still counting at 140 ms";
    runtime.advance(11);
    EXPECT_EQ(coins(), before - static_cast<std::int64_t>(stake) + credit) << "all paid by 150 ms";
    EXPECT_EQ(saves.size(), savesBefore) << "no save per step";
}

}  // namespace

// A tap on Spin just after the reels land (the player meant to stop them, or did with a slam) is a
// stop: it buys no spin. A tap past the grace is a new spin, at either pace.
struct StopTap {
    double msAfterLanding;
    bool quick;
    bool slam;
    bool spins;
};
constexpr StopTap kStopTaps[] = {
    {50, false, false, false}, {150, false, false, false}, {290, false, false, false},
    {310, false, false, true}, {600, false, false, true},  {50, true, false, false},
    {150, true, false, false}, {290, true, false, false},  {310, true, false, true},
    {600, true, false, true},  {150, true, true, false},   {290, true, true, false},
    {310, true, true, true},
};

TEST_F(QuickSpin, ATapJustAfterTheReelsLandIsAStopAndALaterOneSpins) {
    for (const StopTap& tap : kStopTaps) {
        SCOPED_TRACE(std::to_string(tap.msAfterLanding) + " ms, quick " + std::to_string(tap.quick) +
                     ", slam " + std::to_string(tap.slam));
        screen.calls.clear();
        forced.clear();
        Board& b = enter("canyon");
        setQuickSpin(context, tap.quick);
        for (int k = 0; k < 3; ++k)
            force(SpinKind::Paid, losing(b.driver().model()).grid);
        tapSpin();
        runtime.advance(200);
        if (tap.slam)
            b.driver().slamStop();
        while (screen.count("stopReels") == 0)
            runtime.advance(1);
        const double landed = screen.times("stopReels").at(0);
        runtime.advance(landed + tap.msAfterLanding - runtime.msSinceStart());
        tapSpin();
        runtime.advance(1);
        EXPECT_EQ(screen.count("startReels"), tap.spins ? 2 : 1);
        if (!tap.spins) {
            runtime.advance(600);
            tapSpin();  // a deliberate tap later spins
            runtime.advance(1);
            EXPECT_EQ(screen.count("startReels"), 2);
        }
        board.reset();
    }
}

TEST_F(QuickSpin, APressHeldFromJustAfterTheLandingIsStillAutoSpin) {
    Board& b = enter("deer");
    setQuickSpin(context, true);
    for (int k = 0; k < 3; ++k)
        force(SpinKind::Paid, losing(b.driver().model()).grid);
    tapSpin();
    while (screen.count("stopReels") == 0)
        runtime.advance(1);
    runtime.advance(100);
    b.driver().SpinEvent(TouchPhase::Press);
    runtime.advance(1100);
    EXPECT_TRUE(b.driver().timing().isAutospin);
    EXPECT_EQ(screen.count("startReels"), 2);
    b.driver().SpinEvent(TouchPhase::Release);
    b.driver().onAutoSpinMarker();
}
