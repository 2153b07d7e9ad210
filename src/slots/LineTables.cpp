/*
 * Flattens a board's paylines into fixed arrays, so listing winners copies a line's cells and
 * fills in only the symbols.
 */
#include "slots/LineTables.h"

#include "slots/BoardTables.h"

LineTables buildLineTables(const BoardModel& board) {
    LineTables tables;
    // totalLineBet must not exceed 64 nor reels 5, the array sizes.
    for (int line = 1; line <= board.totalLineBet; ++line) {
        for (int reel = 1; reel <= board.reels; ++reel) {
            tables.cellOfLine[line - 1][reel - 1] = static_cast<std::uint8_t>(board.cellOfLine(line, reel));
            tables.winningCellsOfLine[line - 1][reel - 1] = {static_cast<std::uint8_t>(reel),
                                                             tables.cellOfLine[line - 1][reel - 1], 0};
        }
    }
    return tables;
}

const LineTables& lineTables(const BoardModel& board) {
    // The board's tables pointer must already be set.
    return board.tables->lines;
}
