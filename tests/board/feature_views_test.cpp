#include <gtest/gtest.h>

#include <algorithm>

#include "board/CanyonSweepView.h"
#include "board/DeerSuperSpinView.h"
#include "board/JungleWildView.h"
#include "board/ScreenFixture.h"
#include "platform/Image.h"
#include "platform/Shapes.h"
#include "platform/Sprite.h"
#include "support/RecordEdit.h"

namespace {

// Runs the clock to at ms after t0.
void at(Runtime& runtime, double t0, double ms) {
    runtime.advance(t0 + ms - runtime.msSinceStart());
}

}  // namespace

// Two rows of super symbols on reel 1: the super image, then two runners at once, each spreading its
// own row; the cells turn as the runner passes and the payout sees the swept grid.
TEST_F(ScreenTest, CanyonShowsTheSuperImageThenRunnersSweepTheirRows) {
    enter("canyon");
    const auto& view = dynamic_cast<const CanyonSweepView&>(screen().feature());
    Grid grid = losing(model()).set(1, 2, 1).set(1, 4, 1).grid;  // super on rows 1 and 3
    force(SpinKind::Paid, grid);
    tap("Spin");
    const double t0 = runtime.msSinceStart();
    const double landed = board().driver().state().totalSpinTime;
    const double backX = screen().background()->x;

    at(runtime, t0, landed - 10);
    EXPECT_EQ(view.superImage()->alpha, 0);
    at(runtime, t0, landed + 200);
    EXPECT_GT(view.superImage()->alpha, 0.3);
    EXPECT_LT(view.superImage()->alpha, 0.7);
    EXPECT_LT(view.superImage()->xScale, 0.75 * 84 / 170);
    EXPECT_GT(view.superImage()->xScale, 0.75 * 84 / 170 / 2);
    EXPECT_EQ(audio.countPlays("assets/sound/superSpinBackSoundCanyon.wav"), 1);
    EXPECT_EQ(audio.plays.back().channel, 2);
    at(runtime, t0, landed + 790);
    EXPECT_EQ(view.superImage()->alpha, 1);
    EXPECT_NEAR(view.superImage()->xScale, 0.75 * 84 / 170, 1e-9);
    EXPECT_EQ(view.runners()[1]->alpha, 0);

    at(runtime, t0, landed + 810);
    EXPECT_EQ(view.superImage()->alpha, 0);
    EXPECT_EQ(screen().background()->x, backX) << "the shake has ended where it began";
    EXPECT_EQ(audio.countPlays("assets/sound/superSpinBackSoundCanyon.wav"), 2);
    const std::vector<SweepRow> rows = board().driver().result().sweepRows;
    std::vector<CellRef> changed = board().driver().result().changedCells;
    std::stable_sort(changed.begin(), changed.end(), [](CellRef a, CellRef b) { return a.reel < b.reel; });
    ASSERT_EQ(rows.size(), 2u);
    for (int c = 1; c <= 5; ++c) {
        const bool runs = c == 2 || c == 4;
        EXPECT_EQ(view.runners()[static_cast<std::size_t>(c - 1)]->alpha, runs ? 1 : 0) << "cell " << c;
        EXPECT_EQ(view.backImages()[static_cast<std::size_t>(c - 1)]->alpha, runs ? 1 : 0);
    }
    EXPECT_TRUE(view.runners()[1]->isPlaying());

    // Each changed cell turns at 1200 x (reel + 1) / 7 ms into the sweep.
    const double sweep = landed + 800;
    for (std::size_t i = 0; i < changed.size(); ++i) {
        const CellRef cell = changed[i];
        const double turn = 1200.0 * (cell.reel + 1) / 7;
        if (i == 0 || changed[i - 1].reel != cell.reel) {
            at(runtime, t0, sweep + turn - 20);
            EXPECT_NE(screen().reels().motion().symbol(cell.reel, cell.cell), 1) << "not before the runner";
        }
        at(runtime, t0, sweep + turn + 20);
        EXPECT_EQ(screen().reels().motion().symbol(cell.reel, cell.cell), 1) << "reel " << +cell.reel;
        EXPECT_EQ(screen().reels().cell(cell.reel, cell.cell)->sheetFrame(), 1);
    }
    at(runtime, t0, sweep + 600);
    EXPECT_GT(view.runners()[1]->x, view.runners()[0]->x) << "the runner crosses towards the right";

    at(runtime, t0, sweep + 1270);
    for (const Sprite* runner : view.runners()) {
        EXPECT_EQ(runner->alpha, 0);
        EXPECT_FALSE(runner->isPlaying());
        EXPECT_NEAR(runner->x, 0, 1e-9) << "back at the left edge";
    }
    at(runtime, t0, sweep + 1320 + 20);
    EXPECT_EQ(board().driver().result().symbolAt(2, 2), 1) << "the payout saw the swept grid";
    EXPECT_TRUE(board().controls().responds(BoardButton::Spin));
}

// The fire column: the tint for the three spins, the effect at 666.7 ms and at each intermediate
// settlement, covers on the held cells, which stay still while the others spin, and the fire stack
// until the next spin that is not a re-spin.
TEST_F(ScreenTest, DeerShowsTheSuperSpinThroughItsHeldReSpins) {
    enter("deer");
    const auto& view = dynamic_cast<const DeerSuperSpinView&>(screen().feature());
    const BoardModel& m = model();
    const Grid fire = losing(m).column(1, m.fireIndex).grid;
    force(SpinKind::Paid, fire);
    force(SpinKind::Respin, GridBuilder(m, {1, 7, 6, 5, 4}).column(1, 1).set(3, 3, m.wildIndex).grid);
    force(SpinKind::Respin, GridBuilder(m, {1, 1, 3, 3, 3}).set(3, 3, m.wildIndex).grid);
    tap("Spin");
    const double t0 = runtime.msSinceStart();
    EXPECT_FALSE(view.tint()->isVisible);

    at(runtime, t0, 676);
    EXPECT_TRUE(view.tint()->isVisible);
    EXPECT_EQ(view.superSpinSprite()->alpha, 1);
    EXPECT_TRUE(view.superSpinSprite()->isPlaying());
    EXPECT_EQ(view.fireStack()->alpha, 1);
    at(runtime, t0, 666.7 + 1210);
    EXPECT_EQ(view.superSpinSprite()->alpha, 0);

    // The first settlement covers every fire and wild cell and schedules re-spin 1.
    at(runtime, t0, 3710 + 20);
    for (int c = 2; c <= 4; ++c)
        EXPECT_EQ(view.cover(CoverKind::Fire, 1, c)->alpha, 1) << "cell " << c;
    EXPECT_EQ(view.cover(CoverKind::Fire, 1, 1)->alpha, 0) << "the hidden cell held no fire";
    EXPECT_EQ(view.cover(CoverKind::Fire, 2, 2)->alpha, 0);
    EXPECT_EQ(view.superSpinSprite()->alpha, 1) << "the effect again";

    // Re-spin 1: held cells stay, the others spin behind them.
    at(runtime, t0, 3710 + 1200 + 500);
    EXPECT_TRUE(screen().reels().isSpinning());
    const double restY = screen().reels().cell(1, 2)->y;
    at(runtime, t0, 3710 + 1200 + 900);
    EXPECT_EQ(screen().reels().cell(1, 2)->y, restY);
    EXPECT_EQ(screen().reels().motion().symbol(1, 2), m.fireIndex);
    EXPECT_TRUE(view.tint()->isVisible);

    // Its settlement covers the wild it brought too.
    at(runtime, t0, 3710 + 1200 + 3710 + 20);
    EXPECT_EQ(view.cover(CoverKind::Wild, 3, 3)->alpha, 1);

    // The final settlement takes the covers and the tint away; the fire stack stays.
    at(runtime, t0, 3 * 3710 + 2 * 1200 + 20);
    EXPECT_FALSE(board().driver().cycle().state().isSuperSpin);
    EXPECT_FALSE(view.tint()->isVisible);
    EXPECT_EQ(view.cover(CoverKind::Fire, 1, 2)->alpha, 0);
    EXPECT_EQ(view.cover(CoverKind::Wild, 3, 3)->alpha, 0);
    EXPECT_EQ(view.fireStack()->alpha, 1) << "still there while the lines cycle";
    ASSERT_FALSE(board().driver().result().winningLineIndex.empty());
    EXPECT_NE(screen().lines().shownLine(), 0);

    force(SpinKind::Paid, losing(m).grid);
    playUntilIdle();
    tap("Spin");
    EXPECT_EQ(view.fireStack()->alpha, 0) << "hidden when the next spin starts";
}

// A wild on reel 3: the whole reel turns wild as the reels land, single wilds on reels 2, 4 and 5 a
// second apart, reel 1 never; without a winning line the layers go 1 s after the settlement.
TEST_F(ScreenTest, JungleExpandsTheWildReelAndHidesItAfterASpinWithoutALine) {
    enter("jungle");
    const auto& view = dynamic_cast<const JungleWildView&>(screen().feature());
    const BoardModel& m = model();
    struct Case {
        Grid grid;
        bool wins;
    };
    // Reel 1 all bonus symbols: no line can start, so nothing wins.
    const Case cases[] = {{GridBuilder(m, {m.bonusIndex, 5, 6, 7, 8}).set(3, 3, m.wildIndex).grid, false},
                          {losing(m).set(1, 2, 3).set(2, 2, 3).set(3, 3, m.wildIndex).grid, true}};
    for (const Case& c : cases) {
        force(SpinKind::Paid, c.grid);
        tap("Spin");
        const double t0 = runtime.msSinceStart();
        const double landed = board().driver().state().totalSpinTime;
        const int sounds = audio.countPlays("assets/sound/superSpinSoundJungle.wav");
        at(runtime, t0, landed + 10);
        EXPECT_TRUE(view.isShowing());
        EXPECT_TRUE(view.backSprite()->isPlaying());
        EXPECT_EQ(view.frontSprite()->alpha, 1);
        EXPECT_EQ(view.header()->alpha, 1);
        EXPECT_EQ(audio.plays.back().file, "assets/sound/wildSoundJungle.wav");
        EXPECT_EQ(audio.plays.back().channel, 3);
        for (int cell = 1; cell <= 4; ++cell)
            EXPECT_EQ(screen().reels().motion().symbol(3, cell), m.wildIndex) << "reel 3 at once";

        const std::vector<CellRef> changed = board().driver().result().changedCells;
        ASSERT_EQ(changed.size(), 4u + 3u);
        for (int step = 1; step <= 3; ++step) {
            const CellRef cell = changed[static_cast<std::size_t>(3 + step)];
            const int reels[] = {2, 4, 5};
            EXPECT_EQ(cell.reel, reels[step - 1]);
            at(runtime, t0, landed + step * 1000 - 20);
            EXPECT_NE(screen().reels().motion().symbol(cell.reel, cell.cell), m.wildIndex);
            at(runtime, t0, landed + step * 1000 + 20);
            EXPECT_EQ(screen().reels().motion().symbol(cell.reel, cell.cell), m.wildIndex);
            EXPECT_TRUE(view.cellSprite(cell.reel, cell.cell)->isPlaying());
            EXPECT_EQ(audio.countPlays("assets/sound/superSpinSoundJungle.wav"), sounds + step);
        }
        for (int cell = 2; cell <= 4; ++cell)
            EXPECT_NE(screen().reels().motion().symbol(1, cell), m.wildIndex) << "reel 1 never";

        const double settlement = 1.05 * (4000 + landed);
        at(runtime, t0, settlement + 990);
        EXPECT_TRUE(view.isShowing());
        EXPECT_EQ(board().driver().result().winningLineIndex.empty(), !c.wins);
        at(runtime, t0, settlement + 1010);
        EXPECT_EQ(view.isShowing(), c.wins) << (c.wins ? "stays with the line cycle" : "gone 1 s after");
        if (!c.wins) {
            EXPECT_FALSE(view.backSprite()->isPlaying());
            EXPECT_EQ(view.header()->alpha, 0);
        }
        playUntilIdle();
    }
    force(SpinKind::Paid, losing(m).grid);
    tap("Spin");
    EXPECT_FALSE(view.isShowing()) << "the next spin hides it";
}

// Leaving the board at any point: the screen's timers, tweens, animations and its reel mover stop
// with it, and no spin starts or settles afterwards.
TEST_F(ScreenTest, LeavingMidSpinMidCycleOrMidFeatureLeavesNothingRunning) {
    struct Case {
        const char* what;
        std::string_view board;
        double leaveAt;  // ms after the spin started
    };
    const Case cases[] = {
        {"Canyon mid-spin", "canyon", 1000},
        {"Canyon mid-sweep", "canyon", 3533.3 + 800 + 600},
        {"Canyon mid-cycle", "canyon", 3533.3 + 2120 + 2500},
        {"Deer mid-effect", "deer", 700},
        {"Deer between re-spins", "deer", 3710 + 600},
        {"Deer mid-re-spin", "deer", 3710 + 1200 + 1500},
        {"Jungle mid-expanding-wild", "jungle", 4200 + 1500},
        {"Jungle mid-cycle", "jungle", 8610 + 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first paid spin of a fresh record shows each board's feature.
        ctx.player.reset(GameSettings::createDefault(runtime.wallSeconds()));
        enter(c.board);
        tap("Spin");
        wait(c.leaveAt);
        leave();
        wait(2000);  // count-ups and shakes already running end by themselves
        const GameSettings after = ctx.gameSettings;
        EXPECT_EQ(runtime.pendingTimerCount(), 0u);
        EXPECT_EQ(stage.transitions().activeCount(), 0u);
        EXPECT_EQ(stage.animatingCount(), 0u);
        wait(20000);
        EXPECT_EQ(ctx.gameSettings.totalAmount, after.totalAmount) << "nothing spins or pays after leaving";
        EXPECT_EQ(ctx.gameSettings.totalSpinTimes, after.totalSpinTimes);
    }
}

// The screen's cosmetic draws (spinning symbols, colours, star sizes, shakes) come from its own
// source: the same seed gives the same outcomes with or without a screen.
TEST_F(ScreenTest, TheScreenDrawsNothingFromTheGamesSource) {
    TempDir otherDir;
    Runtime otherClock{Runtime::Options::virtualClock(runtime.wallSeconds())};
    GameContext other{otherClock, UtilityLoadsave(otherDir.path()), 7};
    other.player.reset(GameSettings::createDefault(otherClock.wallSeconds()));
    RecordingPresentation recording{otherClock};
    Board headless(other, boardOf("canyon"), recording);
    headless.onCreate();
    headless.onShow();

    enter("canyon");
    std::vector<Grid> withScreen, without;
    board().driver().setGridHook([&](SpinKind, SpinResult& r) { withScreen.push_back(r.endingFrameIndex); });
    headless.driver().setGridHook([&](SpinKind, SpinResult& r) { without.push_back(r.endingFrameIndex); });
    for (int spin = 0; spin < 6; ++spin) {
        board().driver().SpinEvent(TouchPhase::Press);
        board().driver().SpinEvent(TouchPhase::Release);
        headless.driver().SpinEvent(TouchPhase::Press);
        headless.driver().SpinEvent(TouchPhase::Release);
        runtime.advance(12000);
        otherClock.advance(12000);
    }
    ASSERT_GE(withScreen.size(), 2u);
    EXPECT_EQ(withScreen, without);
    EXPECT_EQ(ctx.random, other.random);
    EXPECT_EQ(ctx.gameSettings.totalAmount, other.gameSettings.totalAmount);
}

// The board may call its feature's view at any time; a screen not built yet, or stopped, shows nothing.
TEST_F(ScreenTest, AFeatureViewIgnoresCallsBeforeTheScreenIsBuiltAndAfterItStops) {
    Group* group = stage.sceneLayer().newGroup();
    {
        BoardScreen screen(ctx, boardOf("deer"));
        auto& deer = dynamic_cast<SuperSpinView&>(screen.featureView());
        const Cover covers[] = {{{1, 2}, CoverKind::Fire}};
        deer.setTintVisible(true);
        deer.playSuperSpinEffect();
        deer.showCovers(covers);

        Board controller(ctx, boardOf("deer"), screen);
        screen.build(*group, controller);
        const auto& view = dynamic_cast<const DeerSuperSpinView&>(screen.feature());
        screen.stop();
        deer.setTintVisible(true);
        deer.playSuperSpinEffect();
        deer.showCovers(covers);
        EXPECT_FALSE(view.tint()->isVisible);
        EXPECT_FALSE(view.superSpinSprite()->isPlaying());
        EXPECT_EQ(view.describe()["covers"].size(), 0u);
        EXPECT_EQ(stage.transitions().activeCount(), 0u);
        EXPECT_EQ(screen.pendingTimerCount(), 0);
    }
    group->removeSelf();
}

// Calm mode leaves out the bursts the features set off (the Deer super spin's fire sprite, the
// Jungle cells' wild bursts) and keeps everything that tells the feature: the tint, the fire stack,
// the words of the titles (still, faded in and out), the wilds and their sounds, at the same times.
TEST_F(ScreenTest, InCalmModeTheFeaturesPlayWithoutTheirBursts) {
    editRecord(ctx, [](GameSettings& s) { s.calmMode = true; });
    enter("deer");
    const auto& deer = dynamic_cast<const DeerSuperSpinView&>(screen().feature());
    force(SpinKind::Paid, losing(model()).column(1, model().fireIndex).grid);
    tap("Spin");
    const double deerStart = runtime.msSinceStart();
    at(runtime, deerStart, 676);
    EXPECT_TRUE(deer.tint()->isVisible);
    EXPECT_EQ(deer.fireStack()->alpha, 1);
    EXPECT_EQ(deer.superSpinSprite()->alpha, 0);
    EXPECT_FALSE(deer.superSpinSprite()->isPlaying());
    EXPECT_EQ(screen().shakes(), 0);
    EXPECT_EQ(deer.describe()["stillTitle"], true) << "the burst's words stand alone";
    at(runtime, deerStart, 666.7 + 1250);
    EXPECT_EQ(deer.describe()["stillTitle"], false) << "gone when the burst would have ended";
    playUntilIdle();

    enter("canyon");
    const auto& canyon = dynamic_cast<const CanyonSweepView&>(screen().feature());
    force(SpinKind::Paid, losing(model()).set(1, 2, 1).grid);
    tap("Spin");
    const double canyonStart = runtime.msSinceStart();
    const double canyonLanded = board().driver().state().totalSpinTime;
    at(runtime, canyonStart, canyonLanded + 100);
    EXPECT_GT(canyon.superImage()->alpha, 0.2) << "fading in";
    EXPECT_LT(canyon.superImage()->alpha, 0.8);
    EXPECT_NEAR(canyon.superImage()->xScale, 0.75 * 84 / 170, 1e-9) << "at its size: no zoom";
    at(runtime, canyonStart, canyonLanded + 500);
    EXPECT_EQ(canyon.superImage()->alpha, 1);
    at(runtime, canyonStart, canyonLanded + 850);
    EXPECT_EQ(canyon.superImage()->alpha, 0);
    EXPECT_EQ(screen().shakes(), 0);
    playUntilIdle();

    enter("jungle");
    const auto& jungle = dynamic_cast<const JungleWildView&>(screen().feature());
    const BoardModel& m = model();
    force(SpinKind::Paid, losing(m).set(1, 2, 3).set(2, 2, 3).set(3, 3, m.wildIndex).grid);
    tap("Spin");
    const double t0 = runtime.msSinceStart();
    const double landed = board().driver().state().totalSpinTime;
    at(runtime, t0, landed + 3 * 1000 + 20);
    EXPECT_TRUE(jungle.isShowing());
    EXPECT_EQ(jungle.header()->alpha, 1) << "faded in";
    const std::vector<CellRef> changed = board().driver().result().changedCells;
    ASSERT_EQ(changed.size(), 7u);
    for (std::size_t i = 4; i < changed.size(); ++i) {
        const CellRef cell = changed[i];
        EXPECT_EQ(screen().reels().motion().symbol(cell.reel, cell.cell), m.wildIndex);
        EXPECT_FALSE(jungle.cellSprite(cell.reel, cell.cell)->isPlaying()) << "reel " << int(cell.reel);
    }
    EXPECT_EQ(audio.countPlays("assets/sound/superSpinSoundJungle.wav"), 3);
}
