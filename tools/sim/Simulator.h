#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "RunTrace.h"
#include "SimOptions.h"
#include "SimTally.h"

// A run of options.spins paid spins is a fixed sequence of chunks of options.chunkSpins spins (the
// last one shorter), chunk k with its own random source seeded from the run's seed and k. A shard
// I/N plays chunks I, I + N, I + 2N, ...; threads take the shard's chunks as they come free. The
// tallies are whole numbers added up, so neither the threads nor the shards change any figure: the
// shards of a run merged give exactly the run played in one piece.

// A finished run (or shard): the tally and the wall time it took.
struct SimResult {
    SimTally tally;
    double seconds = 0;
    bool stopped = false;     // the run was stopped: the tally holds only the chunks played whole
    bool dumpFailed = false;  // the dump sink refused text: the dump is not whole
};

// Where a run's dump goes as it is played: the text in spin order, a block at a time; false when it
// could not be kept (the run then takes no more chunks).
using DumpSink = std::function<bool(std::string_view)>;

// Plays the chunks of options' shard on options.threads threads and adds up their tallies.
// progress, when given, counts the paid spins done. dump, when given, receives one JSON line per
// evaluated grid, chunk after chunk; dumpSink, when given, is handed the same text as the run goes,
// in the same order, while a chunk ahead of the one being handed on waits once it holds a block, so
// a dumped run holds a block per thread whatever its length. digest, when given, receives the player mode's
// SpinDigest (one chunk: its player's session; more: the chunks' values folded in order); the random mode
// leaves it at the empty digest. Asking for a dump or a digest builds the winning lists, which the figures
// never need. trace, when given, receives the run's trace (RunTrace.h), the shard's chunks in order.
// stop, when given and set, makes the threads take no more chunks: those under way finish, and the
// result (stopped) holds the chunks played, and the dump and trace exactly those chunks.
SimResult runSimulation(const SimOptions& options, std::atomic<std::int64_t>* progress = nullptr,
                        std::string* dump = nullptr, std::uint64_t* digest = nullptr,
                        RunTrace* trace = nullptr, const std::atomic<bool>* stop = nullptr,
                        const DumpSink* dumpSink = nullptr);

// The seed of chunk number chunk's random source in a run of the given seed.
std::uint64_t chunkSeed(std::uint64_t seed, std::int64_t chunk);

// The number of chunks of the whole run.
std::int64_t chunkCount(const SimOptions& options);

// The paid spins options' shard plays.
std::int64_t shardSpins(const SimOptions& options);

// The board's name on the command line: "canyon", "deer" or "jungle".
std::string_view boardName(SimBoard board);
