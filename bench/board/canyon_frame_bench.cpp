// One frame of the real Canyon board, built from the game's own pictures as the scene builds it:
// while its reels spin, and while it shows a win with the line cycle and the symbol animations.
// Reports the CPU time of the update (timers, frame callbacks, tweens, sprite sequences) and, apart,
// of the headless software render at 1280 x 720 and 2560 x 1440, with the number of display objects
// and the heap allocations each makes per frame. The frames never touch the disk; what one save of
// the record costs is a figure of its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "FullHistory.h"
#include "app/GameContext.h"
#include "board/SceneBoard.h"
#include "platform/Group.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlTargets.h"
#include "support/AllocationCount.h"

namespace {

// Every cell of reel r shows symbols[r - 1].
Grid canyonGrid(std::array<int, 5> symbols) {
    Grid grid{};
    for (std::size_t r = 0; r < 5; ++r)
        for (std::size_t c = 0; c < 5; ++c)
            grid[r][c] = static_cast<std::uint8_t>(symbols[r]);
    return grid;
}

int countObjects(const DisplayObject& o) {
    int n = 1;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        n += countObjects(*o.childAt(i));
    return n;
}

// The Canyon scene on the game's assets (written by the build next to the benchmark), with a record
// rich enough never to run short.
struct Canyon {
    std::filesystem::path root = SLOTS_ASSET_ROOT;
    std::filesystem::path data = std::filesystem::temp_directory_path() / "slots-board-bench";
    std::unique_ptr<sdl::System> system = std::make_unique<sdl::System>(true);
    std::unique_ptr<sdl::OffscreenTarget> target;
    Runtime runtime{Runtime::Options::virtualClock(1'800'000'000)};
    std::unique_ptr<Stage> stagePtr;
    Stage& stage;
    GameContext ctx{runtime, UtilityLoadsave(data), 1};
    std::unique_ptr<SceneBoard> scene;
    Group* view = nullptr;
    Grid next{};

    Canyon(const Grid& grid, int width = 1280, int height = 720)
        : target(std::make_unique<sdl::OffscreenTarget>(width, height, root, root / "Caribbean.ttf")),
          stagePtr(std::make_unique<Stage>(runtime, target->renderer(), width, height)),
          stage(*stagePtr),
          next(grid) {
        // A folder where the record would be: the record file is then one the game may not touch,
        // and every save stops before any file is opened. Frames are timed without the disk.
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data / PlayerRecord::kRecordFile);
        ctx.player.file().load(PlayerRecord::kRecordFile);
        ctx.stage = &stage;
        ctx.globals = GlobalVariable::measure(ViewableContent::centerX, ViewableContent::centerY,
                                              stage.view().width, stage.view().height);
        GameSettings record = GameSettings::createDefault(runtime.wallSeconds());
        record.totalAmount = 500'000'000;  // a balance a player might hold; its text fits a short string
        record.soundOn = false;
        ctx.player.reset(record);
        scene = std::make_unique<SceneBoard>(ctx, canyonBoard());
        view = stage.sceneLayer().newGroup();
        const nlohmann::json none = nlohmann::json::object();
        scene->create({*view, none, ScenePhase::Did});
        scene->show({*view, none, ScenePhase::Will});
        scene->show({*view, none, ScenePhase::Did});
        scene->board().driver().setGridHook([this](SpinKind, SpinResult& r) { r.endingFrameIndex = next; });
    }
    ~Canyon() {
        scene.reset();
        view->removeSelf();
    }

    void frame() { runtime.runFrame(Runtime::kFrameMs); }
    void spin() { scene->board().driver().startSpin(); }
    bool spinning() const { return scene->screen().reels().isSpinning(); }
    int objects() { return countObjects(*view); }
};

// Every cell of reels 1 to 3 wins on all 50 lines: flips on reels 1 and 3, the wild's frame list on
// reel 2, and the line cycle through 50 boxed lines.
Grid winningGrid() {
    return canyonGrid({3, 13, 3, 11, 10});
}

void report(benchmark::State& state, Canyon& board, long long allocs, long long frames) {
    state.counters["objects"] = board.objects();
    state.counters["allocs/frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}

// Frames while the reels run; a new spin starts (untimed) whenever the last one has landed.
void BM_CanyonSpinningUpdate(benchmark::State& state) {
    Canyon board(canyonGrid({11, 10, 9, 8, 7}));
    long long frames = 0, allocs = 0;
    for (auto _ : state) {
        if (!board.spinning()) {
            state.PauseTiming();
            board.runtime.advance(1000);
            board.spin();
            board.frame();
            state.ResumeTiming();
        }
        const long long before = allocationCount();
        board.frame();
        allocs += allocationCount() - before;
        ++frames;
    }
    report(state, board, allocs, frames);
}
BENCHMARK(BM_CanyonSpinningUpdate)->Unit(benchmark::kMicrosecond);

// Frames while a win is shown: 50 lines cycling once a second, every winning cell animating. The
// animations run 60 s; a new winning spin (untimed) starts every 50 s.
void BM_CanyonWinUpdate(benchmark::State& state) {
    Canyon board(winningGrid());
    long long frames = 0, allocs = 0, shown = 0;
    for (auto _ : state) {
        if (shown == 0) {
            state.PauseTiming();
            board.spin();
            board.runtime.advance(4000);
            state.ResumeTiming();
        }
        shown = (shown + 1) % 1500;
        const long long before = allocationCount();
        board.frame();
        allocs += allocationCount() - before;
        ++frames;
    }
    report(state, board, allocs, frames);
}
BENCHMARK(BM_CanyonWinUpdate)->Unit(benchmark::kMicrosecond);

// The software render of one frame, spinning or showing the win.
void renderWhile(benchmark::State& state, bool win, int width, int height) {
    Canyon board(win ? winningGrid() : canyonGrid({11, 10, 9, 8, 7}), width, height);
    board.spin();
    if (win)
        board.runtime.advance(4000);
    long long frames = 0, allocs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        board.frame();
        if (!win && !board.spinning()) {
            board.runtime.advance(1000);
            board.spin();
        }
        if (win && frames % 1500 == 1499) {
            board.spin();
            board.runtime.advance(4000);
        }
        state.ResumeTiming();
        const long long before = allocationCount();
        board.stage.invalidate();  // drawn even where nothing moved: the cost of a drawn frame
        board.stage.render();
        allocs += allocationCount() - before;
        ++frames;
    }
    report(state, board, allocs, frames);
}
void BM_CanyonSpinningRender1280x720(benchmark::State& state) {
    renderWhile(state, false, 1280, 720);
}
void BM_CanyonWinRender1280x720(benchmark::State& state) {
    renderWhile(state, true, 1280, 720);
}
void BM_CanyonSpinningRender2560x1440(benchmark::State& state) {
    renderWhile(state, false, 2560, 1440);
}
void BM_CanyonWinRender2560x1440(benchmark::State& state) {
    renderWhile(state, true, 2560, 1440);
}
BENCHMARK(BM_CanyonSpinningRender1280x720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanyonWinRender1280x720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanyonSpinningRender2560x1440)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanyonWinRender2560x1440)->Unit(benchmark::kMillisecond);

// One real save of the board's record as a count-up step makes it: written to a temporary file,
// synced, renamed over the record and the folder synced. fsyncs/save counts them.
// One save of the record as a player's stands after a session: its spin history full (about
// 13 KB saved) or, as a floor, empty. record_bytes is the file it writes.
void BM_RecordSave(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "slots-board-bench-save";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Runtime runtime{Runtime::Options::virtualClock(1'800'000'000)};
    PlayerRecord player{UtilityLoadsave(folder)};
    GameSettings record = GameSettings::createDefault(runtime.wallSeconds());
    record.totalAmount = 500'000'000;
    if (state.range(0) > 0)
        fillSpinHistory(record, runtime.wallSeconds());
    player.reset(record);
    long long saved = 0;
    for (auto _ : state) {
        if (!player.save())
            state.SkipWithError("the save failed");
        ++saved;
    }
    std::uintmax_t bytes = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.is_regular_file())
            bytes = std::max(bytes, file.file_size());
    }
    state.counters["saves"] = static_cast<double>(saved);
    state.counters["history_entries"] = static_cast<double>(record.spinHistory.size());
    state.counters["record_bytes"] = static_cast<double>(bytes);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RecordSave)
    ->ArgName("history")
    ->Arg(0)
    ->Arg(static_cast<int>(kMaxHistoryEntries))
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
