#include "slots/LineTables.h"

#include <deque>

#include "slots/BoardTables.h"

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

// Added boards' tables, by board number less the shipped boards; entries never move.
std::deque<LineTables>& added() {
    static std::deque<LineTables> tables;
    return tables;
}

}  // namespace

// The board models are constant-initialised, so they are ready when this runs.
const std::array<LineTables, 3> kLineTables = {buildTables(canyonBoard()), buildTables(deerBoard()),
                                               buildTables(jungleBoard())};

void prepareLineTables(const BoardModel& board) {
    added().resize(static_cast<std::size_t>(board.number - kShippedBoardCount));
    added().push_back(buildTables(board));
}

const LineTables& addedLineTables(const BoardModel& board) {
    return added().at(static_cast<std::size_t>(board.number - kShippedBoardCount));
}
