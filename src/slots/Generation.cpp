/*
 * Fills grids with random symbols, plain or with a feature forced in. Each board's draw ranges are
 * turned once into tables with one entry per cell, and the fills hand those tables to drawGrid.
 * The tables of the shipped boards are built during start-up; an added board needs prepareDraws
 * before its first fill. The forcing functions call fillRandom first and then overwrite cells,
 * since the fill would wipe out anything written earlier.
 */
#include "slots/Generation.h"

#include <deque>

#include "core/GlobalVariable.h"
#include "core/Random.h"
#include "core/UtilityBasic.h"
#include "slots/BoardTables.h"
#include "slots/CellDraw.h"

namespace {

std::uint8_t asCell(int symbol) {
    return static_cast<std::uint8_t>(symbol);
}

int lastCell(const BoardModel& board) {
    return board.cellsPerReel();
}

// A lane is one cell, counted reel by reel: with five cells per reel, cell 1 of reel 2 is lane 5.
// One 64-bit random word serves four lanes with 16 bits each, so 20 lanes take 5 words and 25
// lanes take (25 + 3) / 4 = 7.
CellDraws buildDraws(const BoardModel& board, bool freeSpin) {
    CellDraws draws;
    const int cells = lastCell(board);
    draws.lanes = board.reels * cells;
    draws.words = (draws.lanes + 3) / 4;
    for (int reel = 1; reel <= board.reels; ++reel) {
        const DrawRange range = freeSpin ? DrawRange{1, board.regularTotal, 0} : drawRange(board, reel);
        for (int cell = 1; cell <= cells; ++cell) {
            const int lane = (reel - 1) * cells + cell - 1;
            const int size = range.high - range.low + 1;
            draws.range[lane] = static_cast<std::uint16_t>(size);
            // A 16-bit piece times size gives the draw in its high half, and a low half below this
            // threshold is rejected so that each value keeps equally many pieces. For size 12 the
            // threshold is 65536 - 12 x 5461 = 4, which leaves 65532 pieces, 5461 per value.
            draws.threshold[lane] = static_cast<std::uint16_t>(65536 % size);
            draws.low[lane] = asCell(range.low);
            draws.wildFrom[lane] = asCell(range.wildFrom);
            // Added to a symbol that equals wildFrom, this offset yields the wild. The sum is a
            // byte that wraps, so a wild below wildFrom works too.
            draws.toWild[lane] = asCell(range.wildFrom == 0 ? 0 : board.wildIndex - range.wildFrom);
        }
    }
    return draws;
}

// The draws of fillRandom per shipped board (board-number order) and of the Deer free spin, built before main
// (the board models are constant-initialised) so that a spin looks them up without a guard.
const std::array<CellDraws, 3> kRandomDraws = {
    buildDraws(canyonBoard(), false), buildDraws(deerBoard(), false), buildDraws(jungleBoard(), false)};
const CellDraws kDeerFreeSpinDraws = buildDraws(deerBoard(), true);

// An added board's draws, built when it is registered; entries never move.
struct AddedDraws {
    CellDraws random;
    CellDraws freeSpin;
};

// Created on the first call, so a board can be registered during start-up whatever the order of
// initialisation.
std::deque<AddedDraws>& addedDraws() {
    static std::deque<AddedDraws> added;
    return added;
}

// Shipped boards index the arrays by number; added ones count from kShippedBoardCount, and at()
// throws for a number that was not registered. A free-spin request gets its own draws on Deer
// rules only, the ordinary ones elsewhere.
const CellDraws& cellDraws(const BoardModel& board, bool freeSpin = false) {
    if (board.number >= kShippedBoardCount) {
        const AddedDraws& added =
            addedDraws().at(static_cast<std::size_t>(board.number - kShippedBoardCount));
        return freeSpin && board.id == BoardId::Deer ? added.freeSpin : added.random;
    }
    if (freeSpin && board.id == BoardId::Deer)
        return kDeerFreeSpinDraws;
    return kRandomDraws[static_cast<int>(board.number)];
}

}  // namespace

DrawRange drawRange(const BoardModel& board, int reel) {
    const int symbols = board.numSymbols;
    switch (board.id) {
        case BoardId::Canyon:
            // Reel 1 never the super symbol or the wild; reels 4 and 5 never the scatter (12 -> wild).
            if (reel == 1)
                return {board.superIndex + 1, symbols - 1, 0};
            if (reel <= 3)
                return {1, symbols, 0};
            // wildFrom is also the top of the range, so the wild takes exactly one value's share:
            // with draws 1 to 12, one in 12.
            return {1, symbols - 1, symbols - 1};
        case BoardId::Deer:
            // Reel 1 never the wild; reels 4 and 5 never the scatter or symbol 8 (8 -> wild).
            if (reel == 1)
                return {1, symbols - 1, 0};
            if (reel <= 3)
                return {1, symbols, 0};
            return {1, symbols - 2, symbols - 2};
        case BoardId::Jungle:
            // No draw ever yields the wild; reels 4 and 5 show regular symbols only.
            if (reel <= 3)
                return {1, symbols - 1, 0};
            return {1, symbols - 3, 0};
    }
    return {1, symbols, 0};
}

// Draws a single cell without the tables, by the same range and substitution. A wildFrom of 0
// matches nothing because the ranges start at 1 or above.
int drawSymbol(const BoardModel& board, int reel, Random& random) {
    const DrawRange range = drawRange(board, reel);
    const int symbol = random.uniform(range.low, range.high);
    return symbol == range.wildFrom ? board.wildIndex : symbol;
}

// The number must be kShippedBoardCount or higher. The resize makes the new entry land at the
// board's own index; registering a number again drops the old entry and those after it.
void prepareDraws(const BoardModel& board) {
    addedDraws().resize(static_cast<std::size_t>(board.number - kShippedBoardCount));
    addedDraws().push_back({buildDraws(board, false), buildDraws(board, true)});
}

const CellDraws& fillRandomDraws(const BoardModel& board) {
    return cellDraws(board);
}

void fillRandom(const BoardModel& board, Random& random, Grid& grid) {
    drawGrid(cellDraws(board), random, grid);
}

void fillFreeSpin(const BoardModel& board, Random& random, Grid& grid) {
    drawGrid(cellDraws(board, true), random, grid);
}

// The whole grid is drawn, held cells included, and then copied selectively, so what is taken from
// random does not depend on how many cells are held. The hidden cell is redrawn by the same rule.
void fillRespin(const BoardModel& board, Random& random, Grid& grid) {
    Grid drawn{};
    drawGrid(cellDraws(board), random, drawn);
    for (int reel = 0; reel < board.reels; ++reel) {
        for (int cell = 0; cell < lastCell(board); ++cell) {
            std::uint8_t& symbol = grid[reel][cell];
            if (symbol != board.fireIndex && symbol != board.wildIndex)
                symbol = drawn[reel][cell];  // fire and wild held
        }
    }
}

int forceScatterOnLine(const BoardModel& board, Random& random, Grid& grid) {
    fillRandom(board, random, grid);
    const int line = random.uniform(1, board.totalLineBet);
    for (int reel = 1; reel <= 3; ++reel) {
        grid[reel - 1][board.cellOfLine(line, reel) - 1] = asCell(board.scatterIndex);
    }
    return line;
}

// A reel listed twice gets two independent draws, which may hit the same cell.
void forceSymbolOnReels(const BoardModel& board, int symbol, std::span<const int> reels, Random& random,
                        Grid& grid) {
    fillRandom(board, random, grid);
    for (int reel : reels) {
        grid[reel - 1][random.uniform(2, lastCell(board)) - 1] = asCell(symbol);
    }
}

void forceBigWin(const BoardModel& board, Random& random, Grid& grid) {
    fillRandom(board, random, grid);
    auto& reelOne = grid[0];
    if (board.id == BoardId::Deer) {
        for (int cell = 2; cell <= lastCell(board); ++cell)
            reelOne[cell - 1] = asCell(board.fireIndex);
        return;
    }
    if (board.id != BoardId::Canyon)
        return;

    const std::uint8_t super = asCell(board.superIndex);
    const int count = UtilityBasic::skewedRandom(random, 4, GlobalVariable::canyonBigWinDistribution);
    if (count == 4) {
        for (int cell = 2; cell <= 5; ++cell)
            reelOne[cell - 1] = super;
    } else if (count == 3) {
        const int spared = random.uniform(2, 5);
        for (int cell = 2; cell <= 5; ++cell) {
            if (cell != spared)
                reelOne[cell - 1] = super;
        }
    } else if (count == 2) {
        // Not a uniform pair: the second cell is drawn below the first.
        const int first = random.uniform(2, 4);
        // The pairs are therefore weighted: cells 4 and 5 come up with chance 1/3, cells 2 and 3
        // with 1/3 x 1/3 = 1/9.
        const int second = random.uniform(first + 1, 5);
        reelOne[first - 1] = super;
        reelOne[second - 1] = super;
    } else {
        reelOne[random.uniform(2, 5) - 1] = super;
    }
}

bool hasSuperOnFirstReel(const BoardModel& board, const Grid& grid) {
    // Index 0 means the board has no such symbol; without this test a cell holding 0 would count
    // as one.
    if (board.superIndex == 0)
        return false;
    for (int cell = 2; cell <= lastCell(board); ++cell) {
        if (grid[0][cell - 1] == board.superIndex)
            return true;
    }
    return false;
}

bool isFireColumn(const BoardModel& board, const Grid& grid) {
    if (board.fireIndex == 0)
        return false;
    for (int cell = 2; cell <= lastCell(board); ++cell) {
        if (grid[0][cell - 1] != board.fireIndex)
            return false;
    }
    return true;
}
