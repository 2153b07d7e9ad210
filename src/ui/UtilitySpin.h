#pragma once

#include <cstdint>

struct GameContext;

namespace UtilitySpin {

// Credits amount coins to totalAmount as a count-up: nine equal steps every 50 ms from 50 to 450 ms
// and the remainder at 450 ms, saving the record at each of the ten additions. Returns at once.
// Overlapping count-ups each add only their own steps. An amount of 0 or less does nothing.
void updateScore(GameContext& context, std::int64_t amount);

// The same count-up for coins a spin won that the caller has already moved into the record's
// unsettled spin (countingUp) and saved: each step credits and takes its coins off countingUp in one
// save, so a kill mid-way loses nothing and the next start pays only the steps not yet made.
void countUpWon(GameContext& context, std::int64_t amount);

// A payment of a spin's chain that begins now (a mini-game prize): moves amount from the unsettled
// spin's coins into countingUp (as much as it holds; saved when anything moves), then countUpWon.
void payWon(GameContext& context, std::int64_t amount);

}  // namespace UtilitySpin
