/*
 * Checks the two transforms that rewrite a stopped grid, the sweep and the expanding wild, and the
 * call that runs whichever one is flagged. Each transform changes the grid in place and records
 * the changed cells in order. Payout is worked out again afterwards, so a transform can alter what
 * the spin wins. Grids are given as visible rows, and row n is cell n + 1 because cell 1 is
 * hidden.
 */
#include "slots/Transforms.h"

#include <gtest/gtest.h>

#include <vector>

#include "GridBuilder.h"
#include "core/Random.h"
#include "slots/Payout.h"
#include "slots/SpinRules.h"

namespace {

TEST(Sweep, SpreadsEachRowByItsOwnDrawAndRecordsTheOrder) {
    const BoardModel& canyon = canyonBoard();
    Random random(10);
    for (int spin = 0; spin < 500; ++spin) {
        SpinResult result;
        result.endingFrameIndex = gridFromRows(
            canyon, {{1, 10, 11, 3, 4}, {9, 10, 11, 3, 4}, {1, 10, 11, 3, 4}, {1, 10, 11, 3, 4}});
        sweep(canyon, random, result);
        ASSERT_EQ(result.sweepRows.size(), 3u);
        // Rebuilds the order the sweep must record: row by row from the top, and from reel 2
        // rightwards within a row. If the rows reach reels 3, 2 and 2, the cells are (2,2), (3,2),
        // (2,4), (2,5) as reel and cell.
        std::vector<CellRef> expectedCells;
        const int rowsWithSuper[] = {1, 3, 4};
        for (int i = 0; i < 3; ++i) {
            const SweepRow& row = result.sweepRows[i];
            const int cell = rowsWithSuper[i] + 1;
            ASSERT_EQ(row.cell, cell);
            ASSERT_GE(row.lastReel, 2);
            ASSERT_LE(row.lastReel, 5);
            for (int reel = 2; reel <= 5; ++reel) {
                const int expected = reel <= row.lastReel ? 1 : result.symbolAt(reel, cell);
                ASSERT_EQ(result.symbolAt(reel, cell), expected);
                if (reel <= row.lastReel)
                    expectedCells.push_back(
                        {static_cast<std::uint8_t>(reel), static_cast<std::uint8_t>(cell)});
            }
        }
        ASSERT_EQ(result.changedCells, expectedCells);
        ASSERT_EQ(result.symbolAt(2, 3), 10) << "row 2 has no super symbol and stays";
    }
}

TEST(Sweep, ReachFollowsTheChangeWeights) {
    const BoardModel& canyon = canyonBoard();
    Random random(11);
    std::vector<long> reach(6, 0);
    const int spins = 40000;
    for (int spin = 0; spin < spins; ++spin) {
        SpinResult result;
        result.endingFrameIndex = gridFromRows(
            canyon, {{1, 10, 11, 3, 4}, {9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}});
        sweep(canyon, random, result);
        // With a super symbol in one row only, each spin adds one draw. The vector has six entries
        // so that reel 5 can be used as an index.
        ++reach[result.sweepRows.at(0).lastReel];
    }
    // The expected counts are 20000, 14000, 4000 and 2000. Each tolerance is at least six standard
    // deviations, for example 600 against 100 for reel 2.
    EXPECT_NEAR(reach[2], spins * 0.50, 600);
    EXPECT_NEAR(reach[3], spins * 0.35, 600);
    EXPECT_NEAR(reach[4], spins * 0.10, 400);
    EXPECT_NEAR(reach[5], spins * 0.05, 300);
}

TEST(Sweep, CanOverwriteAScatterAndTakeAwayFreeSpins) {
    const BoardModel& canyon = canyonBoard();
    Random random(12);
    bool tookAway = false;
    for (int spin = 0; spin < 200 && !tookAway; ++spin) {
        SpinResult result;
        // Scatters on reels 1, 2, 3; the super symbol on row 2 reaches the scatter of reel 2.
        result.endingFrameIndex = gridFromRows(
            canyon, {{12, 10, 11, 3, 4}, {1, 12, 11, 3, 4}, {9, 10, 12, 3, 4}, {9, 10, 11, 3, 4}});
        checkPayout(canyon, {}, result);
        ASSERT_TRUE(result.freeSpinsAwarded);
        sweep(canyon, random, result);
        // The award flag belongs to the grid before the sweep, so payout must run again to see
        // that reel 2 has lost its scatter.
        checkPayout(canyon, {}, result);
        EXPECT_EQ(result.freeSpinsAwarded, false);  // every sweep reaches at least reel 2
        EXPECT_EQ(result.symbolAt(2, 3), 1);
        tookAway = !result.freeSpinsAwarded;
    }
    EXPECT_TRUE(tookAway);
}

TEST(ExpandWild, FillsReelThreeThenOneCellOfReelsTwoFourFive) {
    const BoardModel& jungle = jungleBoard();
    Random random(13);
    for (int spin = 0; spin < 300; ++spin) {
        SpinResult result;
        result.endingFrameIndex =
            gridFromRows(jungle, {{10, 11, 12, 6, 5}, {10, 11, 7, 6, 5}, {10, 11, 7, 6, 5}});
        expandWild(jungle, random, result);
        // Four cells of reel 3, the hidden one included, plus one each on reels 2, 4 and 5. The
        // wild already showing in cell 2 is recorded as well.
        ASSERT_EQ(result.changedCells.size(), 7u);
        for (int cell = 1; cell <= 4; ++cell) {
            ASSERT_EQ(result.changedCells[cell - 1], (CellRef{3, static_cast<std::uint8_t>(cell)}));
            ASSERT_EQ(result.symbolAt(3, cell), 12);
        }
        // The single cells follow reel 3 in this reel order, so entry 4 + i belongs to singles[i].
        const int singles[] = {2, 4, 5};
        for (int i = 0; i < 3; ++i) {
            const CellRef ref = result.changedCells[4 + i];
            ASSERT_EQ(ref.reel, singles[i]);
            ASSERT_GE(ref.cell, 2) << "never the hidden cell";
            ASSERT_LE(ref.cell, 4);
            ASSERT_EQ(result.symbolAt(ref.reel, ref.cell), 12);
        }
    }
}

TEST(ApplyPendingTransform, RunsTheFlaggedTransformOnce) {
    const BoardModel& jungle = jungleBoard();
    Random random(14);
    SpinResult result;
    result.endingFrameIndex = gridFromRows(jungle, {{8, 9, 12, 6, 5}, {8, 9, 7, 6, 5}, {8, 9, 7, 6, 5}});
    result.expandingWildPending = true;
    EXPECT_TRUE(applyPendingTransform(jungle, random, result));
    EXPECT_FALSE(result.expandingWildPending);
    EXPECT_EQ(result.changedCells.size(), 7u);
    // The grid still shows the wild reel, but only the flag starts a transform. The call that does
    // nothing also empties the list, so the cells of the first run are not taken for new changes.
    EXPECT_FALSE(applyPendingTransform(jungle, random, result));
    EXPECT_TRUE(result.changedCells.empty());
}

}  // namespace
