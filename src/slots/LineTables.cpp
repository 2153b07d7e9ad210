#include "slots/LineTables.h"

#include <span>

namespace {

unsigned reelMask(std::span<const int> reels) {
    unsigned mask = 0;
    for (int reel : reels)
        mask |= 1u << (reel - 1);
    return mask;
}

LineTables buildTables(const BoardModel& board) {
    LineTables tables;
    for (int reel = 1; reel <= board.reels; ++reel) {
        for (int rows = 0; rows < 16; ++rows) {
            std::uint64_t lines = 0;
            for (int line = 1; line <= board.totalLineBet; ++line) {
                const int row = board.payoffLineIndex[line - 1][reel - 1];
                if ((rows >> (row - 1)) & 1)
                    lines |= std::uint64_t{1} << (line - 1);
            }
            tables.linesThroughRows[reel - 1][rows] = lines;
        }
    }
    for (int symbol = 0; symbol < 16; ++symbol) {
        const bool pays = symbol >= 1 && symbol <= board.numSymbols && board.startsLine(symbol);
        tables.minimumCount[symbol] = pays ? static_cast<std::uint8_t>(board.minimumCount(symbol)) : 2;
        tables.startsLine[symbol] = pays ? ~std::uint64_t{0} : 0;
        tables.paysTwo[symbol] = pays && tables.minimumCount[symbol] == 2 ? ~std::uint64_t{0} : 0;
        for (int count = 0; count <= 5 && pays; ++count) {
            tables.pay[symbol][count] = static_cast<std::uint16_t>(board.payFor(symbol, count));
        }
    }
    for (int line = 1; line <= board.totalLineBet; ++line) {
        for (int reel = 1; reel <= board.reels; ++reel) {
            tables.cellOfLine[line - 1][reel - 1] = static_cast<std::uint8_t>(board.cellOfLine(line, reel));
            tables.winningCellsOfLine[line - 1][reel - 1] = {static_cast<std::uint8_t>(reel),
                                                             tables.cellOfLine[line - 1][reel - 1], 0};
        }
    }
    tables.scatterReels = reelMask(board.scatterLineIndex);
    tables.bonusReels = reelMask(board.bonusLineIndex);
    tables.wildReels = reelMask(board.wildLineIndex);
    for (int reel = 1; reel <= board.reels; ++reel) {
        const auto onReel = [&](unsigned reels, int symbol) {
            return (reels >> (reel - 1)) & 1 ? 1u << symbol : 0;
        };
        tables.triggerSymbols[reel - 1] = onReel(tables.scatterReels, board.scatterIndex) |
                                          onReel(tables.bonusReels, board.bonusIndex) |
                                          onReel(tables.wildReels, board.wildIndex);
    }
    return tables;
}

}  // namespace

// The board models are constant-initialised, so they are ready when this runs.
const std::array<LineTables, 3> kLineTables = {buildTables(canyonBoard()), buildTables(deerBoard()),
                                               buildTables(jungleBoard())};
