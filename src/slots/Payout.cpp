#include "slots/Payout.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/GlobalVariable.h"
#include "core/UtilityBasic.h"
#include "slots/LineTables.h"

namespace {

// Which visible rows of each reel show which symbol: for reel r, bits 4s to 4s + 3 of rows[r - 1]
// are the row mask of symbol s (bit row - 1). Symbols fit in 0 to 15, rows in 1 to 4.
using RowsShowing = std::array<std::uint64_t, kMaxReels>;

template <int Rows>
RowsShowing rowsShowing(const Grid& grid) {
    RowsShowing rows{};
    for (int reel = 0; reel < kMaxReels; ++reel) {
        std::uint64_t word = 0;
        for (int row = 0; row < Rows; ++row)
            word |= std::uint64_t{1} << (4 * (grid[reel][row + 1] & 15) + row);
        rows[reel] = word;
    }
    return rows;
}

unsigned rowsOf(const RowsShowing& rows, int reel, int symbol) {
    return static_cast<unsigned>(rows[reel - 1] >> (4 * symbol)) & 15;
}

// isSymbolOnReels on the row masks, for a reel mask.
bool onReels(const RowsShowing& rows, int symbol, unsigned reels) {
    bool all = true;
    for (unsigned left = reels; left != 0; left &= left - 1) {
        all &= rowsOf(rows, std::countr_zero(left) + 1, symbol) != 0;
    }
    return all;
}

// The payline scan. Lines are taken in sets: all lines leaving one row of reel 1 share the line
// symbol, and each further reel narrows the set to the lines whose cell there shows it or the wild.
// What survives reel k is the set of lines with a run of at least k. Written without branches on the
// grid, which costs less than the mispredictions of stopping early.
template <int Rows>
void scanLines(const BoardModel& board, const LineTables& tables, const Grid& grid, const RowsShowing& rows,
               SpinResult& result) {
    std::array<std::uint64_t, 6> runOfAtLeast{};  // over all rows; [1] unused
    std::uint64_t winners = 0;
    std::int64_t units = 0;

    for (int row = 0; row < Rows; ++row) {
        const int symbol = grid[0][row + 1] & 15;
        const int minimum = tables.minimumCount[symbol];
        std::array<std::uint64_t, 6> run{};
        std::uint64_t lines = tables.linesThroughRows[0][1u << row] & tables.startsLine[symbol];
        for (int reel = 2; reel <= 5; ++reel) {
            const unsigned matching = rowsOf(rows, reel, symbol) | rowsOf(rows, reel, board.wildIndex);
            lines &= tables.linesThroughRows[reel - 1][matching];
            run[reel] = lines;
            runOfAtLeast[reel] |= lines;
        }
        winners |= run[minimum];
    }

    // The lists in line order, built locally and copied once. Each line writes all five cells and
    // keeps as many as it covers.
    std::array<int, 64> lineIndex;
    std::array<int, 64> lineNumber;
    std::array<WinningCell, 64 * kMaxReels + kMaxReels> cells;
    int lineCount = 0;
    int cellCount = 0;
    for (std::uint64_t bits = winners; bits != 0; bits &= bits - 1) {
        const int bit = std::countr_zero(bits);
        const int count = 1 + static_cast<int>((runOfAtLeast[2] >> bit) & 1) +
                          static_cast<int>((runOfAtLeast[3] >> bit) & 1) +
                          static_cast<int>((runOfAtLeast[4] >> bit) & 1) +
                          static_cast<int>((runOfAtLeast[5] >> bit) & 1);
        units += tables.pay[grid[0][tables.cellOfLine[bit][0] - 1] & 15][count];
        lineIndex[lineCount] = bit + 1;
        lineNumber[lineCount] = count;
        ++lineCount;
        for (int reel = 1; reel <= 5; ++reel) {
            const int cell = tables.cellOfLine[bit][reel - 1];
            cells[cellCount + reel - 1] = {static_cast<std::uint8_t>(reel), static_cast<std::uint8_t>(cell),
                                           grid[reel - 1][cell - 1]};
        }
        cellCount += count;
    }
    result.winNumber = units;
    result.winningLineIndex.assign(lineIndex.begin(), lineIndex.begin() + lineCount);
    result.winningLineNumber.assign(lineNumber.begin(), lineNumber.begin() + lineCount);
    result.winningCells.assign(cells.begin(), cells.begin() + cellCount);
}

// The feature tests and the line scan for a board of Rows visible rows.
template <int Rows>
void evaluateGrid(const BoardModel& board, SpinResult& result) {
    const LineTables& tables = lineTables(board);
    const Grid& grid = result.endingFrameIndex;
    const RowsShowing rows = rowsShowing<Rows>(grid);

    // On the Jungle board a bonus game takes precedence over free spins.
    const bool scatters = onReels(rows, board.scatterIndex, tables.scatterReels);
    result.bonusGameTriggered = tables.bonusReels != 0 && onReels(rows, board.bonusIndex, tables.bonusReels);
    result.wildOnReelThree = tables.wildReels != 0 && onReels(rows, board.wildIndex, tables.wildReels);
    result.freeSpinsAwarded = scatters && !result.bonusGameTriggered;
    result.freeSpinsToAdd = result.freeSpinsAwarded ? board.freeSpinNumber : 0;

    scanLines<Rows>(board, tables, grid, rows, result);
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
    // The same bet and level come back spin after spin; the logarithms are worth keeping.
    thread_local std::int64_t lastBet = 0;
    thread_local int lastLevel = 0;
    thread_local double lastIncrement = 0;
    if (totalBet == lastBet && levelBefore == lastLevel)
        return lastIncrement;
    lastBet = totalBet;
    lastLevel = levelBefore;
    return lastIncrement =
               std::log(static_cast<double>(totalBet)) / (1 + 4 * std::log(static_cast<double>(levelBefore)));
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
    // Every result field is written below, so nothing of the previous spin survives.
    if (board.rows == 4) {
        evaluateGrid<4>(board, result);
    } else {
        evaluateGrid<3>(board, result);
    }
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
