#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "slots/BoardModel.h"
#include "slots/LineScan.h"

class Random;

// The simulator's random mode as one loop: spin after spin the random fill fused with the line scan,
// counted in line-bet units. The whole loop is built in each instruction-set file, so that its
// counters stay in registers and no spin pays for a call.

// Spins per pass of the loop at most: the feature counts ride in 21-bit fields.
inline constexpr std::int64_t kMaxRandomSpinsPerCall = std::int64_t{1} << 20;

// How a spin's units are sorted into the win histogram (the boost, a multiplier of every win, is
// already in the table).
struct RandomSpinRules {
    // bucketOfUnits[min(units, size - 1)] is the bucket of a spin (0 to 7); bucket 0 is exactly the
    // spins that won nothing (units 0).
    std::span<const std::uint8_t> bucketOfUnits;
};

// What a run of random-mode spins adds up to; every sum is in line-bet units.
struct RandomSpinCounts {
    std::int64_t units = 0;
    // Sum of each spin's units squared: a spin adds at most 50 lines x 255 units squared, so a caller
    // that plays more than 10^11 spins into one count moves it out on the way.
    std::uint64_t unitsSquared = 0;
    std::int64_t maxUnits = 0;
    std::int64_t hits = 0;            // spins that won anything
    std::int64_t freeSpinAwards = 0;  // scatters on every scatter reel without the bonus game
    std::int64_t bonusGames = 0;
    std::int64_t superSpins = 0;  // grids whose reel 1 shows the fire symbol in every visible cell
    std::array<std::int64_t, 8> histogram{};

    // Equal when every count is.
    friend bool operator==(const RandomSpinCounts&, const RandomSpinCounts&) = default;
};

// Plays spins of fillRandom and the evaluation of its grid from random and adds them to counts: the same
// draws, the same stream and the same counts as a loop of fillRandom and checkPayout, in a fraction of the
// time. Runs on scanBackendInUse(board).
void playRandomSpins(const BoardModel& board, Random& random, std::int64_t spins,
                     const RandomSpinRules& rules, RandomSpinCounts& counts);

// playRandomSpins on a given backend, for the tests that hold the backends to one another. Needs
// scanBackendAvailable(backend).
void playRandomSpinsOn(ScanBackend backend, const BoardModel& board, Random& random, std::int64_t spins,
                       const RandomSpinRules& rules, RandomSpinCounts& counts);
