#pragma once

#include <cstdint>

struct GameContext;

namespace UtilitySpin {

// Credits amount coins to totalAmount as a count-up: nine equal steps every 50 ms from 50 to 450 ms
// and the remainder at 450 ms, saving the record at each of the ten additions. Returns at once.
// Overlapping count-ups each add only their own steps. An amount of 0 or less does nothing.
void updateScore(GameContext& context, std::int64_t amount);

}  // namespace UtilitySpin
