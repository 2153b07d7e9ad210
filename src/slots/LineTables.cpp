#include "slots/LineTables.h"

namespace {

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
        tables.minimumCount[symbol] = pays ? static_cast<std::uint8_t>(board.minimumCount(symbol)) : 6;
        for (int count = 0; count <= 5 && pays; ++count) {
            tables.pay[symbol][count] = static_cast<std::uint16_t>(board.payFor(symbol, count));
        }
    }
    return tables;
}

}  // namespace

const LineTables& lineTables(const BoardModel& board) {
    static const LineTables canyon = buildTables(canyonBoard());
    static const LineTables deer = buildTables(deerBoard());
    static const LineTables jungle = buildTables(jungleBoard());
    switch (board.id) {
        case BoardId::Canyon:
            return canyon;
        case BoardId::Deer:
            return deer;
        case BoardId::Jungle:
            return jungle;
    }
    return canyon;
}
