/*
 * Checks how a win is shown, from the geometry of a line to the look of single cells over time.
 * The path tests call linePath directly and need no screen. The WinLines tests build only the line
 * drawer on a layer of the stage and step it second by second, reading the line, its colour, its
 * numbers and the sounds. The remaining tests force a grid, spin on a full board screen and sample
 * the winning cells after the settlement, then start another spin or let time run on to see what
 * stops.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board/LoadedBoards.h"
#include "board/ScreenFixture.h"
#include "board/SymbolAnimations.h"
#include "board/WinLines.h"
#include "core/Random.h"
#include "platform/Shapes.h"
#include "platform/Sprite.h"
#include "support/RecordEdit.h"

namespace {

// Compares exactly, alpha included and with no tolerance, so it suits colours taken over unchanged
// from a list.
bool sameColour(const Rgba& a, const Rgba& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool isLineColour(const Rgba& c) {
    for (const Colour& l : GlobalVariable::lineColors) {
        if (sameColour(c, {l.r, l.g, l.b, l.a}))
            return true;
    }
    return false;
}

// Cells from the top of the drawn path, back in design units.
Point design(const Point& content) {
    // Undoes the placing of the board on the stage, a scale of 0.75 about the centre (240, 160). A
    // content x of 71.4 gives (71.4 - 240) / 0.75 = -224.8, the left edge of reel 1.
    return {(content.x - 240) / 0.75, (content.y - 160) / 0.75};
}

}  // namespace

TEST(LinePath, CanyonBoxesTheWinningRunAndRunsThroughTheRest) {
    const BoardLayout& l = boardLayout(boardOf("canyon"));
    const auto path = linePath(l, canyonBoard(), 1, 3);  // line 1: the top row
    // Eight points for each of the three boxed cells and one centre for each of the two reels left
    // over: 26.
    ASSERT_EQ(path.size(), 3u * 8 + 2);
    const double w = 84, h = 69.75, top = -153;
    for (int reel = 1; reel <= 3; ++reel) {
        const double x = -224.8 + (reel - 1) * 91.5;
        // The box is one unbroken stroke. It enters at the middle of the left side, goes round
        // clockwise to the top left corner, then runs along the top edge a second time to leave at
        // the middle of the right side, level with the entry into the next cell.
        const Point box[8] = {{x, top + h / 2}, {x, top}, {x + w, top}, {x + w, top + h},
                              {x, top + h},     {x, top}, {x + w, top}, {x + w, top + h / 2}};
        for (int i = 0; i < 8; ++i) {
            EXPECT_NEAR(path[(reel - 1) * 8 + i].x, box[i].x, 1e-9) << "reel " << reel << " point " << i;
            EXPECT_NEAR(path[(reel - 1) * 8 + i].y, box[i].y, 1e-9) << "reel " << reel << " point " << i;
        }
    }
    // Reels 4 and 5 are past the winning run, so each gives only its centre. Their left edges
    // follow from the pitch of 91.5: -224.8 + 3 * 91.5 = 49.7 and -224.8 + 4 * 91.5 = 141.2.
    EXPECT_NEAR(path[24].x, 49.7 + w / 2, 1e-9);
    EXPECT_NEAR(path[25].x, 141.2 + w / 2, 1e-9);
    EXPECT_NEAR(path[25].y, top + h / 2, 1e-9);
    EXPECT_EQ(linePath(l, canyonBoard(), 2, 5).size(), 40u) << "five of a kind: every cell boxed";
}

TEST(LinePath, DeerAndJungleRunThroughTheCellCentres) {
    // Deer line 4 crosses rows 1, 2, 3, 2, 1.
    const auto path = linePath(boardLayout(boardOf("deer")), deerBoard(), 4, 3);
    // One point per reel: the winning run of three adds no boxes here.
    ASSERT_EQ(path.size(), 5u);
    const int rows[] = {1, 2, 3, 2, 1};
    for (int reel = 1; reel <= 5; ++reel) {
        // The centre is the left edge plus 44 across and half of 92.25 down. For reel 3 on row 3
        // that is x = -224.8 + 181.6 + 44 = 0.8 and y = -153 + 193.5 + 46.125 = 86.625.
        EXPECT_NEAR(path[reel - 1].x, -224.8 + (reel - 1) * 90.8 + 44, 1e-9);
        EXPECT_NEAR(path[reel - 1].y, -153 + (rows[reel - 1] - 1) * 96.75 + 92.25 / 2, 1e-9);
    }
}

struct WinLinesTest : ScreenTest {
    // A fixed seed, so the colours drawn are the same in every run.
    Random random{11};
    // The group made by the latest make() call. A test that builds two drawers sees only the
    // second one's layer here.
    Group* layer = nullptr;

    // Builds a drawer on a group of its own and hands it to the caller. The 1000 is the time in ms
    // between two lines, which the tests match with wait(1000).
    std::unique_ptr<WinLines> make(std::string_view id) {
        auto lines = std::make_unique<WinLines>(ctx, boardLayout(boardOf(id)), boardOf(id), random, 1000);
        layer = stage.sceneLayer().newGroup();
        lines->build(*layer);
        return lines;
    }
};

TEST_F(WinLinesTest, ThreeLinesCycleOncePerSecondEachInANewColourWithTheLineSound) {
    auto lines = make("deer");
    const std::array<int, 3> shown = {4, 9, 17};
    const std::array<int, 3> counts = {3, 4, 5};
    lines->show(shown, counts);
    std::vector<int> order;
    std::vector<Rgba> colours;
    for (int second = 0; second < 5; ++second) {
        // The first line is up as soon as show() returns, so each round reads before it waits.
        order.push_back(lines->shownLine());
        ASSERT_NE(lines->drawnLine(), nullptr);
        colours.push_back(lines->drawnLine()->stroke);
        EXPECT_EQ(lines->drawnLine()->strokeWidth, 3);
        EXPECT_EQ(lines->drawnLine()->parent()->numChildren(), 1u) << "the previous line is removed";
        wait(1000);
    }
    EXPECT_EQ(order, (std::vector<int>{4, 9, 17, 4, 9}));
    for (std::size_t i = 1; i < colours.size(); ++i)
        EXPECT_FALSE(sameColour(colours[i], colours[i - 1])) << "drawing " << i;
    // The loop reads five drawings, and its last wait brings on a sixth, whose sound counts too.
    EXPECT_EQ(audio.countPlays("assets/sound/winLineSound.wav"), 6) << "one line sound per drawing";

    lines->clear();
    EXPECT_EQ(lines->shownLine(), 0);
    EXPECT_EQ(lines->drawnLine(), nullptr);
    // The group that held the line stays in the layer as its first child; only its contents go.
    EXPECT_EQ(dynamic_cast<const Group&>(*layer->childAt(0)).numChildren(), 0u) << "the line is removed";
    wait(3000);
    EXPECT_EQ(audio.countPlays("assets/sound/winLineSound.wav"), 6) << "the cycle has stopped";
}

TEST_F(WinLinesTest, ASingleLineIsDrawnOnceAndCanyonDrawsSilentlyInItsFourColours) {
    auto deer = make("deer");
    deer->show(std::array{2}, std::array{3});
    // Kept as a pointer: the same address after three and a half periods shows that the line was
    // not replaced.
    const Line* first = deer->drawnLine();
    wait(3500);
    EXPECT_EQ(deer->drawnLine(), first) << "never redrawn";
    EXPECT_EQ(audio.countPlays("assets/sound/winLineSound.wav"), 1);
    EXPECT_FALSE(deer->isCycling());

    auto canyon = make("canyon");
    canyon->show(std::array{1, 3}, std::array{3, 5});
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(isLineColour(canyon->drawnLine()->stroke));
        wait(1000);
    }
    // The one sound is still the Deer line's from above. Canyon's drawings have added none.
    EXPECT_EQ(audio.countPlays("assets/sound/winLineSound.wav"), 1) << "Canyon lines make no sound";
    // Line 1 won with three: its path boxes three cells, then two centres.
    canyon->show(std::array{1}, std::array{3});
    // The points are in content coordinates, so design() brings them back before they are compared
    // with the layout's numbers. The last one is the centre of reel 5: 141.2 + 42 = 183.2.
    const auto& points = canyon->drawnLine()->points();
    ASSERT_EQ(points.size(), 26u);
    EXPECT_NEAR(design(points[0]).x, -224.8, 1e-9);
    EXPECT_NEAR(design(points[25]).x, 141.2 + 42, 1e-9);
}

// Every board writes the number of the line drawn at both its ends, following the cycle, and takes
// the numbers away with the line.
TEST_F(WinLinesTest, EachDrawnLineCarriesItsNumberAtBothEndsOnEveryBoard) {
    for (const char* board : {"canyon", "deer", "jungle"}) {
        SCOPED_TRACE(board);
        auto lines = make(board);
        EXPECT_TRUE(lines->shownNumbers().empty()) << "nothing before a line is drawn";
        lines->show(std::array{2, 5}, std::array{3, 4});
        // The two entries are the two ends of the same line, not two lines.
        EXPECT_EQ(lines->shownNumbers(), (std::vector<std::string>{"2", "2"}));
        wait(1000);
        EXPECT_EQ(lines->shownLine(), 5);
        EXPECT_EQ(lines->shownNumbers(), (std::vector<std::string>{"5", "5"}));
        lines->clear();
        EXPECT_TRUE(lines->shownNumbers().empty()) << "gone with the line";
    }
}

// Canyon grids whose reels 1 to 3 win, each cell of a reel holding one symbol, and how the three
// winning symbols animate.
struct CanyonAnimationCase {
    // One symbol fills a whole reel, so every line wins alike. In the first case the wild 13 on
    // reel 2 joins the 3s on reels 1 and 3, and the 11 on reel 4 ends the run at three.
    std::array<int, 5> reels;
    std::array<SymbolAnimation, 3> animation;
};
const CanyonAnimationCase kCanyonAnimationCases[] = {
    {{3, 13, 3, 11, 10}, {SymbolAnimation::Flip, SymbolAnimation::FrameList, SymbolAnimation::Flip}},
    {{6, 6, 13, 3, 4}, {SymbolAnimation::Dim, SymbolAnimation::Dim, SymbolAnimation::FrameList}},
};

// Canyon cells animate their own symbols: the wild by its frame list, symbols 2 to 5 by the flip
// and 6 to 11 by the dim effect; a new spin puts every cell back at once.
TEST_F(ScreenTest, CanyonWinningCellsAnimateTheirSymbolsAndStopAtOnceAtTheNextSpin) {
    enter("canyon");
    for (const CanyonAnimationCase& c : kCanyonAnimationCases) {
        force(SpinKind::Paid, GridBuilder(model(), c.reels).grid);
        tap("Spin");
        // An absolute time, taken before the wait: the settlement comes at 1.05 times the spin
        // time. The checkpoints are measured from it, and the extra 5 ms below make sure it has
        // passed.
        const double settled = runtime.msSinceStart() + 1.05 * board().driver().state().totalSpinTime;
        wait(1.05 * board().driver().state().totalSpinTime + 5);
        ASSERT_FALSE(board().driver().result().winningLineIndex.empty());
        EXPECT_EQ(screen().highlights().count(),
                  static_cast<int>(board().driver().result().winningCells.size()));
        // 0: the still symbol; 1: turned into its mirror image (flip) or transparent (dim). A cell on
        // several lines runs one effect per line and they overlap, so only the still stretches are
        // exact; each move lies strictly between and ends at its turning point.
        struct Checkpoint {
            double at;  // ms after the settlement
            double low, high;
        };
        // The effect repeats every 1500 ms: still for 500, out for 500 and back for 500. The
        // turning points are therefore near 1000, 2500 and 4000, tested 5 ms early at 995, 2495
        // and 3995. The times must stay in rising order, as the clock only moves forward.
        const Checkpoint checkpoints[] = {
            {10, 0, 0},   {490, 0, 0},  {750, 0.01, 0.99}, {995, 0.95, 1}, {1250, 0.01, 0.99},
            {1550, 0, 0}, {1990, 0, 0}, {2495, 0.95, 1},   {3100, 0, 0},   {3000 + 995, 0.95, 1}};
        for (const Checkpoint& point : checkpoints) {
            // Advances by what is left up to the checkpoint, so the steps add up to no drift.
            runtime.advance(settled + point.at - runtime.msSinceStart());
            for (int reel = 1; reel <= 3; ++reel) {
                // Cell 2 can stand for its reel, since all the cells of a reel hold the same
                // symbol.
                const Sprite& cell = *screen().reels().cell(reel, 2);
                if (c.animation[reel - 1] == SymbolAnimation::FrameList) {
                    EXPECT_EQ(cell.sequenceName(), "seq13") << "the wild's own animation, not the line's";
                    EXPECT_TRUE(cell.isPlaying());
                    continue;
                }
                const bool flip = c.animation[reel - 1] == SymbolAnimation::Flip;
                // Brings both effects to one scale from 0 to 1. A flip is read from the shift of a
                // corner, where 170 is the full turn and 85 would give 0.5; a dim is read from the
                // lost alpha. The check below wants the other effect's value at exactly 0.
                const double look = flip ? cell.cornerOffsets[0].x / 170 : 1 - cell.alpha;
                EXPECT_EQ(flip ? 1 - cell.alpha : cell.cornerOffsets[0].x, 0) << "one effect at a time";
                EXPECT_GE(look, point.low - 1e-9) << "reel " << reel << " at " << point.at;
                EXPECT_LE(look, point.high + 1e-9) << "reel " << reel << " at " << point.at;
            }
        }

        // The next spin starts while the cells are turned or transparent.
        force(SpinKind::Paid, losing(model()).grid);
        tap("Spin");
        // All 25 cells are checked, not just the winning ones, and with no wait after the tap: the
        // reset must happen in the tap itself.
        for (int reel = 1; reel <= 5; ++reel) {
            for (int cell = 1; cell <= 5; ++cell) {
                const Sprite& s = *screen().reels().cell(reel, cell);
                EXPECT_EQ(s.alpha, 1) << reel << "," << cell;
                EXPECT_EQ(s.cornerOffsets[0].x, 0);
                EXPECT_EQ(s.cornerOffsets[2].x, 0);
                EXPECT_EQ(s.sequenceName(), "seq");
            }
        }
        wait(300);
        EXPECT_EQ(screen().reels().cell(1, 2)->alpha, 1) << "no effect runs on after the spin started";
        // Outlasts the losing spin, which settles at about 3710 ms, so that the next case can
        // spin.
        wait(4000);
    }
}

TEST_F(ScreenTest, DeerAndJungleLightTheBordersOfWinningCellsUntilTheNextSpin) {
    for (const std::string_view id : {"deer", "jungle"}) {
        enter(id);
        force(SpinKind::Paid, smallWin(model()));
        spinAndSettle();
        // A copy, because the list is used again after the next spin has started, when the driver
        // is already at work on another result.
        const std::vector<WinningCell> won = board().driver().result().winningCells;
        // With no winning cells the loops below would pass without testing a thing.
        ASSERT_FALSE(won.empty());
        for (const WinningCell& cell : won) {
            const Sprite* border = screen().highlights().border(cell.reel, cell.cell);
            EXPECT_TRUE(border->isPlaying()) << cell.reel << "," << cell.cell;
        }
        EXPECT_FALSE(screen().highlights().border(5, 4)->isPlaying()) << "a cell off the line";
        wait(5000);
        EXPECT_TRUE(screen().highlights().border(1, 2)->isPlaying()) << "borders play without end";

        force(SpinKind::Paid, losing(model()).grid);
        tap("Spin");
        for (const WinningCell& cell : won) {
            const Sprite* border = screen().highlights().border(cell.reel, cell.cell);
            EXPECT_FALSE(border->isPlaying());
            // Stopping is not enough: the border must also come to rest on frame 30, whatever
            // frame it was showing.
            EXPECT_EQ(border->frame(), 30);
        }
        wait(4000);
        leave();
    }
}

// Calm mode leaves out the dim effect, which blinks a symbol out and in; the flip and the wild's own
// animation, which do not flash, play as always, and the win is highlighted all the same.
TEST_F(ScreenTest, InCalmModeCanyonDimmingSymbolsStayStillWhileTheOthersAnimate) {
    // Set before the board is entered, so the mode holds from the first spin on.
    editRecord(ctx, [](GameSettings& s) { s.calmMode = true; });
    enter("canyon");
    for (const CanyonAnimationCase& c : kCanyonAnimationCases) {
        force(SpinKind::Paid, GridBuilder(model(), c.reels).grid);
        tap("Spin");
        wait(1.05 * board().driver().state().totalSpinTime + 5);
        ASSERT_FALSE(board().driver().result().winningLineIndex.empty());
        EXPECT_EQ(screen().highlights().count(),
                  static_cast<int>(board().driver().result().winningCells.size()));
        std::array<bool, 3> moved{};
        // Forty steps of 100 ms cover 4 seconds, more than two full rounds of the 1500 ms effect,
        // so a flip cannot be missed between samples.
        for (int step = 0; step < 40; ++step) {
            wait(100);
            for (int reel = 1; reel <= 3; ++reel) {
                const Sprite& cell = *screen().reels().cell(reel, 2);
                const auto animation = c.animation[reel - 1];
                if (animation == SymbolAnimation::FrameList)
                    EXPECT_EQ(cell.sequenceName(), "seq13") << "the wild's own animation";
                if (animation == SymbolAnimation::Dim)
                    EXPECT_EQ(cell.alpha, 1) << "reel " << reel << " at " << step * 100 << " ms";
                // Once true it stays true. Any loss of alpha counts as movement, and so does a
                // corner shift above 1, which is tiny beside the full 170 of a flip.
                moved[reel - 1] = moved[reel - 1] || cell.alpha < 1 || cell.cornerOffsets[0].x > 1;
            }
        }
        // Exactly the flipping reels may have moved: reels 1 and 3 in the first case and none in
        // the second, where two symbols would dim and the third is the wild.
        for (int reel = 1; reel <= 3; ++reel)
            EXPECT_EQ(moved[reel - 1], c.animation[reel - 1] == SymbolAnimation::Flip) << "reel " << reel;
        force(SpinKind::Paid, losing(model()).grid);
        tap("Spin");
        wait(4000);
    }
}
