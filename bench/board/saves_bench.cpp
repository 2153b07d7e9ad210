// What durability costs a player: saves of the player record and fsync calls per paid spin, for a
// player on auto spin on each board (free spins, super spins, mini games and level-ups among it),
// every overlay closed as it shows and the mini game's picks made, on a real data folder. The record
// starts as a player's after a session, its spin history full (history:50), or empty as a floor
// (history:0): every save writes the whole history.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "FullHistory.h"
#include "app/GameContext.h"
#include "board/AutoSpinSession.h"
#include "board/Board.h"
#include "board/BoardFakes.h"
#include "board/LoadedBoards.h"
#include "platform/Runtime.h"
#include "slots/MiniGame.h"
#include "ui/UtilitySpin.h"

namespace {

constexpr std::int64_t kWall = 1'800'000'000;
constexpr std::int64_t kPaidSpins = 200;

struct Run {
    std::uint64_t saves = 0, fsyncs = 0;
};

Run playRun(std::string_view id, bool fullHistory, const std::filesystem::path& folder) {
    Runtime runtime{Runtime::Options::virtualClock(kWall)};
    GameContext context{runtime, UtilityLoadsave(folder), 4242};
    GameSettings record = GameSettings::createDefault(kWall);
    record.totalAmount = 1'000'000'000;
    record.lineMultiplier = 1000;
    if (fullHistory)
        fillSpinHistory(record, kWall);
    context.player.reset(record);
    FakeScenes scenes;
    context.scenes = &scenes;
    RecordingPresentation screen{runtime};
    Board board(context, boardOf(id), screen);
    playAutoSpinSession(context, board, scenes, kPaidSpins);
    return {context.player.file().savesWritten(), context.player.file().fsyncCalls()};
}

void autoSpinSaves(benchmark::State& state) {
    const std::string_view id = boardByNumber(static_cast<int>(state.range(0))).worldName;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "slots-saves-bench";
    Run total;
    std::int64_t runs = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        const Run run = playRun(id, state.range(1) > 0, folder);
        total.saves += run.saves;
        total.fsyncs += run.fsyncs;
        ++runs;
    }
    std::filesystem::remove_all(folder);
    const double spins = static_cast<double>(runs * kPaidSpins);
    state.counters["saves_per_paid_spin"] = static_cast<double>(total.saves) / spins;
    state.counters["fsyncs_per_paid_spin"] = static_cast<double>(total.fsyncs) / spins;
}

}  // namespace

BENCHMARK(autoSpinSaves)
    ->ArgNames({"board", "history"})
    ->Apply([](benchmark::internal::Benchmark* bench) {
        for (const BoardModel* board : allBoards()) {
            bench->Args({board->number, 0});
            bench->Args({board->number, static_cast<int>(kMaxHistoryEntries)});
        }
    })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK_MAIN();
