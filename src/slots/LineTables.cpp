#include "slots/LineTables.h"

#include "slots/BoardKey.h"

namespace {

LineTables buildTables(const BoardModel& board) {
    LineTables tables;
    for (int line = 1; line <= board.totalLineBet; ++line) {
        for (int reel = 1; reel <= board.reels; ++reel) {
            tables.cellOfLine[line - 1][reel - 1] = static_cast<std::uint8_t>(board.cellOfLine(line, reel));
            tables.winningCellsOfLine[line - 1][reel - 1] = {static_cast<std::uint8_t>(reel),
                                                             tables.cellOfLine[line - 1][reel - 1], 0};
        }
    }
    return tables;
}

// The game's boards by BoardId; the board models are constant-initialised, so they are ready when this
// runs.
const GameBoards kGameBoards;
const std::array<LineTables, 3> kLineTables = {buildTables(canyonBoard()), buildTables(deerBoard()),
                                               buildTables(jungleBoard())};

}  // namespace

const LineTables& lineTables(const BoardModel& board) {
    const int index = kGameBoards.indexOf(board);
    if (index >= 0)
        return kLineTables[static_cast<std::size_t>(index)];
    return foreignBoardTables<LineTables>(board, buildTables);
}
