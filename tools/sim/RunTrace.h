#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "SimTally.h"

// What a picture of a run reads besides its tally (slots-sim --plot): how the return grew, and where
// it came from.

// Where a coin of the return was won.
enum class ReturnSource { lineWins, freeSpins, features, bonusGame };
inline constexpr int kReturnSources = 4;

// A chunk's (or a run's) sums after its first spins paid spins.
struct TracePoint {
    std::int64_t spins = 0;
    ExactSum coinsWon = 0;
    ExactSum coinsWonSquared = 0;
};

// One chunk's trace, or a whole run's once joined.
struct RunTrace {
    std::vector<TracePoint> points;                   // in order of spins, every few thousand spins
    std::array<ExactSum, kReturnSources> bySource{};  // coins won, ReturnSource order
};

// The chunks' traces in run order joined into the run's: each chunk's points moved on by all the
// chunks before it, the sources added up.
RunTrace joinTraces(const std::vector<RunTrace>& chunks);
