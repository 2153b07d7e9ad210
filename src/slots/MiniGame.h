#pragma once

#include <cstdint>

class Random;

// The Jungle mini game's prize rule, shared by the mini-game scene and the simulator.
inline constexpr int kMiniGameMaxMultiplier = 5;         // miniGameMaxMultiplier
inline constexpr int kMiniGameClick = 3;                 // miniGameClick: picks per game
inline constexpr std::int64_t kMiniGameFlatPrize = 100;  // coins of the two draws above the multipliers

// miniGameMinBonus for a bet: 10 x lineMultiplier coins per multiplier step.
inline constexpr std::int64_t miniGameMinBonus(std::int64_t lineMultiplier) {
    return 10 * lineMultiplier;
}

// One pick: m uniform in [1, maxMultiplier + 2]; m x minBonus for m up to maxMultiplier, else a flat
// 100 coins whatever the bet.
std::int64_t miniGamePrize(Random& random, int maxMultiplier, std::int64_t minBonus);
