#include "ExactOdds.h"

#include <array>
#include <cmath>

#include "slots/Generation.h"

namespace {

// The chance of each symbol in one cell of a reel.
std::array<double, 16> cellOdds(const BoardModel& board, int reel) {
    std::array<double, 16> odds{};
    const DrawRange range = drawRange(board, reel);
    const double each = 1.0 / (range.high - range.low + 1);
    for (int drawn = range.low; drawn <= range.high; ++drawn) {
        odds[drawn == range.wildFrom ? board.wildIndex : drawn] += each;
    }
    return odds;
}

// The chance that a reel shows the symbol in at least one visible cell.
double onReel(const std::array<double, 16>& odds, int symbol, int rows) {
    return 1 - std::pow(1 - odds[symbol], rows);
}

}  // namespace

RandomFillOdds randomFillOdds(const BoardModel& board) {
    std::array<std::array<double, 16>, 5> odds;
    for (int reel = 1; reel <= 5; ++reel)
        odds[reel - 1] = cellOdds(board, reel);

    // One line: the symbol on reel 1 and how far it runs with the wild; a run of exactly c pays
    // payFor(symbol, c), which is 0 below the symbol's minimum.
    double linePay = 0;
    for (int symbol = 1; symbol <= board.numSymbols; ++symbol) {
        if (!board.startsLine(symbol))
            continue;
        double runAtLeast = odds[0][symbol];
        for (int count = 1; count <= 5; ++count) {
            const double longer =
                count < 5 ? runAtLeast * (odds[count][symbol] + odds[count][board.wildIndex]) : 0;
            linePay += (runAtLeast - longer) * board.payFor(symbol, count);
            runAtLeast = longer;
        }
    }

    RandomFillOdds result;
    result.rtp = linePay;  // totalLineBet lines per bet of totalLineBet units
    double scatters = 1;
    for (int reel : board.scatterLineIndex)
        scatters *= onReel(odds[reel - 1], board.scatterIndex, board.rows);
    if (board.bonusIndex != 0) {
        double bonus = 1;
        double both = 1;
        for (int reel : board.bonusLineIndex) {
            const auto& reelOdds = odds[reel - 1];
            const double none =
                std::pow(1 - reelOdds[board.scatterIndex] - reelOdds[board.bonusIndex], board.rows);
            bonus *= onReel(reelOdds, board.bonusIndex, board.rows);
            both *= 1 - std::pow(1 - reelOdds[board.scatterIndex], board.rows) -
                    std::pow(1 - reelOdds[board.bonusIndex], board.rows) + none;
        }
        result.bonusGame = bonus;
        result.freeSpinsAwarded = scatters - both;  // scatters without the bonus game
    } else {
        result.freeSpinsAwarded = scatters;
    }
    if (board.fireIndex != 0)
        result.fireColumn = std::pow(odds[0][board.fireIndex], board.rows);
    return result;
}
