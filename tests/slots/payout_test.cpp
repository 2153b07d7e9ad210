/*
 * Checks how a spin's grid of symbols becomes a payout, by comparing the lines, cells, units,
 * coins, features and score with expected values. Rows written by hand pass through gridFromRows
 * into a Grid, evaluate places that grid in a fresh SpinResult, and checkPayout fills in the rest
 * for the tests to read. Random grids have no written answer, so referenceScan works one out the
 * slow way. The score tests feed values from one result into the context of the next spin. Grids
 * are indexed from 0, while lines, reels and cells are numbered from 1, and visible row 1 is cell
 * 2 because a hidden cell comes first.
 */
#include "slots/Payout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "GridBuilder.h"
#include "core/Random.h"
#include "slots/Generation.h"

namespace {

using LineWin = std::pair<int, int>;  // line number, cells covered

// Entry i of winningLineIndex and entry i of winningLineNumber describe the same win, so the two
// lists are zipped by position. Order is kept, which lets a comparison catch lines reported out of
// order as well as wrong ones.
std::vector<LineWin> linesOf(const SpinResult& result) {
    std::vector<LineWin> lines;
    for (std::size_t i = 0; i < result.winningLineIndex.size(); ++i) {
        lines.emplace_back(result.winningLineIndex[i], result.winningLineNumber[i]);
    }
    return lines;
}

// The grid travels inside the result: checkPayout reads endingFrameIndex and writes its findings
// beside it, so the grid has to be set before the call. Starting from a new SpinResult keeps the
// cases independent of each other.
SpinResult evaluate(const BoardModel& board, const Grid& grid, PayoutContext context = {}) {
    SpinResult result;
    result.endingFrameIndex = grid;
    checkPayout(board, context, result);
    return result;
}

// One row of the table, filled by position. The three flags come last and default to false, so a
// plain case stops after winNumber, while a bonus case must write out the false for freeSpins to
// reach its own flag. The board is held by reference and has to outlive the case.
struct PayoutCase {
    std::string name;
    const BoardModel& board;
    Grid grid;
    // Expected wins in ascending line number, since the comparison with linesOf depends on order.
    std::vector<LineWin> lines;
    // Units before the line multiplier: 21 here means 2100 coins at the multiplier of 100 used by
    // the table test.
    std::int64_t winNumber;
    bool freeSpins = false;
    bool bonusGame = false;
    bool wildOnReelThree = false;
};

// Fillers: reel by reel symbols that never make a line with each other.
std::vector<PayoutCase> payoutCases() {
    const BoardModel& canyon = canyonBoard();
    const BoardModel& deer = deerBoard();
    const BoardModel& jungle = jungleBoard();
    return {
        {"canyon wild counts and a broken run stops",
         canyon,
         gridFromRows(canyon, {{2, 13, 2, 5, 2}, {9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}}),
         // Line 1 runs 2, wild, 2 and stops at the 5; lines 21, 27 and 47 share reels 1 and 2 with it.
         {{1, 3}, {21, 2}, {27, 2}, {47, 2}},
         15 + 2 + 2 + 2},
        {"canyon two of symbol 3 is below its minimum",
         canyon,
         gridFromRows(canyon, {{3, 3, 5, 6, 7}, {9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}}),
         {},
         0},
        {"canyon two of symbol 2 pays",
         canyon,
         gridFromRows(canyon, {{2, 2, 5, 6, 7}, {9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}}),
         {{1, 2}, {21, 2}, {27, 2}, {47, 2}},
         8},
        {"canyon scatter starts no line, wilds still serve others",
         canyon,
         gridFromRows(canyon,
                      {{12, 13, 13, 13, 13}, {9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}}),
         // Lines 17 and 33 leave reel 1 on row 2 and 3 and run along the wilds of row 1.
         {{17, 4}, {33, 4}},
         20 + 20},
        {"canyon wild stands in for the super symbol",
         canyon,
         gridFromRows(canyon, {{1, 13, 13, 1, 9}, {9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}}),
         {{1, 4}, {17, 3}, {21, 2}, {27, 2}, {33, 3}, {47, 2}},
         50 + 5 + 2 + 2 + 5 + 2},
        {"canyon five of a kind on the bottom row",
         canyon,
         gridFromRows(canyon, {{9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}, {6, 6, 6, 6, 6}}),
         // Lines 22, 28 and 48 share two 6s with it: below the minimum of three.
         {{2, 5}},
         120},
        {"canyon scatters on reels 1, 2 and 3 award free spins",
         canyon,
         gridFromRows(canyon, {{12, 10, 11, 3, 4}, {9, 12, 11, 3, 4}, {9, 10, 12, 3, 4}, {9, 10, 11, 3, 4}}),
         {},
         0,
         true},
        {"canyon scatters on reels 1 and 2 only award nothing",
         canyon,
         gridFromRows(canyon, {{12, 12, 11, 3, 4}, {9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}}),
         {},
         0},
        {"canyon hidden cells never count",
         canyon,
         gridFromRows(canyon, {{9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}},
                      {12, 12, 12, 13, 13}),
         {},
         0},
        {"deer symbol 8 needs three",
         deer,
         gridFromRows(deer, {{7, 5, 6, 3, 4}, {8, 8, 6, 3, 4}, {7, 5, 6, 3, 4}}),
         {},
         0},
        {"deer two of symbol 2 pays 4",
         deer,
         gridFromRows(deer, {{7, 5, 6, 3, 4}, {2, 2, 6, 3, 4}, {7, 5, 6, 3, 4}}),
         {{1, 2}, {16, 2}, {17, 2}},
         12},
        {"deer wilds stand in for the fire symbol",
         deer,
         gridFromRows(deer, {{7, 5, 6, 3, 4}, {1, 10, 1, 10, 1}, {7, 5, 6, 3, 4}}),
         {{1, 5}, {16, 2}, {17, 2}},
         23 + 5 + 5},
        {"deer scatter line pays nothing even before wilds",
         deer,
         gridFromRows(deer, {{7, 5, 6, 3, 4}, {9, 10, 10, 10, 10}, {7, 5, 6, 3, 4}}),
         // Lines 12 and 13 leave reel 1 on the outer rows and run along the wilds of reels 2 to 4.
         {{12, 4}, {13, 4}},
         6 + 6},
        {"deer free spins from visible scatters",
         deer,
         gridFromRows(deer, {{9, 5, 6, 3, 4}, {7, 5, 9, 3, 4}, {7, 9, 6, 3, 4}}),
         {},
         0,
         true},
        {"deer scatters only in hidden cells",
         deer,
         gridFromRows(deer, {{7, 5, 6, 3, 4}, {7, 5, 6, 3, 4}, {7, 5, 6, 3, 4}}, {9, 9, 9, 3, 4}),
         {},
         0},
        {"jungle bonus game beats free spins",
         jungle,
         gridFromRows(jungle, {{10, 10, 10, 6, 5}, {8, 9, 7, 6, 5}, {11, 11, 11, 6, 5}}),
         {},
         0,
         false,
         true},
        {"jungle scatters alone award free spins",
         jungle,
         gridFromRows(jungle, {{11, 9, 7, 6, 5}, {8, 11, 7, 6, 5}, {8, 9, 11, 6, 5}}),
         {},
         0,
         true},
        {"jungle symbol 7 pays from two, symbol 8 needs three",
         jungle,
         gridFromRows(jungle, {{8, 8, 7, 6, 5}, {7, 7, 9, 6, 5}, {8, 9, 7, 6, 5}}),
         // Line 1 (middle row) pays two 7s, lines 16 and 17 three; the 8s of row 1 stop at two.
         {{1, 2}, {16, 3}, {17, 3}},
         2 + 12 + 12},
        {"jungle wild on reel 3 is reported",
         jungle,
         gridFromRows(jungle, {{8, 9, 12, 6, 5}, {8, 9, 7, 6, 5}, {8, 9, 7, 6, 5}}),
         {},
         0,
         false,
         false,
         true},
        {"jungle bonus on reels 1 and 2 only",
         jungle,
         gridFromRows(jungle, {{10, 10, 7, 6, 5}, {8, 9, 7, 6, 5}, {8, 9, 7, 6, 5}}),
         {},
         0},
    };
}

// Runs the table with the default context. The checks are EXPECTs, so one wrong case does not hide
// the others, and the trace names the case that failed.
TEST(CheckPayout, TableOfGrids) {
    for (const PayoutCase& c : payoutCases()) {
        SCOPED_TRACE(c.name);
        const SpinResult result = evaluate(c.board, c.grid);
        EXPECT_EQ(linesOf(result), c.lines);
        EXPECT_EQ(result.winNumber, c.winNumber);
        // The default context has a line multiplier of 100 and no boost, so coins are the units
        // times 100.
        EXPECT_EQ(result.totalWin, c.winNumber * 100);
        EXPECT_EQ(result.freeSpinsAwarded, c.freeSpins);
        EXPECT_EQ(result.freeSpinsToAdd, c.freeSpins ? 8 : 0);
        EXPECT_EQ(result.bonusGameTriggered, c.bonusGame);
        EXPECT_EQ(result.wildOnReelThree, c.wildOnReelThree);
    }
}

// Cells are listed once per line and not merged: the pair on reels 1 and 2 appears four times,
// because four lines cross it. The symbol is the one on the grid, so the wild on reel 2 stays 13
// although it counts as a 2 in the run.
TEST(CheckPayout, WinningCellsListEveryLineInOrderWithTheSymbolShown) {
    const BoardModel& canyon = canyonBoard();
    const SpinResult result = evaluate(
        canyon,
        gridFromRows(canyon, {{2, 13, 2, 5, 2}, {9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}}));
    const std::vector<WinningCell> expected = {
        {1, 2, 2}, {2, 2, 13}, {3, 2, 2},  // line 1: row 1 is cell 2
        {1, 2, 2}, {2, 2, 13},             // line 21
        {1, 2, 2}, {2, 2, 13},             // line 27
        {1, 2, 2}, {2, 2, 13},             // line 47
    };
    EXPECT_EQ(result.winningCells, expected);
}

// A plain reading of the rules, line by line, to hold the fast scan to.
struct Reference {
    std::vector<LineWin> lines;
    std::vector<WinningCell> cells;
    // Summed before the line multiplier and boost, to be compared with winNumber.
    std::int64_t units = 0;
};

// Follows one line at a time from reel 1 and shares no scan state between lines. It relies on the
// same BoardModel tables as checkPayout, so it tests the scan and not the paytable or the line
// shapes themselves.
Reference referenceScan(const BoardModel& board, const Grid& grid) {
    Reference reference;
    for (int line = 1; line <= board.totalLineBet; ++line) {
        // Reel 1 fixes the symbol of the run for the whole line. A wild met later extends the run
        // but does not change what is being counted.
        const int symbol = grid[0][board.cellOfLine(line, 1) - 1];
        // Symbols that may not begin a line are dropped here, before wilds are looked at; a Canyon
        // 12 followed by four wilds therefore pays nothing on that line.
        if (!board.startsLine(symbol))
            continue;
        int count = 1;
        for (int reel = 2; reel <= 5; ++reel) {
            const int shown = grid[reel - 1][board.cellOfLine(line, reel) - 1];
            // The first reel showing neither the symbol nor a wild ends the run, so 2, 13, 2, 5, 2
            // counts three and the last 2 is ignored.
            if (shown != symbol && shown != board.wildIndex)
                break;
            ++count;
        }
        // A run below the symbol's own minimum must leave no trace: no line, no units and no
        // cells. Two 3s on Canyon stop here, while two 2s go on and pay.
        if (count < board.minimumCount(symbol))
            continue;
        reference.lines.emplace_back(line, count);
        reference.units += board.payFor(symbol, count);
        // Just the cells of the run are recorded, from reel 1 to reel count, with the symbol shown
        // there.
        for (int reel = 1; reel <= count; ++reel) {
            const int cell = board.cellOfLine(line, reel);
            reference.cells.push_back(
                {static_cast<std::uint8_t>(reel), static_cast<std::uint8_t>(cell), grid[reel - 1][cell - 1]});
        }
    }
    return reference;
}

// The fixed seed gives the same sequence of grids on every run, so the grid number in a failure
// can be reached again. One generator serves all boards in turn, so changing the number of draws
// for one board changes the grids of those after it.
TEST(CheckPayout, AgreesWithALineByLineReadingOnRandomAndWildHeavyGrids) {
    Random random(2024);
    for (const BoardModel* board : allBoards()) {
        SCOPED_TRACE(std::string(board->sceneName));
        for (int i = 0; i < 20000; ++i) {
            Grid grid{};
            fillRandom(*board, random, grid);
            // Every other grid gets extra wilds and line symbols on reel 1 to reach long runs.
            if (i % 2 == 1) {
                for (int reel = 1; reel <= 5; ++reel) {
                    // Starts at cell 2, so the hidden cell stays as fillRandom left it.
                    for (int cell = 2; cell <= board->cellsPerReel(); ++cell) {
                        const int roll = random.uniform(1, 6);
                        // A roll of 1 places a wild, and a roll of 2 copies the symbol reel 1
                        // shows in the same cell. Reel 1 is handled first, so the copies repeat
                        // its final symbols, including a wild placed there a moment ago.
                        if (roll == 1)
                            grid[reel - 1][cell - 1] = static_cast<std::uint8_t>(board->wildIndex);
                        if (roll == 2)
                            grid[reel - 1][cell - 1] = grid[0][cell - 1];
                    }
                }
            }
            const SpinResult result = evaluate(*board, grid);
            const Reference reference = referenceScan(*board, grid);
            // ASSERT ends the test at the first grid that differs; with thousands of grids a
            // single fault could otherwise flood the log.
            ASSERT_EQ(linesOf(result), reference.lines) << "grid " << i;
            ASSERT_EQ(result.winNumber, reference.units) << "grid " << i;
            ASSERT_EQ(result.winningCells, reference.cells) << "grid " << i;
        }
    }
}

// Symbol 9 is visible on reel 1 in the top row and on reel 2 in the middle row, so the row does
// not matter, just the reel.
TEST(IsSymbolOnReels, LooksAtVisibleCellsOfEveryListedReel) {
    const BoardModel& deer = deerBoard();
    const Grid grid =
        gridFromRows(deer, {{9, 5, 6, 3, 4}, {7, 9, 6, 3, 4}, {7, 5, 6, 3, 4}}, {7, 5, 9, 3, 4});
    const int firstTwo[] = {1, 2};
    const int firstThree[] = {1, 2, 3};
    EXPECT_TRUE(isSymbolOnReels(deer, grid, 9, firstTwo));
    EXPECT_FALSE(isSymbolOnReels(deer, grid, 9, firstThree));  // reel 3's scatter is in the hidden cell
    // With no reels listed there is none that lacks the symbol, so the answer is true. A caller
    // must not take it as proof that the symbol is on the grid.
    EXPECT_TRUE(isSymbolOnReels(deer, grid, 9, {}));
}

TEST(CheckPayout, BoostMultipliesTheWinButNotTheMegaWinThreshold) {
    const BoardModel& canyon = canyonBoard();
    // Symbol 1 three times on line 1 only: reel 2 row 1 is 1, so lines 21, 27, 47 also pay two.
    const Grid grid =
        gridFromRows(canyon, {{1, 1, 1, 5, 6}, {9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}});
    PayoutContext context;
    context.useBoostNumber = 3;
    // The boost acts on the coins and leaves the units alone: 26 units stay 26, while the win
    // grows from 2600 to 7800.
    const SpinResult result = evaluate(canyon, grid, context);
    ASSERT_EQ(result.winNumber, 20 + 2 + 2 + 2);
    EXPECT_EQ(result.totalWin, 26 * 100 * 3);
    EXPECT_FALSE(result.isMegaWin);

    // The limit is inclusive and tested one coin to either side: at this total bet 34999 is not a
    // mega win and 35000 is.
    EXPECT_FALSE(isMegaWin(34999, canyon.totalBet(100)));
    EXPECT_TRUE(isMegaWin(35000, canyon.totalBet(100)));
}

// At a bet of 5000 the steps lie at 0.6, 3 and 7 times the bet: 3000, 15000 and 35000. Each step
// belongs to the class above it. Wins from 15000 to 34999 have no class sound, and without a
// winning line even 35000 gives none.
TEST(CanyonWinSound, ClassesAgainstTheTotalBet) {
    const std::int64_t bet = 5000;
    struct Case {
        std::int64_t win;
        bool anyLine;
        CanyonWinSound sound;
    };
    const Case cases[] = {
        {0, false, CanyonWinSound::none},    {2999, true, CanyonWinSound::small},
        {3000, true, CanyonWinSound::big},   {14999, true, CanyonWinSound::big},
        {15000, true, CanyonWinSound::none}, {34999, true, CanyonWinSound::none},
        {35000, true, CanyonWinSound::huge}, {35000, false, CanyonWinSound::none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(canyonWinSoundFor(c.win, bet, c.anyLine), c.sound) << c.win;
    }
}

// At level 1 the increment is the natural logarithm of the bet, ln 5000 = 8.517. At level 2 the
// same bet adds 2.258, about a quarter of that. The bonus is the same for levels 31 and 80, so it
// does not keep growing with the level.
TEST(Score, IncrementFollowsTheBetAndTheLevelBefore) {
    EXPECT_NEAR(scoreIncrement(5000, 1), 8.517, 0.001);
    EXPECT_NEAR(scoreIncrement(5000, 2), 2.258, 0.001);
    EXPECT_NEAR(scoreIncrement(3000, 1), std::log(3000.0), 1e-12);
    EXPECT_EQ(levelUpBonusFor(2), 10000);
    EXPECT_EQ(levelUpBonusFor(31), 300000);
    EXPECT_EQ(levelUpBonusFor(80), 300000);
}

// Losing spins are used on purpose: score comes from the paid bet and needs no win. At 8.517 a
// spin, the increment for a bet of 5000, a score of 1 grows to about 94.7 after eleven spins and
// 103.2 after twelve.
TEST(Score, FreshCanyonPlayerReachesLevelTwoOnTheTwelfthPaidSpin) {
    const BoardModel& canyon = canyonBoard();
    // Every reel shows one symbol in all its rows and no two reels share one, so whatever cells a
    // line crosses, its run ends after reel 1.
    const Grid losing =
        gridFromRows(canyon, {{9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}});
    PayoutContext context;  // score 1, level 1, lineMultiplier 100
    for (int spin = 1; spin <= 12; ++spin) {
        const SpinResult result = evaluate(canyon, losing, context);
        ASSERT_TRUE(result.scored);
        EXPECT_EQ(result.levelUp, spin == 12) << spin;
        // Score and level live in the context, and the caller carries them over from the result.
        // Without this step every spin would start again from score 1 and level 2 would not be
        // reached.
        context.totalScore = result.totalScoreAfter;
        if (spin == 12) {
            EXPECT_EQ(result.levelAfter, 2);
            EXPECT_EQ(result.levelUpBonus, 10000);
        } else {
            EXPECT_EQ(result.levelUpBonus, 0);
        }
        context.levelBefore = result.levelAfter;
    }
}

// Two separate reasons for not scoring: the spin awards free spins, or it is itself a free spin.
// The score sits just below a level in both halves, so a wrongly added increment would also show
// as a level up.
TEST(Score, AwardingSpinAndFreeSpinsScoreNothing) {
    const BoardModel& canyon = canyonBoard();
    const Grid awarding =
        gridFromRows(canyon, {{12, 10, 11, 3, 4}, {9, 12, 11, 3, 4}, {9, 10, 12, 3, 4}, {9, 10, 11, 3, 4}});
    PayoutContext context;
    context.totalScore = 99.9;  // one more paid spin would level up
    SpinResult result = evaluate(canyon, awarding, context);
    EXPECT_TRUE(result.freeSpinsAwarded);
    EXPECT_FALSE(result.scored);
    EXPECT_EQ(result.scoreIncrement, 0);
    // Exact comparison of doubles is right here, because the score must come back untouched and
    // not merely close.
    EXPECT_EQ(result.totalScoreAfter, 99.9);
    EXPECT_FALSE(result.levelUp);

    const Grid losing =
        gridFromRows(canyon, {{9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}});
    // The score is still 99.9 and the grid awards nothing, so the free spin flag is the one thing
    // that can stop the scoring.
    context.isFreespin = true;
    result = evaluate(canyon, losing, context);
    EXPECT_FALSE(result.scored);
    EXPECT_FALSE(result.levelUp);
}

// Reuses one SpinResult for two spins, unlike evaluate. The first grid sets the bonus game, a wild
// on reel 3 and a line of 7, 7, wild; the second has none of these, so whatever remains was not
// cleared.
TEST(CheckPayout, NothingOfThePreviousSpinSurvives) {
    const BoardModel& jungle = jungleBoard();
    SpinResult result;
    result.endingFrameIndex =
        gridFromRows(jungle, {{10, 10, 10, 6, 5}, {7, 7, 12, 6, 5}, {11, 11, 11, 6, 5}});
    checkPayout(jungle, {}, result);
    // The first spin must really have filled the result, or the checks for emptiness below would
    // pass without showing anything.
    ASSERT_TRUE(result.bonusGameTriggered);
    ASSERT_FALSE(result.winningLineIndex.empty());
    // Replaces just the grid. The flags, lists and totals still hold the first spin's values when
    // checkPayout is called again.
    result.endingFrameIndex = gridFromRows(jungle, {{8, 9, 7, 6, 5}, {8, 9, 7, 6, 5}, {8, 9, 7, 6, 5}});
    checkPayout(jungle, {}, result);
    EXPECT_FALSE(result.bonusGameTriggered);
    EXPECT_FALSE(result.wildOnReelThree);
    EXPECT_TRUE(result.winningLineIndex.empty());
    EXPECT_TRUE(result.winningLineNumber.empty());
    EXPECT_TRUE(result.winningCells.empty());
    EXPECT_EQ(result.winNumber, 0);
    EXPECT_EQ(result.totalWin, 0);
}

}  // namespace
