#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "RunTrace.h"
#include "SimOptions.h"
#include "SimTally.h"

class SpinDigest;

// A chunk's dump lines hold at most about this many bytes before they are handed on.
inline constexpr std::size_t kDumpBlockBytes = 1 << 20;

// A chunk's dump as it is played: its lines gather in text and are handed on a block at a time, so
// that a chunk of any length holds one block.
struct ChunkDump {
    std::string text;
    std::function<void(std::string&)> handOn;  // takes the text and leaves it empty; none: all kept

    // After each line: the text handed on once it holds a block.
    void lineDone() {
        if (handOn && text.size() >= kDumpBlockBytes)
            handOn(text);
    }
};

// Where a chunk's play goes besides its tally; each is optional.
struct ChunkOutputs {
    ChunkDump* dump = nullptr;                      // one JSON line per evaluated grid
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
