// One frame of the real Canyon board, built from the game's own pictures as the scene builds it:
// while its reels spin, and while it shows a win with the line cycle and the symbol animations.
// Reports the CPU time of the update (timers, frame callbacks, tweens, sprite sequences) and, apart,
// of the headless software render at 1280 x 720, with the number of display objects and the heap
// allocations each makes per frame.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/GameContext.h"
#include "board/SceneBoard.h"
#include "platform/Group.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlTargets.h"
#include "support/AllocationCount.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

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
    std::unique_ptr<sdl::OffscreenTarget> target =
        std::make_unique<sdl::OffscreenTarget>(kWidth, kHeight, root, root / "Caribbean.ttf");
    Runtime runtime{Runtime::Options::virtualClock(1'800'000'000)};
    Stage stage{runtime, target->renderer(), kWidth, kHeight};
    GameContext ctx{runtime, UtilityLoadsave(data), 1};
    std::unique_ptr<SceneBoard> scene;
    Group* view = nullptr;
    Grid next{};

    explicit Canyon(const Grid& grid) : next(grid) {
        std::filesystem::create_directories(data);
        ctx.stage = &stage;
        ctx.globals = GlobalVariable::measure(ViewableContent::centerX, ViewableContent::centerY,
                                              stage.view().width, stage.view().height);
        GameSettings record = GameSettings::createDefault(runtime.wallSeconds());
        record.totalAmount = 500'000'000;  // a balance a player might hold; its text fits a short string
        record.soundOn = false;
        ctx.player.reset(record);
        // Saving the record is not part of a frame's cost: writes go nowhere.
        ctx.player.file().interruptWrite = [] { return true; };
        scene = std::make_unique<SceneBoard>(ctx, canyonBoard());
        view = stage.sceneLayer().newGroup();
        const nlohmann::json none = nlohmann::json::object();
        scene->create({*view, none, ScenePhase::Did});
        scene->show({*view, none, ScenePhase::Will});
        scene->show({*view, none, ScenePhase::Did});
        scene->controller().setGridHook([this](SpinKind, SpinResult& r) { r.endingFrameIndex = next; });
    }
    ~Canyon() {
        scene.reset();
        view->removeSelf();
    }

    void frame() { runtime.runFrame(Runtime::kFrameMs); }
    void spin() { scene->controller().startSpin(); }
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

// The software render of one frame at 1280 x 720, spinning or showing the win.
void renderWhile(benchmark::State& state, bool win) {
    Canyon board(win ? winningGrid() : canyonGrid({11, 10, 9, 8, 7}));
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
        board.stage.render();
        allocs += allocationCount() - before;
        ++frames;
    }
    report(state, board, allocs, frames);
}
void BM_CanyonSpinningRender1280x720(benchmark::State& state) {
    renderWhile(state, false);
}
void BM_CanyonWinRender1280x720(benchmark::State& state) {
    renderWhile(state, true);
}
BENCHMARK(BM_CanyonSpinningRender1280x720)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanyonWinRender1280x720)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
