#pragma once

#include <cstdint>
#include <span>

#include "slots/BoardModel.h"
#include "slots/LineScan.h"
#include "slots/SpinResult.h"

// What an evaluation needs besides the grid: the bet, the boost, the free-spin state and the player's
// standing before this spin.
struct PayoutContext {
    std::int64_t lineMultiplier = 100;  // coins per line-bet unit
    int useBoostNumber = 1;             // 1 (no boost) to 5
    bool isFreespin = false;            // the board was in free spins before this evaluation
    int levelBefore = 1;                // the level the board showed before this evaluation
    double totalScore = 1;              // totalScore before this evaluation
};

// True when every reel in the list shows the symbol in one of its visible cells; the hidden cell
// never counts. An empty list is true.
bool isSymbolOnReels(const BoardModel& board, const Grid& grid, int symbol, std::span<const int> reels);

// The results of a grid that need no list, as checkPayout writes them into the spin result.
struct GridTotals {
    std::int64_t winNumber;   // line-bet units of all winning lines
    std::int64_t totalWin;    // coins: winNumber x lineMultiplier x useBoostNumber
    int winningLineCount;     // lines that won
    bool freeSpinsAwarded;    // scatters on every reel of scatterLineIndex, and no bonus game
    bool bonusGameTriggered;  // Jungle: bonus symbols on reels 1, 2, 3
    bool wildOnReelThree;     // Jungle: a wild shows on reel 3
};

// The grid's totals from its line scan and the bet: the bonus game takes precedence over free spins.
inline GridTotals gridTotals(const PayoutContext& context, LineTotals scan) {
    const std::int64_t units = scan.units();
    return {units,
            units * context.lineMultiplier * context.useBoostNumber,
            scan.winningLines(),
            scan.scatters() && !scan.bonus(),
            scan.bonus(),
            scan.wildOnReels()};
}

// Whether checkPayout builds the winning lists the screen shows, or leaves them empty for a reader
// that needs only the totals (the simulator). Every other result is the same either way.
enum class WinningLists { build, skip };

// Scores a stopped grid (any transform already applied) into result's evaluation fields: clears and
// fills the winning lists in line order, winNumber and totalWin, the feature tests, and then the score
// step as a free spin if the board was in free spins or this grid awards them, the level after, the
// level-up bonus due and the win classes. Pure: the evaluation fields depend on the grid and context
// alone; it touches nothing but them and result's scratch memo. With WinningLists::skip the three
// lists are left empty and everything else is as with build.
void checkPayout(const BoardModel& board, const PayoutContext& context, SpinResult& result,
                 WinningLists lists = WinningLists::build);

// The score a paid spin adds: ln(total bet) / (1 + 4 ln(level before)).
double scoreIncrement(std::int64_t totalBet, int levelBefore);

// The level-up bonus for reaching a level: min(levelUpMaxBonus, levelUpBonusMultiplier x (level - 1)).
std::int64_t levelUpBonusFor(int level);

// True when a win is a mega win: at least megaWinEffectMultiplier x the total bet.
bool isMegaWin(std::int64_t totalWin, std::int64_t totalBet);

// The Canyon win-size sound of a win against the total bet; none when no line won.
CanyonWinSound canyonWinSoundFor(std::int64_t totalWin, std::int64_t totalBet, bool anyLineWon);
