/*
 * Turns a board's draw ranges into per-cell lane tables, fills grids from them, and lays forced
 * outcomes over such a fill. The fills read the tables through board.tables, so those must be
 * built first. The forcing procedures fill the grid before they place symbols, because a fill
 * overwrites every cell. Reels and cells count from 1 in the rules and from 0 in the arrays, hence
 * the many "- 1".
 */
#include "slots/Generation.h"

#include <array>

#include "core/GlobalVariable.h"
#include "core/Random.h"
#include "core/UtilityBasic.h"
#include "slots/BoardTables.h"
#include "slots/CellDraw.h"
#include "slots/FeatureRules.h"

namespace {

std::uint8_t asCell(int symbol) {
    return static_cast<std::uint8_t>(symbol);
}

int lastCell(const BoardModel& board) {
    return board.cellsPerReel();
}

const CellDraws& cellDraws(const BoardModel& board, bool freeSpin = false) {
    return freeSpin ? board.tables->freeSpinDraws : board.tables->randomDraws;
}

}  // namespace

CellDraws buildCellDraws(const BoardModel& board, std::span<const DrawRange> ranges, bool regularOnly) {
    CellDraws draws;
    const int cells = lastCell(board);
    draws.lanes = board.reels * cells;
    // Rounded up: 20 lanes take 5 outputs, and 25 take 7, the last giving just one piece.
    draws.words = (draws.lanes + 3) / 4;
    for (int reel = 1; reel <= board.reels; ++reel) {
        const DrawRange range = regularOnly ? DrawRange{1, board.regularTotal, 0} : ranges[reel - 1];
        for (int cell = 1; cell <= cells; ++cell) {
            const int lane = (reel - 1) * cells + cell - 1;
            const int size = range.high - range.low + 1;
            draws.range[lane] = static_cast<std::uint16_t>(size);
            // With size 10 the threshold is 6, which leaves 65530 pieces, exactly 6553 for each
            // value. The size must be at least 1, or this divides by zero.
            draws.threshold[lane] = static_cast<std::uint16_t>(65536 % size);
            draws.low[lane] = asCell(range.low);
            draws.wildFrom[lane] = asCell(range.wildFrom);
            // A negative difference wraps in the byte: wildFrom 11 and wild 2 give -9, stored as
            // 247, and 11 + 247 = 258 comes out as 2. With wildFrom 0 nothing is added.
            draws.toWild[lane] = asCell(range.wildFrom == 0 ? 0 : board.wildIndex - range.wildFrom);
        }
    }
    return draws;
}

DrawRange drawRange(const BoardModel& board, int reel) {
    return board.tables->drawRanges[static_cast<std::size_t>(reel - 1)];
}

int drawSymbol(const BoardModel& board, int reel, Random& random) {
    const DrawRange range = drawRange(board, reel);
    const int symbol = random.uniform(range.low, range.high);
    return symbol == range.wildFrom ? board.wildIndex : symbol;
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

void fillRespin(const BoardModel& board, Random& random, Grid& grid) {
    // Drawn into a grid of its own because drawGrid overwrites every cell, held ones included.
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

void forceSymbolOnReels(const BoardModel& board, int symbol, std::span<const int> reels, Random& random,
                        Grid& grid) {
    fillRandom(board, random, grid);
    for (int reel : reels) {
        // Starts at 2 to pass over the hidden cell. A reel listed twice gets two draws, which may
        // hit the same cell.
        grid[reel - 1][random.uniform(2, lastCell(board)) - 1] = asCell(symbol);
    }
}

void forceBigWin(const BoardModel& board, Random& random, Grid& grid) {
    fillRandom(board, random, grid);
    if (const auto feature = featureRules(board).bigWinFeature)
        feature(board, random, grid);
}

bool hasSuperOnFirstReel(const BoardModel& board, const Grid& grid) {
    // Index 0 means the board has no such symbol; without this test the zero cells of a cleared
    // grid would match.
    if (board.superIndex == 0)
        return false;
    for (int cell = 2; cell <= lastCell(board); ++cell) {
        if (grid[0][cell - 1] == board.superIndex)
            return true;
    }
    return false;
}

bool isFireColumn(const BoardModel& board, const Grid& grid) {
    // As above, a cleared grid would otherwise pass for a full fire column.
    if (board.fireIndex == 0)
        return false;
    for (int cell = 2; cell <= lastCell(board); ++cell) {
        if (grid[0][cell - 1] != board.fireIndex)
            return false;
    }
    return true;
}
