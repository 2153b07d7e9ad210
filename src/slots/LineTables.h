#pragma once

#include <array>
#include <cstdint>

#include "slots/BoardModel.h"
#include "slots/SpinResult.h"

// Per-board tables for the payline scan, built once before main. A set of lines is a 64-bit mask,
// bit line - 1; a set of visible rows is a 4-bit mask, bit row - 1; a set of reels a 5-bit mask.
struct LineTables {
    // linesThroughRows[reel - 1][rows]: the lines whose cell on that reel lies in one of the rows.
    std::array<std::array<std::uint64_t, 16>, 5> linesThroughRows{};
    // pay[symbol][count]: line-bet units for count in a row from reel 1, 0 below the minimum and for
    // symbols that start no line.
    std::array<std::array<std::uint16_t, 6>, 16> pay{};
    // minimumCount[symbol]: the count from which the symbol pays (2 for symbols that never pay,
    // whose lines startsLine empties anyway).
    std::array<std::uint8_t, 16> minimumCount{};
    // startsLine[symbol]: every line for a symbol that starts lines, none for the others.
    std::array<std::uint64_t, 16> startsLine{};
    // paysTwo[symbol]: every line for a symbol that pays from two in a row, none for the others.
    std::array<std::uint64_t, 16> paysTwo{};
    // cellOfLine[line - 1][reel - 1]: the spin-result cell of the line on the reel.
    std::array<std::array<std::uint8_t, 5>, 64> cellOfLine{};
    // winningCellsOfLine[line - 1]: the line's cells on reels 1 to 5 as winning cells, symbol 0.
    std::array<std::array<WinningCell, 5>, 64> winningCellsOfLine{};
    // The trigger reels as reel masks (bit reel - 1).
    unsigned scatterReels = 0;
    unsigned bonusReels = 0;
    unsigned wildReels = 0;
    // triggerSymbols[reel - 1]: bit s for each of the scatter, bonus and wild symbols that must show
    // on that reel for its feature. The three are different symbols, so one mask holds them all.
    std::array<std::uint32_t, 5> triggerSymbols{};
};

// The tables of every board, indexed by BoardId.
extern const std::array<LineTables, 3> kLineTables;

// The tables of a board.
inline const LineTables& lineTables(const BoardModel& board) {
    return kLineTables[static_cast<int>(board.id)];
}
