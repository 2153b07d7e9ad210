#include "slots/Payout.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/GlobalVariable.h"
#include "core/UtilityBasic.h"
#include "slots/LineTables.h"

namespace {

// rowsShowing[reel - 1][symbol]: the visible rows of the reel showing the symbol, as a row mask.
using RowsShowing = std::array<std::array<std::uint8_t, 16>, kMaxReels>;

RowsShowing rowsShowing(const BoardModel& board, const Grid& grid) {
    RowsShowing rows{};
    for (int reel = 0; reel < board.reels; ++reel) {
        for (int row = 0; row < board.rows; ++row) {
            rows[reel][grid[reel][row + 1] & 15] |= static_cast<std::uint8_t>(1 << row);
        }
    }
    return rows;
}

bool onReels(const RowsShowing& rows, int symbol, std::span<const int> reels) {
    return std::all_of(reels.begin(), reels.end(), [&](int reel) { return rows[reel - 1][symbol] != 0; });
}

// The payline scan. Lines are taken in sets: all lines leaving one row of reel 1 share the line
// symbol, and each further reel narrows the set to the lines whose cell there shows it or the wild.
// What survives reel k is the set of lines with a run of at least k.
void scanLines(const BoardModel& board, const Grid& grid, const RowsShowing& rows, SpinResult& result) {
    const LineTables& tables = lineTables(board);
    const int wild = board.wildIndex;
    std::uint64_t winners = 0;
    std::array<std::uint8_t, 64> countOfLine{};  // the run of each winning line
    std::int64_t units = 0;

    for (int row = 0; row < board.rows; ++row) {
        const int symbol = grid[0][row + 1];
        const int minimum = tables.minimumCount[symbol & 15];
        if (minimum > 5)
            continue;  // scatter, wild or bonus: starts no line
        std::array<std::uint64_t, 7> runOfAtLeast{};
        std::uint64_t lines = tables.linesThroughRows[0][1u << row];
        int reached = 1;
        runOfAtLeast[1] = lines;
        for (int reel = 1; reel < board.reels && lines != 0; ++reel) {
            const unsigned matching = rows[reel][symbol] | rows[reel][wild];
            lines &= tables.linesThroughRows[reel][matching];
            runOfAtLeast[++reached] = lines;
        }
        for (int count = minimum; count <= reached; ++count) {
            const std::uint64_t exactly = runOfAtLeast[count] & ~runOfAtLeast[count + 1];
            if (exactly == 0)
                continue;
            units += std::int64_t{std::popcount(exactly)} * tables.pay[symbol][count];
            winners |= exactly;
            for (std::uint64_t bits = exactly; bits != 0; bits &= bits - 1) {
                countOfLine[std::countr_zero(bits)] = static_cast<std::uint8_t>(count);
            }
        }
    }

    result.winNumber = units;
    for (std::uint64_t bits = winners; bits != 0; bits &= bits - 1) {
        const int line = std::countr_zero(bits) + 1;
        const int count = countOfLine[line - 1];
        result.winningLineIndex.push_back(line);
        result.winningLineNumber.push_back(count);
        for (int reel = 1; reel <= count; ++reel) {
            const int cell = board.cellOfLine(line, reel);
            result.winningCells.push_back(
                {static_cast<std::uint8_t>(reel), static_cast<std::uint8_t>(cell), grid[reel - 1][cell - 1]});
        }
    }
}

}  // namespace

bool isSymbolOnReels(const BoardModel& board, const Grid& grid, int symbol, std::span<const int> reels) {
    for (int reel : reels) {
        const auto& cells = grid[reel - 1];
        if (std::find(cells.begin() + 1, cells.begin() + 1 + board.rows, symbol) ==
            cells.begin() + 1 + board.rows) {
            return false;
        }
    }
    return true;
}

double scoreIncrement(std::int64_t totalBet, int levelBefore) {
    return std::log(static_cast<double>(totalBet)) / (1 + 4 * std::log(static_cast<double>(levelBefore)));
}

std::int64_t levelUpBonusFor(int level) {
    return std::min(GlobalVariable::levelUpMaxBonus, GlobalVariable::levelUpBonusMultiplier * (level - 1));
}

bool isMegaWin(std::int64_t totalWin, std::int64_t totalBet) {
    return totalWin >= GlobalVariable::megaWinEffectMultiplier * totalBet;
}

CanyonWinSound canyonWinSoundFor(std::int64_t totalWin, std::int64_t totalBet, bool anyLineWon) {
    if (!anyLineWon)
        return CanyonWinSound::none;
    if (isMegaWin(totalWin, totalBet))
        return CanyonWinSound::huge;
    if (10 * totalWin < 6 * totalBet)
        return CanyonWinSound::small;
    if (totalWin < 3 * totalBet)
        return CanyonWinSound::big;
    return CanyonWinSound::none;
}

void checkPayout(const BoardModel& board, const PayoutContext& context, SpinResult& result) {
    result.clearEvaluation();
    const Grid& grid = result.endingFrameIndex;
    const RowsShowing rows = rowsShowing(board, grid);

    // Feature tests. On the Jungle board a bonus game takes precedence over free spins.
    const bool scatters = onReels(rows, board.scatterIndex, board.scatterLineIndex);
    if (board.bonusIndex != 0) {
        result.bonusGameTriggered = onReels(rows, board.bonusIndex, board.bonusLineIndex);
        result.wildOnReelThree = onReels(rows, board.wildIndex, board.wildLineIndex);
    }
    result.freeSpinsAwarded = scatters && !result.bonusGameTriggered;
    result.freeSpinsToAdd = result.freeSpinsAwarded ? board.freeSpinNumber : 0;

    scanLines(board, grid, rows, result);
    result.totalWin = result.winNumber * context.lineMultiplier * context.useBoostNumber;

    // The award takes effect before the score step: the awarding spin already scores as a free spin.
    const std::int64_t totalBet = board.totalBet(context.lineMultiplier);
    result.scored = !context.isFreespin && !result.freeSpinsAwarded;
    result.scoreIncrement = result.scored ? scoreIncrement(totalBet, context.levelBefore) : 0;
    result.totalScoreAfter = context.totalScore + result.scoreIncrement;
    result.levelAfter = UtilityBasic::calculateLevel(result.totalScoreAfter);
    result.levelUp = result.scored && result.levelAfter > context.levelBefore;
    result.levelUpBonus = result.levelUp ? levelUpBonusFor(result.levelAfter) : 0;

    result.isMegaWin = isMegaWin(result.totalWin, totalBet);
    result.canyonWinSound = canyonWinSoundFor(result.totalWin, totalBet, !result.winningLineIndex.empty());
}
