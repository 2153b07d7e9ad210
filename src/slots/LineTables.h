#pragma once

#include <array>
#include <cstdint>

#include "slots/BoardModel.h"
#include "slots/SpinResult.h"

// Per-board tables for building the winning lists, built once before main.
struct LineTables {
    // cellOfLine[line - 1][reel - 1]: the spin-result cell of the line on the reel.
    std::array<std::array<std::uint8_t, 5>, 64> cellOfLine{};
    // winningCellsOfLine[line - 1]: the line's cells on reels 1 to 5 as winning cells, symbol 0.
    std::array<std::array<WinningCell, 5>, 64> winningCellsOfLine{};
};

// The tables of the shipped boards, indexed by board number.
extern const std::array<LineTables, 3> kLineTables;

// The tables of a board added by registerBoard.
const LineTables& addedLineTables(const BoardModel& board);

// The tables of a board.
inline const LineTables& lineTables(const BoardModel& board) {
    return board.number < static_cast<int>(kLineTables.size()) ? kLineTables[board.number]
                                                               : addedLineTables(board);
}
