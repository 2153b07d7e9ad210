/*
 * Gathers the draw, line and scan tables of one board into a single value, from its model and its
 * reels' draw ranges.
 */
#include "slots/BoardTables.h"

#include <algorithm>

BoardTables buildBoardTables(const BoardModel& board, std::span<const DrawRange> drawRanges) {
    BoardTables tables;
    std::copy(drawRanges.begin(), drawRanges.end(), tables.drawRanges.begin());
    tables.randomDraws = buildCellDraws(board, drawRanges, false);
    tables.freeSpinDraws = buildCellDraws(board, drawRanges, true);
    tables.lines = buildLineTables(board);
    tables.scan = buildBoardScan(board);
    return tables;
}
