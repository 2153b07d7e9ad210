#include "slots/MiniGame.h"

#include "core/Random.h"

std::int64_t miniGamePrize(Random& random, int maxMultiplier, std::int64_t minBonus) {
    const int multiplier = random.uniform(1, maxMultiplier + 2);
    return multiplier <= maxMultiplier ? multiplier * minBonus : kMiniGameFlatPrize;
}
