/*
 * Draws one pick's prize and sums prizes, pinning both at the largest 64-bit value on overflow.
 */
#include "slots/MiniGame.h"

#include <algorithm>
#include <limits>

#include "core/Random.h"

namespace {

constexpr std::int64_t kMaxCoins = std::numeric_limits<std::int64_t>::max();

}  // namespace

std::int64_t miniGamePrize(Random& random, int maxMultiplier, std::int64_t minBonus) {
    // The draw's top, maxMultiplier + 2, must be an int too.
    const int multipliers = std::clamp(maxMultiplier, 1, kMiniGameMultiplierLimit);
    const int multiplier = random.uniform(1, multipliers + 2);
    // For maxMultiplier 5 the draw is 1 to 7, so 6 and 7 land here.
    if (multiplier > multipliers)
        return kMiniGameFlatPrize;
    std::int64_t prize = 0;
    if (__builtin_mul_overflow(std::int64_t{multiplier}, std::max<std::int64_t>(0, minBonus), &prize))
        return kMaxCoins;
    return prize;
}

std::int64_t addMiniGamePrize(std::int64_t total, std::int64_t prize) {
    std::int64_t sum = 0;
    // With no negative prize added, the sum can only overflow upwards, so the maximum is the right
    // result.
    if (__builtin_add_overflow(total, std::max<std::int64_t>(0, prize), &sum))
        return kMaxCoins;
    return sum;
}
