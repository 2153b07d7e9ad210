#pragma once

#include <array>
#include <cstddef>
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

// The most points a trace keeps: a picture is a few hundred pixels wide, and a run of any length
// then holds its trace in under a megabyte.
inline constexpr std::size_t kMaxTracePoints = 8192;

// One chunk's trace, or a whole run's once joined. Up to kMaxTracePoints points every point offered
// is kept; past that the trace keeps every second one of those it holds, then every fourth of those
// offered, and so on, and always the latest one, so a small run's trace is every point and a long
// one's stays the same shape in bounded memory.
struct RunTrace {
    std::vector<TracePoint> points;                   // in order of spins; the last is the latest offered
    std::array<ExactSum, kReturnSources> bySource{};  // coins won, ReturnSource order

    // Offers the next point, later in spins than any before it.
    void add(const TracePoint& point);

  private:
    std::int64_t offered_ = 0;  // points offered so far
    std::int64_t stride_ = 1;   // every stride-th point offered is kept
    bool tailed_ = false;       // the last point is only the latest, off the stride: the next replaces it
};

// Adds chunk, the next in run order, to run: its points moved on by all the chunks before it, the
// sources added up.
void joinTrace(RunTrace& run, const RunTrace& chunk);

// The chunks' traces in run order joined into the run's.
RunTrace joinTraces(const std::vector<RunTrace>& chunks);
