#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/SlotsRun.h"
#include "platform/sdl/SdlSystem.h"

namespace {

// A player's run through the game, every frame shot: the loading page giving way to the lobby and
// its snow, the carousel dragged under the snow and settling, the options screen and the coin shop opening
// and closing, a dialog waiting, the Canyon board at rest, a spin with its feature and the win that cycles
// after it, then the coin shop and the More page over the cycling win (small things moving under and over a
// still screen).
std::string everyFrameRun(const std::filesystem::path& shots, int& count) {
    std::string script;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            script += "wait 33\nshot " + (shots / ("f" + std::to_string(count++) + ".png")).string() + "\n";
    };
    script += "wait 2900\n";
    frames(30);
    // The carousel under the snow: a tile pressed (it dims), dragged, let go to coast and settle.
    script += "press SceneBoardDeer\n";
    frames(8);
    script += "move SceneBoardDeer -6 0\n";
    frames(2);
    script += "move SceneBoardDeer -40 0\n";
    frames(4);
    script += "move SceneBoardDeer -70 0\n";
    script += "release SceneBoardDeer\n";
    frames(60);
    script += "tap Option\n";
    frames(20);
    script += "tap Back\n";
    frames(15);
    script += "tap BuyCoins\n";
    frames(45);
    script += "tap row.3\ntap Buy\n";  // the sandbox store's purchase waits: the shop stands still
    frames(10);
    script += "store cancelled\n";
    frames(20);  // its notice waits for an answer
    script += "answer 1\n";
    frames(10);
    script += "tap Back\n";
    frames(10);
    script += "scene SceneBoardCanyon\n";
    frames(20);
    script += "tap Spin\n";
    frames(240);
    script += "wait 2000\n";
    frames(40);
    script += "tap Buy\n";
    frames(30);
    script += "tap Back\n";
    frames(10);
    script += "tap Option\n";
    frames(15);
    script += "tap More\n";
    frames(30);
    script += "tap Back\n";
    frames(5);
    script += "tap Back\n";
    frames(10);
    return script;
}

}  // namespace

// The game drawing only the frames that changed shows, frame by frame, the same pictures as the game
// drawing every frame whole (SLOTS_FULL_FRAMES=1), at a size of no whole number of pixels per unit.
TEST(FramesEndToEnd, EveryFrameOfAPlayersRunLooksTheSameAsWhenEveryFrameIsDrawnWhole) {
    TempDir work;
    std::filesystem::create_directories(work.path() / "tracked");
    std::filesystem::create_directories(work.path() / "full");
    int tracked = 0, full = 0;
    const auto a = SlotsRun::run(work, work.path() / "data-tracked",
                                 everyFrameRun(work.path() / "tracked", tracked), "--size 427x240");
    ASSERT_EQ(a.exitCode, 0) << a.errors;
    ::setenv("SLOTS_FULL_FRAMES", "1", 1);
    const auto b = SlotsRun::run(work, work.path() / "data-full", everyFrameRun(work.path() / "full", full),
                                 "--size 427x240");
    ::unsetenv("SLOTS_FULL_FRAMES");
    ASSERT_EQ(b.exitCode, 0) << b.errors;
    int moving = 0;
    std::vector<std::uint8_t> last;
    for (int i = 0; i < tracked; ++i) {
        const auto name = "f" + std::to_string(i) + ".png";
        const auto x = sdl::readImage(work.path() / "tracked" / name);
        const auto y = sdl::readImage(work.path() / "full" / name);
        ASSERT_TRUE(x && y) << name;
        ASSERT_TRUE(x->pixels == y->pixels) << "frame " << i << " differs";
        moving += x->pixels != last ? 1 : 0;
        last = x->pixels;
    }
    EXPECT_GT(moving, 100) << "the run shows the game moving";
}
