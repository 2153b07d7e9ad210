/*
 * Runs the grid fills, the forced placements and the cell draws many times from fixed seeds, and
 * checks either exact properties of each grid or how often symbols turn up. For the frequency
 * tests countSymbols tallies a fill and expectUniform compares the tally with the symbols a reel
 * may show. Grids are indexed by reel and cell from 0, and index 0 of a reel is its hidden cell,
 * so visible row r sits at index r. The last tests run the fast draws beside plain ones on equal
 * generators and demand the same symbols and the same generator state afterwards.
 */
#include "slots/Generation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "GridBuilder.h"
#include "core/Random.h"
#include "slots/CellDraw.h"

namespace {

// Counts of each symbol per reel over many fills, visible and hidden cells alike.
using ReelCounts = std::array<std::array<long, 16>, kMaxReels>;

// The fill is called with the generator and the grid. Both live through all the spins, so a fill
// must write every cell of the board: one it skipped would be counted again with its old symbol.
template <typename Fill>
ReelCounts countSymbols(const BoardModel& board, int spins, Fill fill) {
    ReelCounts counts{};
    Random random(99);
    Grid grid{};
    for (int spin = 0; spin < spins; ++spin) {
        fill(random, grid);
        for (int reel = 1; reel <= 5; ++reel) {
            // The symbol itself is the index into 16 counters, so a fill may yield only 0 to 15.
            // The hidden cell is counted too, which makes cellsPerReel() draws per reel and spin.
            for (int cell = 1; cell <= board.cellsPerReel(); ++cell)
                ++counts[reel - 1][grid[reel - 1][cell - 1]];
        }
    }
    return counts;
}

// Every symbol of `allowed` comes up about equally often on the reel and nothing else ever does.
void expectUniform(const ReelCounts& counts, int reel, const std::vector<int>& allowed, long draws) {
    // The tolerance is five standard deviations of a binomial count. For Deer's reel 1, 160000
    // draws over nine symbols give about 17778 each with a sigma near 126, so a count may be off
    // by about 629. The allowed list must not be empty, as its size is a divisor.
    const double p = 1.0 / static_cast<double>(allowed.size());
    const double sigma = std::sqrt(static_cast<double>(draws) * p * (1 - p));
    long seen = 0;
    for (int symbol : allowed) {
        EXPECT_NEAR(static_cast<double>(counts[reel - 1][symbol]), static_cast<double>(draws) * p, 5 * sigma)
            << "reel " << reel << " symbol " << symbol;
        seen += counts[reel - 1][symbol];
    }
    // Draws must be the exact number of cells counted for the reel. A symbol outside the list is
    // not added to seen, so even one of them leaves the sum short.
    EXPECT_EQ(seen, draws) << "reel " << reel << " shows a symbol outside its range";
}

// Both ends are included and extra is appended: symbols(1, 7, {10}) gives 1 to 7 and 10. An extra
// inside the range would be listed twice and counted twice by expectUniform.
std::vector<int> symbols(int low, int high, std::vector<int> extra = {}) {
    std::vector<int> list;
    for (int symbol = low; symbol <= high; ++symbol)
        list.push_back(symbol);
    list.insert(list.end(), extra.begin(), extra.end());
    return list;
}

struct RangeCase {
    const BoardModel& board;
    std::array<std::vector<int>, 5> allowed;  // reels 1 to 5
};

TEST(FillRandom, EveryReelDrawsUniformlyFromItsRange) {
    const RangeCase cases[] = {
        // Canyon: reel 1 never the super symbol or the wild; reels 4 and 5 the wild instead of the scatter.
        {canyonBoard(),
         {symbols(2, 12), symbols(1, 13), symbols(1, 13), symbols(1, 11, {13}), symbols(1, 11, {13})}},
        // Deer: reel 1 never the wild; reels 4 and 5 the wild instead of symbol 8, never the scatter.
        {deerBoard(),
         {symbols(1, 9), symbols(1, 10), symbols(1, 10), symbols(1, 7, {10}), symbols(1, 7, {10})}},
        // Jungle: never the wild; reels 4 and 5 regular symbols only.
        {jungleBoard(), {symbols(1, 11), symbols(1, 11), symbols(1, 11), symbols(1, 9), symbols(1, 9)}},
    };
    const int spins = 40000;
    // A fresh count per board, each from the same seed, so one board's result does not depend on
    // those before it.
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(std::string(c.board.sceneName));
        const ReelCounts counts = countSymbols(
            c.board, spins, [&](Random& random, Grid& grid) { fillRandom(c.board, random, grid); });
        for (int reel = 1; reel <= 5; ++reel) {
            expectUniform(counts, reel, c.allowed[reel - 1],
                          static_cast<long>(spins) * c.board.cellsPerReel());
        }
    }
}

// The same eight symbols are expected on all five reels, unlike Deer's paid draws, where reels 4
// and 5 have the wild in place of symbol 8. With 80000 cells a reel, each symbol should come up
// about 10000 times.
TEST(FillFreeSpin, DeerDrawsOnlyTheFireAndRegularSymbols) {
    const BoardModel& deer = deerBoard();
    const int spins = 20000;
    const ReelCounts counts =
        countSymbols(deer, spins, [&](Random& random, Grid& grid) { fillFreeSpin(deer, random, grid); });
    for (int reel = 1; reel <= 5; ++reel)
        expectUniform(counts, reel, symbols(1, 8), spins * 4L);
}

TEST(FillRandom, CellsOfOneReelAreIndependent) {
    // Pairs of neighbouring cells: each of the 13 x 13 pairs on Canyon reel 2 about equally often.
    const BoardModel& canyon = canyonBoard();
    Random random(5);
    std::map<int, long> pairs;
    const int spins = 60000;
    Grid grid{};
    for (int spin = 0; spin < spins; ++spin) {
        fillRandom(canyon, random, grid);
        // Packs the symbols of visible rows 1 and 2 into one key. Symbols stay below 16, so no two
        // pairs share a key: 3 above 7 gives 55.
        ++pairs[grid[1][1] * 16 + grid[1][2]];
    }
    // A pair that never came up has no entry in the map and the loop below would not notice it, so
    // the number of pairs is checked first.
    ASSERT_EQ(pairs.size(), 169u);
    // About 355 of each pair are expected. The square root of that serves as sigma, which allows a
    // deviation of about 94.
    const double expected = spins / 169.0;
    for (const auto& [pair, count] : pairs)
        EXPECT_NEAR(count, expected, 5 * std::sqrt(expected)) << pair;
}

TEST(DrawCells, RejectedPiecesAreDrawnAgainAndStayUniform) {
    // A range whose rejected zone is large (65536 mod 40000 = 25536) exercises the second draws.
    CellDraws draws;
    // Words is the number of lanes over 4, rounded up, in all the rules built here: 3 lanes take 1
    // word, 20 take 5 and 25 take 7.
    draws.lanes = 3;
    draws.words = 1;
    for (int lane = 0; lane < 3; ++lane) {
        draws.range[lane] = lane == 0 ? 40000 : 3;
        // The remainder is how many of the 65536 values of a 16-bit piece do not fit into whole
        // multiples of the range. For range 3 it is 1, as 65536 is 21845 times 3 plus 1; for 40000
        // about 39 percent of the pieces are rejected.
        draws.threshold[lane] = static_cast<std::uint16_t>(65536 % draws.range[lane]);
        draws.low[lane] = 0;
    }
    Random random(11);
    // Left uninitialised on purpose of the check below: drawCells itself has to write the 0 of the
    // unused lanes.
    std::array<std::uint8_t, kCellLanes> out;
    std::array<long, 3> thirds{};
    const int spins = 30000;
    for (int spin = 0; spin < spins; ++spin) {
        drawCells(draws, random, out);
        // Lane 0's byte is its value mod 256; lanes 1 and 2 must stay in [0, 3).
        ASSERT_LT(out[1], 3);
        ASSERT_LT(out[2], 3);
        ++thirds[out[1]];
        for (int lane = 3; lane < kCellLanes; ++lane)
            ASSERT_EQ(out[lane], 0);
    }
    // Each third expects 10000 with a variance of n times 1/3 times 2/3, so sigma is about 82 and
    // the tolerance about 408. Lane 1 shares its word with lane 0, whose frequent rejections must
    // not skew it.
    for (long count : thirds)
        EXPECT_NEAR(count, spins / 3.0, 5 * std::sqrt(spins * 2.0 / 9));
}

// Tallies the rows over the three reels together, so it shows an even choice of row overall, not
// reel by reel.
TEST(ForceSymbolOnReels, NeverUsesTheHiddenCell) {
    for (const BoardModel* board : {&deerBoard(), &jungleBoard()}) {
        const int reels[] = {1, 2, 3};
        Random random(3);
        std::array<long, 5> placedInRow{};
        for (int spin = 0; spin < 20000; ++spin) {
            Grid grid{};
            // A symbol no draw yields, so every copy of it was placed.
            forceSymbolOnReels(*board, 0x0f, reels, random, grid);
            for (int reel = 1; reel <= 3; ++reel) {
                int copies = 0;
                for (int cell = 1; cell <= board->cellsPerReel(); ++cell) {
                    if (grid[reel - 1][cell - 1] != 0x0f)
                        continue;
                    // Has to come before the tally: cell 1 would give index -1 there, while cell
                    // 2, the top visible row, gives 0.
                    ASSERT_NE(cell, 1) << "hidden cell of reel " << reel;
                    ++copies;
                    ++placedInRow[cell - 2];
                }
                ASSERT_EQ(copies, 1);
            }
        }
        // 20000 spins with one copy on each of three reels make 60000 placements. On Deer's three
        // rows that is 20000 a row, and 800 is about seven sigma.
        for (int row = 1; row <= board->rows; ++row)
            EXPECT_NEAR(placedInRow[row - 1], 60000.0 / board->rows, 800);
    }
}

TEST(ForceScatterOnLine, ScattersFollowTheChosenLineOnReelsOneToThree) {
    for (const BoardModel* board : {&canyonBoard(), &deerBoard()}) {
        Random random(8);
        bool sawLine47 = false;
        for (int spin = 0; spin < 3000; ++spin) {
            Grid grid{};
            // The returned line is the one the scatters were placed on, numbered from 1, so each
            // spin can be checked against its own line.
            const int line = forceScatterOnLine(*board, random, grid);
            ASSERT_GE(line, 1);
            ASSERT_LE(line, board->totalLineBet);
            for (int reel = 1; reel <= 3; ++reel) {
                // cellOfLine counts cells from 1 with the hidden one first, hence the minus 1 for
                // the grid index.
                ASSERT_EQ(grid[reel - 1][board->cellOfLine(line, reel) - 1], board->scatterIndex);
            }
            // The line's rows are written out by hand here: top, top, second. The check above
            // takes its cells from cellOfLine and could not notice a wrong line table.
            if (board == &canyonBoard() && line == 47) {
                sawLine47 = true;
                EXPECT_EQ(visible(grid, 1, 1), 12);
                EXPECT_EQ(visible(grid, 2, 1), 12);
                EXPECT_EQ(visible(grid, 3, 2), 12);
            }
        }
        // Without this the hand-written rows could go unchecked if the line never came up.
        if (board == &canyonBoard()) {
            EXPECT_TRUE(sawLine47);
        }
    }
}

// Symbol 1 is Canyon's super symbol and an ordinary fill never puts it on reel 1, so every one
// counted there was placed by force.
TEST(ForceBigWin, CanyonPutsOneToFourSuperSymbolsOnReelOne) {
    const BoardModel& canyon = canyonBoard();
    Random random(21);
    std::array<long, 5> byCount{};
    long pairsOfCellsFourAndFive = 0;
    const int spins = 40000;
    for (int spin = 0; spin < spins; ++spin) {
        Grid grid{};
        forceBigWin(canyon, random, grid);
        ASSERT_TRUE(hasSuperOnFirstReel(canyon, grid));
        ASSERT_NE(grid[0][0], 1) << "the hidden cell stays as drawn";
        int count = 0;
        // Cells 2 to 5 are the four visible rows. The count cannot be 0, as hasSuperOnFirstReel
        // has just been asserted.
        for (int cell = 2; cell <= 5; ++cell)
            count += grid[0][cell - 1] == 1;
        ++byCount[count];
        if (count == 2 && grid[0][3] == 1 && grid[0][4] == 1)
            ++pairsOfCellsFourAndFive;
    }
    // Percentages for one to four symbols. Over 40000 spins they give 10000, 20000, 8000 and 2000,
    // with tolerances of about 500, 707, 447 and 224.
    const double weights[] = {25, 50, 20, 5};
    for (int count = 1; count <= 4; ++count) {
        const double expected = spins * weights[count - 1] / 100;
        EXPECT_NEAR(byCount[count], expected, 5 * std::sqrt(expected)) << count;
    }
    // Four cells form six pairs, so an even choice would put the two symbols on the lowest two
    // rows one time in six. The expected share is one in three: pairs are not equally likely.
    EXPECT_NEAR(static_cast<double>(pairsOfCellsFourAndFive) / byCount[2], 1.0 / 3, 0.02);
}

TEST(ForceBigWin, DeerFillsReelOneWithFire) {
    const BoardModel& deer = deerBoard();
    Random random(4);
    Grid grid{};
    forceBigWin(deer, random, grid);
    EXPECT_TRUE(isFireColumn(deer, grid));
    // Fire is symbol 1 on Deer, the number of Canyon's super symbol. The test for a super must go
    // by the board and not by the number.
    EXPECT_FALSE(hasSuperOnFirstReel(deer, grid));
}

TEST(FeatureTests, SuperAndFireColumnLookAtVisibleCellsOnly) {
    const BoardModel& canyon = canyonBoard();
    const BoardModel& deer = deerBoard();
    Random random(6);
    for (int spin = 0; spin < 5000; ++spin) {
        Grid grid{};
        fillRandom(canyon, random, grid);
        ASSERT_FALSE(hasSuperOnFirstReel(canyon, grid));
    }
    // The super symbol is in reel 1's hidden cell and all over the other reels, yet none of these
    // counts: only reel 1's visible cells do.
    EXPECT_FALSE(hasSuperOnFirstReel(
        canyon,
        gridFromRows(canyon, {{9, 1, 1, 1, 1}, {9, 1, 1, 1, 1}, {9, 1, 1, 1, 1}, {9, 1, 1, 1, 1}}, {1})));
    // The hidden 7 does not break a column whose three visible cells are fire.
    EXPECT_TRUE(
        isFireColumn(deer, gridFromRows(deer, {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}}, {7})));
    // Symbol 10 is Deer's wild, and it does not stand in for fire in the column.
    EXPECT_FALSE(
        isFireColumn(deer, gridFromRows(deer, {{1, 2, 3, 4, 5}, {10, 2, 3, 4, 5}, {1, 2, 3, 4, 5}})));
}

TEST(FillRespin, HoldsFireAndWildAndRedrawsTheRest) {
    const BoardModel& deer = deerBoard();
    Random random(12);
    int redrawnChanged = 0;
    for (int spin = 0; spin < 2000; ++spin) {
        Grid before{};
        fillRandom(deer, random, before);
        // fillRespin changes the grid in place and reads from it what to hold, so the state before
        // is kept for comparison.
        Grid after = before;
        fillRespin(deer, random, after);
        for (int reel = 1; reel <= 5; ++reel) {
            // Cell 1 is included: a fire or wild in the hidden cell is held as well.
            for (int cell = 1; cell <= 4; ++cell) {
                const int was = before[reel - 1][cell - 1];
                const int now = after[reel - 1][cell - 1];
                if (was == deer.fireIndex || was == deer.wildIndex) {
                    ASSERT_EQ(now, was);
                } else {
                    redrawnChanged += now != was;
                    ASSERT_NE(now, 0);
                    // Redrawn cells keep to the ranges of reels 4 and 5, which have neither symbol
                    // 8 nor the scatter.
                    if (reel >= 4) {
                        ASSERT_TRUE(now != 8 && now != deer.scatterIndex);
                    }
                }
            }
        }
    }
    // A redraw may repeat the old symbol, so single cells cannot be required to change. Of 40000
    // cells in all, more than half must, which a fill that leaves the grid alone would fail.
    EXPECT_GT(redrawnChanged, 2000 * 10);
}

// Draw rules of 25 and of 20 lanes (the boards' two shapes) with odd ranges, some with a large
// rejected zone so that redraws come up on every path.
std::array<CellDraws, 2> oddDraws() {
    CellDraws wide;
    wide.lanes = 25;
    wide.words = 7;
    for (int lane = 0; lane < wide.lanes; ++lane) {
        // Lanes 0, 5, 10, 15 and 20 get the large range, the others 3 to 13. Lane 7 has range 10
        // and threshold 6; lane 12 has range 4 and threshold 0, so nothing is rejected there.
        wide.range[lane] = lane % 5 == 0 ? 40000 : static_cast<std::uint16_t>(3 + lane % 11);
        wide.threshold[lane] = static_cast<std::uint16_t>(65536 % wide.range[lane]);
        wide.low[lane] = static_cast<std::uint8_t>(1 + lane % 2);
        wide.wildFrom[lane] = 4;
        wide.toWild[lane] = 9;
    }
    CellDraws narrow = wide;
    narrow.lanes = 20;
    narrow.words = 5;
    // The copy still carries the wide rules from lane 20 on; they are cleared so that lanes not in
    // use have no rule.
    for (int lane = narrow.lanes; lane < kCellLanes; ++lane) {
        narrow.range[lane] = 0;
        narrow.threshold[lane] = 0;
        narrow.low[lane] = 0;
        narrow.wildFrom[lane] = 0;
        narrow.toWild[lane] = 0;
    }
    return {wide, narrow};
}

TEST(DrawCells, VectorDrawsAgreeWithThePlainOnes) {
    // The boards' fills take the vector path; the plain one is the reference for the stream and the
    // symbols. A range with a large rejected zone also checks the redraws on both paths.
    for (const CellDraws& draws : oddDraws()) {
        Random fast(21), plain(21);
        for (int spin = 0; spin < 20000; ++spin) {
            std::array<std::uint8_t, kCellLanes> a{}, b{};
            drawCells(draws, fast, a);
            drawCellsPlain(draws, plain, b);
            ASSERT_EQ(a, b) << "spin " << spin;
            // Equal symbols are not enough: a path that took more or fewer words would shift every
            // later draw from the same generator.
            ASSERT_EQ(fast, plain) << "spin " << spin;
        }
    }
}

// drawGrid puts reel r's lanes into reel r's cells, hidden cell first, and leaves the cells past
// them 0, whatever the grid held.
TEST(DrawCells, GridTakesEachReelsLanesInOrder) {
    for (const CellDraws& draws : oddDraws()) {
        const int cellsPerReel = draws.lanes / 5;
        Random fast(22), plain(22);
        for (int spin = 0; spin < 20000; ++spin) {
            Grid grid;
            // Fills the grid with a value no draw here yields, so a cell that drawGrid fails to
            // write stands out, including those that must become 0.
            for (auto& reel : grid)
                reel.fill(0xee);
            drawGrid(draws, fast, grid);
            std::array<std::uint8_t, kCellLanes> lanes{};
            drawCellsPlain(draws, plain, lanes);
            for (int reel = 0; reel < 5; ++reel) {
                for (int cell = 0; cell < kMaxCells; ++cell) {
                    // Lanes run reel after reel. With indexes from 0, reel 2 and cell 1 are lane 9
                    // at four cells a reel and lane 11 at five.
                    const int expected = cell < cellsPerReel ? lanes[reel * cellsPerReel + cell] : 0;
                    ASSERT_EQ(grid[reel][cell], expected)
                        << "spin " << spin << " reel " << reel << " cell " << cell;
                }
            }
            ASSERT_EQ(fast, plain) << "spin " << spin;
        }
    }
}

}  // namespace
