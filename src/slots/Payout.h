#pragma once

#include <cstdint>
#include <span>

#include "slots/BoardModel.h"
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

// Scores a stopped grid (any transform already applied) into result's evaluation fields: clears and
// fills the winning lists in line order, winNumber and totalWin, the feature tests, and then the score
// step as a free spin if the board was in free spins or this grid awards them, the level after, the
// level-up bonus due and the win classes. Pure: the evaluation fields depend on the grid and context
// alone; it touches nothing but them and result's scratch memo.
void checkPayout(const BoardModel& board, const PayoutContext& context, SpinResult& result);

// The score a paid spin adds: ln(total bet) / (1 + 4 ln(level before)).
double scoreIncrement(std::int64_t totalBet, int levelBefore);

// The level-up bonus for reaching a level: min(levelUpMaxBonus, levelUpBonusMultiplier x (level - 1)).
std::int64_t levelUpBonusFor(int level);

// True when a win is a mega win: at least megaWinEffectMultiplier x the total bet.
bool isMegaWin(std::int64_t totalWin, std::int64_t totalBet);

// The Canyon win-size sound of a win against the total bet; none when no line won.
CanyonWinSound canyonWinSoundFor(std::int64_t totalWin, std::int64_t totalBet, bool anyLineWon);
