/*
 * Checks the reel mover frame by frame, with no stage or clock: each test builds a ReelMotion from
 * a loaded board's timing and an idealised geometry, hands it a grid at start and calls step by
 * hand. The grids use symbols from 20 up while the mover draws low ones, so a cell shows at once
 * whether it has its final symbol. ReelMotion's accessors count reels and cells from 1, whereas
 * grids, held flags and timing arrays count from 0.
 */
#include <gtest/gtest.h>

#include "board/BoardData.h"
#include "board/LoadedBoards.h"
#include "board/ReelMotion.h"
#include "core/Random.h"

namespace {

// The reels of a board in design units: cell pitch p, cells per reel n, the hidden cell's top at 0.
ReelMotion::Geometry geometry(int cells, double pitch) {
    ReelMotion::Geometry g;
    // The hidden cell counts as one of the cells, so Canyon's 5 cells of 72.25 span 0 to 361.25
    // and cell 2, the first in sight, ends at 72.25.
    g.cellsPerReel = cells;
    g.yMinLocation = 0;
    g.yMaxLocation = cells * pitch;
    for (int r = 0; r < kMaxReels; ++r)
        for (int c = 0; c < cells; ++c)
            g.endingLocation[r][c] = c * pitch;
    return g;
}

// Symbols run base, base + 1, base + 2 in turn, so neighbours on a reel always differ and a reel
// parked one cell off fails the comparison. With 5 cells and base 20, reel 2 begins at index 5 and
// reads 22, 20, 21, 22, 20.
Grid gridOf(int cells, int base) {
    Grid grid{};
    for (int r = 0; r < kMaxReels; ++r)
        for (int c = 0; c < cells; ++c)
            grid[r][c] = static_cast<std::uint8_t>(base + (r * cells + c) % 3);
    return grid;
}

struct Board {
    const char* name;
    std::string_view id;
    int cells;
    double pitch;
    std::array<int, 5> parkFrame;  // the frame after which each reel stays on its place
};

class ReelMotionTest : public ::testing::TestWithParam<Board> {};

}  // namespace

// Reel r parks after spinStartDelay[r] + oneCircleTravelFrame x totalCircleNumber[r] + 2 frames, on
// the grid's symbols, having shown random symbols on the way; nothing moves before its delay.
TEST_P(ReelMotionTest, EachReelParksOnItsFrameShowingTheGrid) {
    const Board& b = GetParam();
    const SpinTiming& timing = boardData(boardOf(b.id)).timing;
    ReelMotion motion(timing, geometry(b.cells, b.pitch), 9);
    Random random(5);
    const Grid grid = gridOf(b.cells, 20);  // symbols no random draw gives
    motion.start(grid);

    std::array<int, 5> lastMove{};
    std::array<bool, 5> sawRandom{};
    // Runs past the latest park frame in the table, 126, so a reel that moved again after parking
    // would push its lastMove too far.
    for (int frame = 1; frame <= 140; ++frame) {
        std::array<std::array<double, kMaxCells>, kMaxReels> before{};
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= b.cells; ++c)
                before[r - 1][c - 1] = motion.y(r, c);
        motion.step(random);
        for (int r = 1; r <= 5; ++r) {
            for (int c = 1; c <= b.cells; ++c) {
                if (motion.y(r, c) != before[r - 1][c - 1])
                    lastMove[r - 1] = frame;
                const int s = motion.symbol(r, c);
                // The final symbols are 20 to 22, so only a drawn symbol can set this.
                sawRandom[r - 1] = sawRandom[r - 1] || (s >= 1 && s <= 9);
            }
        }
        if (frame <= timing.spinStartDelay[1])
            EXPECT_EQ(motion.y(2, 1), 0) << "reel 2 waits its delay";
    }
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(lastMove[r - 1], b.parkFrame[r - 1]) << b.name << " reel " << r;
        EXPECT_TRUE(sawRandom[r - 1]) << "reel " << r << " spun random symbols first";
        for (int c = 1; c <= b.cells; ++c) {
            EXPECT_EQ(motion.symbol(r, c), grid[r - 1][c - 1]) << "reel " << r << " cell " << c;
            EXPECT_NEAR(motion.y(r, c), (c - 1) * b.pitch, 1e-9) << "reel " << r << " cell " << c;
        }
    }
    EXPECT_TRUE(motion.isRunning()) << "the mover runs until the clock stops it";
}

INSTANTIATE_TEST_SUITE_P(Boards, ReelMotionTest,
                         ::testing::Values(Board{"Canyon", "canyon", 5, 72.25, {22, 43, 64, 85, 106}},
                                           Board{"Deer", "deer", 4, 96.75, {22, 43, 64, 85, 106}},
                                           Board{"Jungle", "jungle", 4, 96.75, {26, 51, 76, 101, 126}}),
                         [](const auto& info) { return std::string(info.param.name); });

// By frame 30 only Canyon's reel 1 has parked, at frame 22; stop itself must put the other four in
// place.
TEST(ReelMotion, StoppedEarlyByTheClockEveryCellStandsOnItsFinalSymbol) {
    // A slow device: only 30 frames ran before the reel stop.
    ReelMotion motion(boardData(boardOf("canyon")).timing, geometry(5, 72.25), 13);
    Random random(1);
    motion.showRandom(random);
    const Grid grid = gridOf(5, 20);
    motion.start(grid);
    for (int i = 0; i < 30; ++i)
        motion.step(random);
    motion.stop(grid);
    EXPECT_FALSE(motion.isRunning());
    // The count must return to 0, or the second spin below would not park on its frame.
    EXPECT_EQ(motion.spinFrameCount(), 0);
    for (int r = 1; r <= 5; ++r) {
        for (int c = 1; c <= 5; ++c) {
            EXPECT_EQ(motion.symbol(r, c), grid[r - 1][c - 1]);
            EXPECT_DOUBLE_EQ(motion.y(r, c), (c - 1) * 72.25);
        }
    }
    // A second spin starts from the same phases and parks on time again.
    motion.start(grid);
    // 106 is the frame on which Canyon's last reel parks.
    for (int i = 0; i < 106; ++i)
        motion.step(random);
    EXPECT_DOUBLE_EQ(motion.y(5, 3), 2 * 72.25);
}

TEST(ReelMotion, HeldCellsStayAndMovingCellsPassBehindThem) {
    ReelMotion motion(boardData(boardOf("deer")).timing, geometry(4, 96.75), 10);
    Random random(2);
    const Grid grid = gridOf(4, 20);
    ReelMotion::Held held{};
    held[0] = {false, true, true, true};  // the fire column of reel 1
    held[2][2] = true;                    // one cell of reel 3
    motion.start(grid, held);
    bool hidden = false;
    // Deer's reel 3 parks at frame 64, so its free cells are under way during this loop while the
    // held one must not move.
    for (int i = 0; i < 64; ++i) {
        motion.step(random);
        EXPECT_DOUBLE_EQ(motion.y(3, 3), 2 * 96.75);
        EXPECT_EQ(motion.symbol(3, 3), grid[2][2]);
        EXPECT_FALSE(motion.isBehindHeld(3, 3));
        // Gathered over all frames, since a cell is behind the held one only while it passes.
        hidden =
            hidden || motion.isBehindHeld(3, 1) || motion.isBehindHeld(3, 2) || motion.isBehindHeld(3, 4);
        EXPECT_FALSE(motion.isBehindHeld(2, 2)) << "reels without held cells hide nothing";
    }
    EXPECT_TRUE(hidden) << "cells of reel 3 pass the held one";
    EXPECT_DOUBLE_EQ(motion.y(1, 2), 96.75);
    motion.stop(grid);
    // Stopping also releases the held cells.
    EXPECT_FALSE(motion.isHeld(3, 3));
}

TEST(ReelMotion, VisibleSymbolsFollowTheCellNearestEachRow) {
    ReelMotion motion(boardData(boardOf("jungle")).timing, geometry(4, 96.75), 12);
    Random random(3);
    const Grid grid = gridOf(4, 20);
    motion.stop(grid);
    const Grid rows = motion.visibleSymbols();
    for (int r = 0; r < 5; ++r)
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(rows[r][row], grid[r][row + 1]) << "row " << row + 1 << " is cell " << row + 2;
    // Reel 2, cell 3 is row index 1 in sight, because the hidden cell 1 has no row.
    motion.setSymbol(2, 3, 7);
    EXPECT_EQ(motion.visibleSymbols()[1][1], 7);
}
