#include <gtest/gtest.h>

#include "board/LoadedBoards.h"
#include "board/ScreenFixture.h"
#include "platform/Shapes.h"
#include "ui/UtilityImage.h"

// The slam stop by touch on a board's screen: a tap on the reels window ("Reels") or on Spin's place
// lands turning reels at once with quick spin on, and nothing else changes who hears a touch.

namespace {

struct SlamTargetsTest : ScreenTest {
    void setQuickSpin(bool on) {
        ctx.player.update([on](GameSettings& s) { s.quickSpin = on; });
    }
    nlohmann::json boardState() { return nlohmann::json::parse(ctx.stateFields->line())["board"]; }
    // The spin's reels have landed on the grid the spin drew.
    void expectLandedOnTheResult() {
        EXPECT_FALSE(screen().reels().isSpinning());
        const nlohmann::json state = boardState();
        EXPECT_EQ(state["grid"], state["resultGrid"]);
    }
};

// Each way to slam: the touch id tapped while the reels turn.
constexpr const char* kSlamTaps[] = {"Reels", "Spin"};

TEST_F(SlamTargetsTest, WithQuickSpinATapOnTheReelsOrOnSpinLandsThemAtTheNextFrame) {
    enter("canyon");
    setQuickSpin(true);
    for (const char* id : kSlamTaps) {
        SCOPED_TRACE(id);
        force(SpinKind::Paid, losing(model()).grid);
        tap("Spin");
        wait(100);
        ASSERT_TRUE(screen().reels().isSpinning());
        EXPECT_TRUE(boardState()["quickSpin"]);
        EXPECT_FALSE(boardState()["slammed"]);
        tap(id);
        EXPECT_TRUE(boardState()["slammed"]);
        wait(Runtime::kFrameMs);
        expectLandedOnTheResult();
        playUntilIdle();
    }
}

TEST_F(SlamTargetsTest, TheReelsTargetCoversEveryVisibleCellAndSpinsTargetLiesUnderSpin) {
    for (const std::string_view id : loadedBoardKeys()) {
        enter(id);
        const DisplayObject* reels = stage.findTouchable("Reels");
        ASSERT_NE(reels, nullptr);
        const BoardLayout& layout = screen().layout();
        for (int reel = 1; reel <= 5; ++reel)
            for (int cell = 2; cell <= layout.cellsPerReel(); ++cell)
                EXPECT_TRUE(reels->containsContentPoint(
                    UtilityImage::screenPosition(ctx, layout.cellCentre(reel, cell))))
                    << "reel " << reel << " cell " << cell;
        EXPECT_FALSE(reels->containsContentPoint(UtilityImage::screenPosition(ctx, layout.cellCentre(1, 1))))
            << "the hidden cell above the window is outside";
        const DisplayObject* spin = stage.findTouchable("Spin");
        EXPECT_TRUE(screen().slamTargets().underSpin->containsContentPoint(spin->contentPosition()));
        leave();
    }
}

TEST_F(SlamTargetsTest, WithoutQuickSpinATapOnTheTurningReelsDoesNothing) {
    enter("deer");
    force(SpinKind::Paid, losing(model()).grid);
    tap("Spin");
    wait(100);
    for (const char* id : kSlamTaps)
        tap(id);
    wait(500);
    EXPECT_TRUE(screen().reels().isSpinning());
    const nlohmann::json state = boardState();
    EXPECT_FALSE(state["quickSpin"]);
    EXPECT_FALSE(state["slammed"]);
}

TEST_F(SlamTargetsTest, TheTargetsTakeNoTouchFromTheButtonsAtRestOrInAutoSpin) {
    enter("jungle");
    setQuickSpin(true);
    for (int k = 0; k < 4; ++k)
        force(SpinKind::Paid, losing(model()).grid);
    DisplayObject* reels = stage.findTouchable("Reels");
    ASSERT_NE(reels, nullptr);
    EXPECT_FALSE(stage.input().press(1, reels->contentPosition())) << "at rest the touch goes on beneath";
    stage.input().release(1, reels->contentPosition());

    tap("Spin");  // at rest Spin hears the tap and spins
    EXPECT_TRUE(board().driver().pace().turning());
    playUntilIdle();

    // A held Spin becomes auto spin, not a slam; the marker then still ends it.
    DisplayObject* spin = stage.findTouchable("Spin");
    ASSERT_NE(spin, nullptr);
    stage.input().press(1, spin->contentPosition());
    wait(1100);
    ASSERT_TRUE(board().driver().timing().isAutospin);
    stage.input().release(1, spin->contentPosition());
    EXPECT_FALSE(board().driver().pace().slammed());
    if (!board().driver().pace().turning())
        wait(1000);  // the next auto spin
    ASSERT_TRUE(board().driver().pace().turning());
    tap("spinAuto");
    EXPECT_FALSE(board().driver().timing().isAutospin) << "the marker keeps its meaning";
    EXPECT_FALSE(board().driver().pace().slammed());
    tap("Reels");
    EXPECT_TRUE(board().driver().pace().slammed()) << "the reels may be slammed in that same spin";
}

TEST_F(SlamTargetsTest, AFingerHeldOnTheReelsPastTheAutoSpinTimeIsNoTap) {
    enter("canyon");
    setQuickSpin(true);
    force(SpinKind::Paid, losing(model()).grid);
    tap("Spin");
    const Point reels = stage.findTouchable("Reels")->contentPosition();
    EXPECT_TRUE(stage.input().press(1, reels));
    wait(1000 + Runtime::kFrameMs);
    ASSERT_TRUE(board().driver().pace().turning());
    stage.input().release(1, reels);
    EXPECT_FALSE(board().driver().pace().slammed());
}

}  // namespace

namespace {

// At quick spin's pace, slammed or not, each feature's show is over by the time the settlement shows
// the win: the grid on screen is the one the spin pays, and the Canyon runners have parked.
TEST_F(SlamTargetsTest, AtQuickPaceEachFeaturesShowIsOverBeforeTheSettlement) {
    for (const bool slam : {false, true}) {
        for (const std::string_view id : loadedBoardKeys()) {
            SCOPED_TRACE(std::string(boardOf(id).worldName) + (slam ? ", slammed" : ""));
            ctx.player.reset(
                GameSettings::createDefault(runtime.wallSeconds()));  // its first spin shows the feature
            enter(id);
            setQuickSpin(true);
            int settlements = 0;
            board().driver().setSettlementHook([&](const Settlement&) {
                ++settlements;
                const Grid shown = screen().reels().motion().visibleSymbols();
                const Grid& paid = board().driver().result().endingFrameIndex;
                for (int reel = 0; reel < 5; ++reel)
                    for (int row = 1; row < screen().layout().cellsPerReel(); ++row)
                        EXPECT_EQ(shown[reel][row - 1], paid[reel][row])
                            << "reel " << reel + 1 << " row " << row;
                const nlohmann::json feature = screen().feature().describe();
                if (feature.contains("runners"))
                    EXPECT_EQ(feature["runners"], 0);
            });
            tap("Spin");
            for (int frame = 0; frame < 3000 && settlements == 0; ++frame) {
                wait(Runtime::kFrameMs);
                if (slam && board().driver().pace().turning())
                    tap("Reels");
            }
            EXPECT_GT(settlements, 0);
            playUntilIdle();
            leave();
        }
    }
}

}  // namespace
