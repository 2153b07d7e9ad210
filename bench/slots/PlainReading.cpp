/*
 * Fills the caller's grid with random symbols, walks each bet line from the first reel to add up
 * its pay, then tests the whole grid for features; paying lines go into three parallel lists,
 * matched by index.
 */
#include "PlainReading.h"

#include <array>

#include "core/Random.h"
#include "slots/BoardTables.h"
#include "slots/Generation.h"
#include "slots/Payout.h"

PlainSpin plainSpin(const BoardModel& board, Random& random, Grid& grid, PlainLists& lists) {
    // The reels' draw ranges as the board keeps them, once per board, as a first implementation would.
    const auto& ranges = board.tables->drawRanges;
    for (int reel = 1; reel <= board.reels; ++reel) {
        const DrawRange& range = ranges[static_cast<std::size_t>(reel - 1)];
        for (int cell = 1; cell <= board.cellsPerReel(); ++cell) {
            // Draws run reel by reel, so changing the loop order gives another grid for the same
            // seed.
            const int symbol = random.uniform(range.low, range.high);
            grid[reel - 1][cell - 1] =
                static_cast<std::uint8_t>(symbol == range.wildFrom ? board.wildIndex : symbol);
        }
    }
    lists.lines.clear();
    lists.counts.clear();
    lists.symbols.clear();
    PlainSpin spin;
    for (int line = 1; line <= board.totalLineBet; ++line) {
        const int symbol = grid[0][board.cellOfLine(line, 1) - 1];
        if (!board.startsLine(symbol))
            continue;
        // With wildIndex 13, a line showing 3, 13, 3, 5 stops at count 3. grid[count] is already
        // the next reel, as the grid counts from 0.
        int count = 1;
        while (count < board.reels) {
            const int shown = grid[count][board.cellOfLine(line, count + 1) - 1];
            if (shown != symbol && shown != board.wildIndex)
                break;
            ++count;
        }
        const int pay = board.payFor(symbol, count);
        if (pay == 0)
            continue;
        spin.units += pay;
        lists.lines.push_back(line);
        lists.counts.push_back(count);
        lists.symbols.push_back(symbol);
    }
    const bool scatters = isSymbolOnReels(board, grid, board.scatterIndex, board.scatterLineIndex);
    // A bonusIndex of 0 means no bonus symbol, so the grid isn't searched for it.
    spin.bonusGame =
        board.bonusIndex != 0 && isSymbolOnReels(board, grid, board.bonusIndex, board.bonusLineIndex);
    // When both features land, the bonus game wins.
    spin.freeSpins = scatters && !spin.bonusGame;
    spin.superSpin = isFireColumn(board, grid);
    return spin;
}
