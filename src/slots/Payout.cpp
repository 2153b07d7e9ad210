#include "slots/Payout.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "core/GlobalVariable.h"
#include "core/UtilityBasic.h"
#include "slots/LineTables.h"

namespace {

// The winning lists in line order, from the scan's line sets. The lists keep their capacity, so the
// appends never allocate. The lines are appended one by one; the cells are built locally and copied
// once (each line copies its five cells from the tables, fills in their symbols and keeps as many
// as it covers), which measured faster than appending them one by one or copying all three lists.
void listWinners(const LineTables& tables, const Grid& grid, const LineSets& sets, SpinResult& result) {
    auto& lineIndex = result.winningLineIndex;
    auto& lineNumber = result.winningLineNumber;
    std::array<WinningCell, 64 * kMaxReels + kMaxReels> cells;
    int cellCount = 0;
    for (std::uint64_t bits = sets.winners; bits != 0; bits &= bits - 1) {
        const int bit = std::countr_zero(bits);
        // A winner has at least two in a row.
        const int count = 2 + static_cast<int>((sets.runOfAtLeast[3] >> bit) & 1) +
                          static_cast<int>((sets.runOfAtLeast[4] >> bit) & 1) +
                          static_cast<int>((sets.runOfAtLeast[5] >> bit) & 1);
        const auto& lineCells = tables.cellOfLine[bit];
        lineIndex.push_back(bit + 1);
        lineNumber.push_back(count);
        WinningCell* out = cells.data() + cellCount;
        std::memcpy(out, tables.winningCellsOfLine[bit].data(), sizeof tables.winningCellsOfLine[bit]);
        for (int reel = 0; reel < 5; ++reel)
            out[reel].symbol = grid[reel][lineCells[reel] - 1];
        cellCount += count;
    }
    result.winningCells.assign(cells.begin(), cells.begin() + cellCount);
}

// The feature tests, the totals and, when asked, the winning lists of the result's grid.
void evaluateGrid(const BoardModel& board, const PayoutContext& context, WinningLists lists,
                  SpinResult& result) {
    const Grid& grid = result.endingFrameIndex;
    const bool build = lists == WinningLists::build;
    LineSets sets;
    const GridTotals totals = gridTotals(context, scanLines(board, grid, build ? &sets : nullptr));
    result.bonusGameTriggered = totals.bonusGameTriggered;
    result.wildOnReelThree = totals.wildOnReelThree;
    result.freeSpinsAwarded = totals.freeSpinsAwarded;
    result.freeSpinsToAdd = totals.freeSpinsAwarded ? board.freeSpinNumber : 0;
    result.winNumber = totals.winNumber;
    result.totalWin = totals.totalWin;
    result.winningLineCount = totals.winningLineCount;

    result.winningLineIndex.clear();
    result.winningLineNumber.clear();
    result.winningCells.clear();
    if (build && sets.winners != 0)
        listWinners(lineTables(board), grid, sets, result);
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

void checkPayout(const BoardModel& board, const PayoutContext& context, SpinResult& result,
                 WinningLists lists) {
    // Every result field is written below, so nothing of the previous spin survives.
    evaluateGrid(board, context, lists, result);

    // The award takes effect before the score step: the awarding spin already scores as a free spin.
    const std::int64_t totalBet = board.totalBet(context.lineMultiplier);
    result.scored = !context.isFreespin && !result.freeSpinsAwarded;
    scoreStep(context, totalBet, result);
    result.levelUp = result.scored && result.levelAfter > context.levelBefore;
    result.levelUpBonus = result.levelUp ? levelUpBonusFor(result.levelAfter) : 0;

    result.isMegaWin = isMegaWin(result.totalWin, totalBet);
    result.canyonWinSound = canyonWinSoundFor(result.totalWin, totalBet, result.winningLineCount > 0);
}
