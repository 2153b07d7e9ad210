#pragma once

#include <array>
#include <cstdint>

#include "slots/BoardModel.h"
#include "slots/SpinResult.h"

// Per-board tables for building the winning lists, built once when the board is loaded.
struct LineTables {
    // cellOfLine[line - 1][reel - 1]: the spin-result cell of the line on the reel.
    std::array<std::array<std::uint8_t, 5>, 64> cellOfLine{};
    // winningCellsOfLine[line - 1]: the line's cells on reels 1 to 5 as winning cells, symbol 0.
    std::array<std::array<WinningCell, 5>, 64> winningCellsOfLine{};
};

// The tables of a board's lines (its paylines must be set).
LineTables buildLineTables(const BoardModel& board);

// The tables built for a loaded board.
const LineTables& lineTables(const BoardModel& board);
