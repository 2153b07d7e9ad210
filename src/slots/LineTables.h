#pragma once

#include <array>
#include <cstdint>

#include "slots/BoardModel.h"

// Per-board tables precomputed once for the payline scan. A set of lines is a 64-bit mask, bit
// line - 1; a set of visible rows is a 4-bit mask, bit row - 1.
struct LineTables {
    // linesThroughRows[reel - 1][rows]: the lines whose cell on that reel lies in one of the rows.
    std::array<std::array<std::uint64_t, 16>, 5> linesThroughRows{};
    // pay[symbol][count]: line-bet units for count in a row from reel 1, 0 below the minimum and for
    // symbols that start no line.
    std::array<std::array<std::uint16_t, 6>, 16> pay{};
    // minimumCount[symbol]: the count from which the symbol pays (6 for symbols that never pay).
    std::array<std::uint8_t, 16> minimumCount{};
};

// The tables of a board, built on first use (thread-safe).
const LineTables& lineTables(const BoardModel& board);
