#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "RunTrace.h"
#include "SimOptions.h"
#include "SimTally.h"

class SpinDigest;

// Where a chunk's play goes besides its tally; each is optional.
struct ChunkOutputs {
    std::string* dump = nullptr;                    // one JSON line per evaluated grid
    SpinDigest* digest = nullptr;                   // player mode: the player's SpinDigest
    std::atomic<std::int64_t>* progress = nullptr;  // paid spins done, published every few thousand
    RunTrace* trace = nullptr;                      // the chunk's sums every few thousand spins, and sources
};

// Plays paid spins first + 1 to first + spins of the run with a random source of the given seed,
// into tally. Random mode: each spin is fillRandom and its evaluation. Player mode: one player from
// options.record (a fresh one if none) plays them as auto spin, stopped during the last one.
// The winning lists are built only when a dump or a digest is asked for: nothing else reads them.
void playChunk(const SimOptions& options, std::uint64_t seed, std::int64_t first, std::int64_t spins,
               SimTally& tally, const ChunkOutputs& outputs);
