#include <benchmark/benchmark.h>

#include <vector>

#include "core/GameSettings.h"
#include "core/Random.h"
#include "slots/BoardModel.h"
#include "slots/Generation.h"
#include "slots/LineScan.h"
#include "slots/Payout.h"
#include "slots/SpinChain.h"
#include "slots/SpinResult.h"

namespace {

const BoardModel& boardOf(const benchmark::State& state) {
    return *allBoards()[state.range(0)];
}

// checkPayout alone, over a ring of pre-drawn grids so the branch predictor cannot learn one grid.
void checkPayoutAlone(benchmark::State& state) {
    const BoardModel& board = boardOf(state);
    Random random(42);
    std::vector<Grid> grids(4096);
    for (Grid& grid : grids)
        fillRandom(board, random, grid);
    SpinResult result;
    const PayoutContext context;
    std::size_t next = 0;
    for (auto _ : state) {
        result.endingFrameIndex = grids[next++ & 4095];
        checkPayout(board, context, result);
        benchmark::DoNotOptimize(result.winNumber);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::string(board.sceneName));
}

// fillRandom and the full evaluation, every list built.
void generateAndEvaluate(benchmark::State& state) {
    const BoardModel& board = boardOf(state);
    Random random(42);
    SpinResult result;
    const PayoutContext context;
    for (auto _ : state) {
        fillRandom(board, random, result.endingFrameIndex);
        checkPayout(board, context, result);
        benchmark::DoNotOptimize(result.winNumber);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::string(board.sceneName));
}

// fillRandom and checkPayout without the winning lists.
void generateAndTotal(benchmark::State& state) {
    const BoardModel& board = boardOf(state);
    Random random(42);
    SpinResult result;
    const PayoutContext context;
    for (auto _ : state) {
        fillRandom(board, random, result.endingFrameIndex);
        checkPayout(board, context, result, WinningLists::skip);
        benchmark::DoNotOptimize(result.winNumber);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::string(board.sceneName));
}

// fillRandom fused with the line scan, and the grid's totals: the simulator's random mode.
void fusedFillAndScan(benchmark::State& state) {
    const BoardModel& board = boardOf(state);
    Random random(42);
    Grid grid{};
    const PayoutContext context;
    for (auto _ : state) {
        const GridTotals totals = gridTotals(context, fillRandomAndScan(board, random, grid));
        benchmark::DoNotOptimize(totals.totalWin);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::string(board.sceneName));
}

// Generation alone, for telling the two halves apart.
void fillRandomAlone(benchmark::State& state) {
    const BoardModel& board = boardOf(state);
    Random random(42);
    Grid grid{};
    for (auto _ : state) {
        fillRandom(board, random, grid);
        benchmark::DoNotOptimize(grid);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::string(board.sceneName));
}

// Takes in each credit, so that the optimiser keeps the chain.
class KeepCredits final : public SpinChainObserver {
  public:
    void spinSettled(const SpinCycle&, const Settlement& settlement) {
        benchmark::DoNotOptimize(settlement.credit);
    }
    void miniGamePicked(std::int64_t coins) { benchmark::DoNotOptimize(coins); }
};

// The whole spin chain as the simulator's player mode plays it: one paid spin and everything it
// leads to (super spin, transform, mini game, free spins); items are paid spins.
void playerSpinCycle(benchmark::State& state) {
    const BoardModel& board = boardOf(state);
    Random random(42);
    GameSettings record;
    SpinCycle cycle(board, record.totalScore);
    KeepCredits credits;
    SpinChain chain(cycle, record, random, 1, true, credits);
    for (auto _ : state)
        chain.play();
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::string(board.sceneName));
}

}  // namespace

BENCHMARK(checkPayoutAlone)->DenseRange(0, 2);
BENCHMARK(generateAndEvaluate)->DenseRange(0, 2);
BENCHMARK(generateAndTotal)->DenseRange(0, 2);
BENCHMARK(fusedFillAndScan)->DenseRange(0, 2);
BENCHMARK(fillRandomAlone)->DenseRange(0, 2);
BENCHMARK(playerSpinCycle)->DenseRange(0, 2);
