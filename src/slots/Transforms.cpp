/*
 * Writes super symbols or wilds over a stopped grid, logging each written cell in changedCells
 * through one shared helper. Both transforms empty that log first and draw reel by reel or row by
 * row in a fixed order.
 */
#include "slots/Transforms.h"

#include "core/GlobalVariable.h"
#include "core/Random.h"
#include "core/UtilityBasic.h"

namespace {

void write(SpinResult& result, int reel, int cell, int symbol) {
    result.setSymbol(reel, cell, symbol);
    result.changedCells.push_back({static_cast<std::uint8_t>(reel), static_cast<std::uint8_t>(cell)});
}

}  // namespace

void sweep(const BoardModel& board, Random& random, SpinResult& result) {
    result.changedCells.clear();
    result.sweepRows.clear();
    for (int cell = 1; cell <= board.cellsPerReel(); ++cell) {
        if (result.symbolAt(1, cell) != board.superIndex)
            continue;
        // One draw per matching row: a reach of 3 gives lastReel 4, filling reels 2 to 4.
        const int reach = UtilityBasic::skewedRandom(random, 4, GlobalVariable::canyonBigWinChange);
        const int lastReel = 1 + reach;
        result.sweepRows.push_back({static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(lastReel)});
        for (int reel = 2; reel <= lastReel; ++reel)
            write(result, reel, cell, board.superIndex);
    }
}

void expandWild(const BoardModel& board, Random& random, SpinResult& result) {
    result.changedCells.clear();
    // Needs a non-empty wildLineIndex.
    const int expanding = board.wildLineIndex.front();
    for (int cell = 1; cell <= board.cellsPerReel(); ++cell)
        write(result, expanding, cell, board.wildIndex);
    // Draws start at 2 because cell 1 is hidden; the expanding reel is skipped and uses no draw.
    for (int reel = 2; reel <= board.reels; ++reel) {
        if (reel != expanding)
            write(result, reel, random.uniform(2, board.cellsPerReel()), board.wildIndex);
    }
}
