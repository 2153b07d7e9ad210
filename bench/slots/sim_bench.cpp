// slots-sim's chunks as they run, on one thread and on every core: spins per second, and for the
// random mode the speed-up over a plain reading of the same rules (PlainReading.h) timed in the same
// run, at the same thread count. Instructions per spin: bench/slots/sim-speed.sh.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <thread>
#include <vector>

#include "ChunkPlay.h"
#include "PlainReading.h"
#include "SimOptions.h"
#include "core/Random.h"
#include "slots/BoardModel.h"
#include "slots/LineScan.h"
#include "slots/RandomSpins.h"

namespace {

using Clock = std::chrono::steady_clock;

// The plain reading's spins per second, [board][0 one thread, 1 more], as this run measured them.
std::array<std::array<double, 2>, 3> plainRates{};

std::size_t boardIndex(const benchmark::State& state) {
    return static_cast<std::size_t>(state.range(0));
}

// Spins per second of all threads together, from this thread's share and its wall time.
double allThreadsRate(const benchmark::State& state, std::int64_t spins, Clock::duration took) {
    const double seconds = std::chrono::duration<double>(took).count();
    return static_cast<double>(state.iterations() * spins) * state.threads() / seconds;
}

// The plain reading: a fresh random source per thread, each spin drawn and read on its own.
void plainReading(benchmark::State& state) {
    const BoardModel& board = *allBoards()[boardIndex(state)];
    constexpr std::int64_t kSpins = 1 << 12;
    Random random(static_cast<std::uint64_t>(state.thread_index()) + 1);
    Grid grid{};
    PlainLists lists;
    std::int64_t units = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        for (std::int64_t spin = 0; spin < kSpins; ++spin)
            units += plainSpin(board, random, grid, lists).units;
    }
    const double rate = allThreadsRate(state, kSpins, Clock::now() - start);
    benchmark::DoNotOptimize(units);
    if (state.thread_index() == 0)
        plainRates[boardIndex(state)][state.threads() == 1 ? 0 : 1] = rate;
    state.SetItemsProcessed(state.iterations() * kSpins);
    // Itself, so that every row of the table has the column.
    state.counters["xPlain"] = benchmark::Counter(1, benchmark::Counter::kAvgThreads);
    state.SetLabel(std::string(board.worldName));
}

void playChunks(benchmark::State& state, SimMode mode, std::int64_t spins) {
    SimOptions options;
    options.board = *allBoards()[boardIndex(state)];
    options.mode = mode;
    options.spins = spins;
    SimTally tally;
    std::uint64_t seed = static_cast<std::uint64_t>(state.thread_index()) << 32;
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
        playChunk(options, ++seed, 0, spins, tally, {});
    const double rate = allThreadsRate(state, spins, Clock::now() - start);
    benchmark::DoNotOptimize(tally.coinsWon);
    state.SetItemsProcessed(state.iterations() * spins);
    const double plain = plainRates[boardIndex(state)][state.threads() == 1 ? 0 : 1];
    if (mode == SimMode::random && plain > 0)
        state.counters["xPlain"] = benchmark::Counter(rate / plain, benchmark::Counter::kAvgThreads);
    state.SetLabel(std::string(boardModel(options.board).worldName));
}

// The random mode: the fill fused with the line scan, counted in line-bet units. The ratio to the
// plain reading is shown when the plain reading ran before it (not filtered out).
void randomMode(benchmark::State& state) {
    playChunks(state, SimMode::random, 1 << 16);
}

// The player mode without the winning lists: a fresh player's paid spins with everything they lead
// to; items are paid spins.
void playerMode(benchmark::State& state) {
    playChunks(state, SimMode::player, 1 << 12);
}

// The random mode's loop on each backend the processor has (0 plain integers, 1 SSSE3, 2 AVX2,
// 3 AVX-512, 4 AVX-512 VBMI), for choosing the start-up order; one thread, with the ratio to the plain
// reading's one thread when it ran before. The label names the board, the backend and whether the board takes
// it.
void randomLoopOn(benchmark::State& state) {
    const BoardModel& board = *allBoards()[boardIndex(state)];
    const ScanBackend backend = kScanBackends[static_cast<std::size_t>(state.range(1))];
    if (!scanBackendAvailable(backend)) {
        state.SkipWithError("not on this processor");
        return;
    }
    const std::vector<std::uint8_t> bucketOf(static_cast<std::size_t>(board.totalLineBet * 50 + 1), 1);
    constexpr std::int64_t kSpins = 1 << 16;
    Random random(5);
    RandomSpinCounts counts;
    for (auto _ : state)
        playRandomSpinsOn(backend, board, random, kSpins, {bucketOf}, counts);
    benchmark::DoNotOptimize(counts.units);
    state.SetItemsProcessed(state.iterations() * kSpins);
    const double plain = plainRates[boardIndex(state)][0];
    if (plain > 0) {
        state.counters["xPlain"] = benchmark::Counter(
            static_cast<double>(state.iterations() * kSpins) / plain, benchmark::Counter::kIsRate);
    }
    state.SetLabel(std::string(board.worldName) + " " + std::string(scanBackendName(backend)) +
                   (backend == scanBackendInUse(board) ? " in-use" : ""));
}

int allCores() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

// Registered in this order, so the plain reading's rates are there when the random mode runs.
BENCHMARK(plainReading)->DenseRange(0, 2)->UseRealTime()->Threads(1)->Threads(allCores());
BENCHMARK(randomMode)->DenseRange(0, 2)->UseRealTime()->Threads(1)->Threads(allCores());
BENCHMARK(playerMode)->DenseRange(0, 2);
BENCHMARK(randomLoopOn)->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3, 4}});
