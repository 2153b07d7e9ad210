// slots-sim's chunks as they run, one thread: spins per second per core, and for the random mode the
// speed-up over a plain reading of the rules (cell by cell, line by line, every list built), measured
// on the sign-off machine at 3.4 / 4.8 / 7.1 M spins/s (Canyon / Deer / Jungle). Instructions per
// spin: bench/slots/sim-speed.sh.
#include <benchmark/benchmark.h>

#include <array>

#include "ChunkPlay.h"
#include "SimOptions.h"
#include "slots/BoardModel.h"

namespace {

constexpr std::array<double, 3> kPlainReading = {3.4e6, 4.8e6, 7.1e6};  // spins/s, BoardId order

void playChunks(benchmark::State& state, SimMode mode, std::int64_t spins) {
    SimOptions options;
    options.board = allBoards()[static_cast<std::size_t>(state.range(0))]->id;
    options.mode = mode;
    options.spins = spins;
    SimTally tally;
    std::uint64_t seed = 1;
    for (auto _ : state)
        playChunk(options, seed++, 0, spins, tally, {});
    benchmark::DoNotOptimize(tally.coinsWon);
    const auto played = static_cast<double>(state.iterations() * spins);
    state.SetItemsProcessed(static_cast<std::int64_t>(played));
    if (mode == SimMode::random) {
        state.counters["xPlain"] = benchmark::Counter(
            played / kPlainReading[static_cast<std::size_t>(state.range(0))], benchmark::Counter::kIsRate);
    }
    state.SetLabel(std::string(boardModel(options.board).worldName));
}

// The random mode: the fill fused with the line scan, counted in line-bet units.
void randomMode(benchmark::State& state) {
    playChunks(state, SimMode::random, 1 << 16);
}

// The player mode without the winning lists: a fresh player's paid spins with everything they lead
// to; items are paid spins.
void playerMode(benchmark::State& state) {
    playChunks(state, SimMode::player, 1 << 12);
}

}  // namespace

BENCHMARK(randomMode)->DenseRange(0, 2);
BENCHMARK(playerMode)->DenseRange(0, 2);
