#include "slots/Payout.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "core/GlobalVariable.h"
#include "core/UtilityBasic.h"
#include "slots/LineTables.h"

namespace {

// rows[reel - 1][symbol]: the visible rows of the reel showing the symbol (bit row - 1). A table of
// bytes, so that the scan reads a reel's rows for a symbol with one load. Symbols fit in 0 to 15.
using RowMasks = std::array<std::array<std::uint8_t, 16>, kMaxReels>;

// The payline scan. Lines are taken in sets: all lines leaving one row of reel 1 share the line
// symbol, and each further reel narrows the set to the lines whose cell there shows it or the wild.
// What survives reel k is the set of lines with a run of at least k. Written without branches on the
// grid, which costs less than the mispredictions of stopping early. Lines leaving different rows are
// different lines, so the sets of all rows can be merged per reel.
//
// Whether anything pays is known after reel 3 (every line symbol pays from two or from three in a
// row), so reels 4 and 5, which only lengthen runs, are scanned on winning spins alone.
struct LineRuns {
    std::uint64_t winners = 0;                    // lines that pay
    std::array<std::uint64_t, 6> runOfAtLeast{};  // [k]: lines with k or more in a row; [0], [1] unused
    std::array<std::uint64_t, 4> throughThree{};  // per row of reel 1: its lines with three or more
};

// The rows showing the line symbol or the wild on a reel, 1-based.
unsigned matchingRows(const RowMasks& rows, int reel, int symbol, int wild) {
    return rows[reel - 1][symbol] | rows[reel - 1][wild];
}

template <int Rows>
LineRuns scanToReelThree(const LineTables& tables, const Grid& grid, const RowMasks& rows, int wild) {
    LineRuns runs;
    for (int row = 0; row < Rows; ++row) {
        const int symbol = grid[0][row + 1] & 15;
        const std::uint64_t lines = tables.linesThroughRows[0][1u << row] & tables.startsLine[symbol];
        const std::uint64_t runOfTwo =
            lines & tables.linesThroughRows[1][matchingRows(rows, 2, symbol, wild)];
        const std::uint64_t runOfThree =
            runOfTwo & tables.linesThroughRows[2][matchingRows(rows, 3, symbol, wild)];
        runs.runOfAtLeast[2] |= runOfTwo;
        runs.runOfAtLeast[3] |= runOfThree;
        runs.throughThree[row] = runOfThree;
        runs.winners |= runOfThree | (runOfTwo & tables.paysTwo[symbol]);
    }
    return runs;
}

template <int Rows>
void scanReelsFourAndFive(const LineTables& tables, const Grid& grid, const RowMasks& rows, int wild,
                          LineRuns& runs) {
    for (int row = 0; row < Rows; ++row) {
        const int symbol = grid[0][row + 1] & 15;
        const std::uint64_t runOfFour =
            runs.throughThree[row] & tables.linesThroughRows[3][matchingRows(rows, 4, symbol, wild)];
        runs.runOfAtLeast[4] |= runOfFour;
        runs.runOfAtLeast[5] |= runOfFour & tables.linesThroughRows[4][matchingRows(rows, 5, symbol, wild)];
    }
}

// The winning lists in line order and the line-bet units. The lists keep their capacity, so the
// appends never allocate. The lines are appended one by one; the cells are built locally and copied
// once (each line copies its five cells from the tables, fills in their symbols and keeps as many
// as it covers), which measured faster than appending them one by one or copying all three lists.
void listWinners(const LineTables& tables, const Grid& grid, const LineRuns& runs, SpinResult& result) {
    auto& lineIndex = result.winningLineIndex;
    auto& lineNumber = result.winningLineNumber;
    lineIndex.clear();
    lineNumber.clear();
    std::array<WinningCell, 64 * kMaxReels + kMaxReels> cells;
    std::int64_t units = 0;
    int cellCount = 0;
    for (std::uint64_t bits = runs.winners; bits != 0; bits &= bits - 1) {
        const int bit = std::countr_zero(bits);
        // A winner has at least two in a row.
        const int count = 2 + static_cast<int>((runs.runOfAtLeast[3] >> bit) & 1) +
                          static_cast<int>((runs.runOfAtLeast[4] >> bit) & 1) +
                          static_cast<int>((runs.runOfAtLeast[5] >> bit) & 1);
        const auto& lineCells = tables.cellOfLine[bit];
        units += tables.pay[grid[0][lineCells[0] - 1] & 15][count];
        lineIndex.push_back(bit + 1);
        lineNumber.push_back(count);
        WinningCell* out = cells.data() + cellCount;
        std::memcpy(out, tables.winningCellsOfLine[bit].data(), sizeof tables.winningCellsOfLine[bit]);
        for (int reel = 0; reel < 5; ++reel)
            out[reel].symbol = grid[reel][lineCells[reel] - 1];
        cellCount += count;
    }
    result.winNumber = units;
    result.winningCells.assign(cells.begin(), cells.begin() + cellCount);
}

// The feature tests and the line scan for a board of Rows visible rows.
template <int Rows>
void evaluateGrid(const BoardModel& board, SpinResult& result) {
    const LineTables& tables = lineTables(board);
    const Grid& grid = result.endingFrameIndex;

    // One pass over the cells. A trigger symbol missing from one of its reels leaves its bit in
    // missing: the three feature tests are one mask.
    alignas(16) RowMasks rows{};
    std::uint32_t missing = 0;
    for (int reel = 0; reel < kMaxReels; ++reel) {
        std::uint32_t symbols = 0;
        for (int row = 0; row < Rows; ++row) {
            const int symbol = grid[reel][row + 1] & 15;
            rows[reel][symbol] |= static_cast<std::uint8_t>(1u << row);
            symbols |= 1u << symbol;
        }
        missing |= tables.triggerSymbols[reel] & ~symbols;
    }
    const auto showsOnAll = [&](unsigned reels, int symbol) {
        return reels != 0 && !((missing >> symbol) & 1);
    };

    // On the Jungle board a bonus game takes precedence over free spins.
    const bool scatters = !((missing >> board.scatterIndex) & 1);
    result.bonusGameTriggered = showsOnAll(tables.bonusReels, board.bonusIndex);
    result.wildOnReelThree = showsOnAll(tables.wildReels, board.wildIndex);
    result.freeSpinsAwarded = scatters && !result.bonusGameTriggered;
    result.freeSpinsToAdd = result.freeSpinsAwarded ? board.freeSpinNumber : 0;

    LineRuns runs = scanToReelThree<Rows>(tables, grid, rows, board.wildIndex);
    if (runs.winners == 0) {
        // Half the spins win nothing: no lists to build.
        result.winNumber = 0;
        result.winningLineIndex.clear();
        result.winningLineNumber.clear();
        result.winningCells.clear();
        return;
    }
    scanReelsFourAndFive<Rows>(tables, grid, rows, board.wildIndex, runs);
    listWinners(tables, grid, runs, result);
}

// The score step's increment, score and level after, through the result's memo: the same bet, level
// and score come back spin after spin (in free spins and the simulator's random mode the score does
// not move at all).
void scoreStep(const PayoutContext& context, std::int64_t totalBet, SpinResult& result) {
    ScoreMemo& memo = result.scoreMemo;
    if (result.scored && (totalBet != memo.totalBet || context.levelBefore != memo.levelBefore)) {
        memo.totalBet = totalBet;
        memo.levelBefore = context.levelBefore;
        memo.increment = scoreIncrement(totalBet, context.levelBefore);
    }
    result.scoreIncrement = result.scored ? memo.increment : 0;
    result.totalScoreAfter = context.totalScore + result.scoreIncrement;
    if (result.totalScoreAfter != memo.totalScore) {
        memo.totalScore = result.totalScoreAfter;
        memo.level = UtilityBasic::calculateLevel(result.totalScoreAfter);
    }
    result.levelAfter = memo.level;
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
    // The classes in order: none without a line, huge from 7x, small below 0.6x, big below 3x, else
    // none. Looked up from the four tests rather than branched on: whether a line won is a coin toss
    // for the branch predictor.
    using enum CanyonWinSound;
    static constexpr std::array<CanyonWinSound, 16> kSound = [] {
        std::array<CanyonWinSound, 16> sounds{};
        for (unsigned tests = 0; tests < 16; ++tests) {
            const bool won = tests & 8, mega = tests & 4, belowSmall = tests & 2, belowBig = tests & 1;
            sounds[tests] = !won ? none : mega ? huge : belowSmall ? small : belowBig ? big : none;
        }
        return sounds;
    }();
    const unsigned tests = (anyLineWon ? 8u : 0u) | (isMegaWin(totalWin, totalBet) ? 4u : 0u) |
                           (10 * totalWin < 6 * totalBet ? 2u : 0u) | (totalWin < 3 * totalBet ? 1u : 0u);
    return kSound[tests];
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
    scoreStep(context, totalBet, result);
    result.levelUp = result.scored && result.levelAfter > context.levelBefore;
    result.levelUpBonus = result.levelUp ? levelUpBonusFor(result.levelAfter) : 0;

    result.isMegaWin = isMegaWin(result.totalWin, totalBet);
    result.canyonWinSound = canyonWinSoundFor(result.totalWin, totalBet, !result.winningLineIndex.empty());
}
