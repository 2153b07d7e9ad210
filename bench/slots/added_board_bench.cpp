// The player mode on a board added as a data file against the shipped board it copies: Fawn
// (bench/data/boards/fawn.json: Deer's data under a key of its own) beside Deer, so that an added
// board is seen to play as fast as a shipped one. Paid spins per second, one thread:
//   build/release/bin/slots_added_board_bench --benchmark_repetitions=3
//   --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <iostream>
#include <string>

#include "ChunkPlay.h"
#include "SimOptions.h"
#include "slots/BoardLoader.h"
#include "slots/BoardModel.h"

namespace {

// A fresh player's paid spins with everything they lead to, as slots-sim --mode player plays them.
void playerMode(benchmark::State& state, const BoardModel* board) {
    constexpr std::int64_t kSpins = 1 << 12;
    SimOptions options;
    options.board = *board;
    options.mode = SimMode::player;
    options.spins = kSpins;
    SimTally tally;
    std::uint64_t seed = 0;
    for (auto _ : state)
        playChunk(options, ++seed, 0, kSpins, tally, {});
    benchmark::DoNotOptimize(tally.coinsWon);
    state.SetItemsProcessed(state.iterations() * kSpins);
    state.SetLabel(std::string(board->worldName));
}

}  // namespace

int main(int argc, char** argv) {
    if (const std::string refusal = loadBoardFolder(SLOTS_BENCH_BOARDS_DIR); !refusal.empty()) {
        std::cerr << "slots_added_board_bench: " << refusal << "\n";
        return 1;
    }
    for (const char* key : {"deer", "fawn"}) {
        const BoardModel* board = boardForKey(key);
        benchmark::RegisterBenchmark((std::string("playerMode/") + key).c_str(), playerMode, board);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
