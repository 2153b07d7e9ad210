#pragma once

#include <cstdint>

class Random;

// The Jungle mini game's prize rule, shared by the mini-game scene and the spin chain. The Jungle board
// model's picks and largest multiplier are these.
inline constexpr int kMiniGameMaxMultiplier = 5;         // miniGameMaxMultiplier
inline constexpr int kMiniGameClick = 3;                 // miniGameClick: picks per game
inline constexpr std::int64_t kMiniGameFlatPrize = 100;  // coins of the two draws above the multipliers

// miniGameMinBonus for a bet: 10 x lineMultiplier coins per multiplier step.
inline constexpr std::int64_t miniGameMinBonus(std::int64_t lineMultiplier) {
    return 10 * lineMultiplier;
}

// The largest maxMultiplier a pick draws with: the draw's top, maxMultiplier + 2, is an int.
inline constexpr int kMiniGameMultiplierLimit = 2147483647 - 2;

// One pick: m uniform in [1, maxMultiplier + 2]; m x minBonus for m up to maxMultiplier, else a flat
// 100 coins whatever the bet. maxMultiplier is taken within 1 to kMiniGameMultiplierLimit and minBonus
// at 0 or more; a prize past the 64-bit range is the largest 64-bit value, as a balance saturates.
std::int64_t miniGamePrize(Random& random, int maxMultiplier, std::int64_t minBonus);

// A game's total with one more prize (below 0 counts as 0), saturating at the largest 64-bit value.
std::int64_t addMiniGamePrize(std::int64_t total, std::int64_t prize);
