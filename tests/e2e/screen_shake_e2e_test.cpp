// The board backgrounds reach past the screen on every side, so the shakes of the Canyon sweep and
// the Deer super spin never show the black behind them at an edge of the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/GlobalVariable.h"
#include "e2e/SlotsRun.h"
#include "platform/sdl/SdlSystem.h"

namespace {

// The share of pixels showing what lies behind the background along the worse of the left and right
// edges of a screenshot (two pixels deep; the board's top and bottom bars cover its other edges),
// or 1 when the shot cannot be read. Behind it is black, or, in a Deer super spin, its purple tint
// over black (the Canyon sweep's overlay leaves it nearly black); no scenery has either colour.
double uncoveredEdge(const std::filesystem::path& file) {
    const auto image = sdl::readImage(file);
    if (!image || image->width < 4 || image->height < 4)
        return 1;
    constexpr double kTintOpacity = 0.3;
    const Colour tint = GlobalVariable::RoulettePurple;
    const int tintR = static_cast<int>(tint.r * 255 * kTintOpacity),
              tintG = static_cast<int>(tint.g * 255 * kTintOpacity),
              tintB = static_cast<int>(tint.b * 255 * kTintOpacity);
    auto black = [&](int x, int y) {
        const auto* p = &image->pixels[static_cast<std::size_t>((y * image->width + x) * 4)];
        const bool dark = p[0] <= 12 && p[1] <= 12 && p[2] <= 12;
        const bool tinted =
            std::abs(p[0] - tintR) <= 8 && std::abs(p[1] - tintG) <= 8 && std::abs(p[2] - tintB) <= 8;
        return dark || tinted;
    };
    const int w = image->width, h = image->height;
    double worst = 0;
    for (const int x0 : {0, w - 2}) {
        int count = 0;
        for (int y = 0; y < h; ++y)
            count += black(x0, y) + black(x0 + 1, y);
        worst = std::max(worst, count / (2.0 * h));
    }
    return worst;
}

struct ShakeRun {
    const char* scene;
    int shakeFrom;  // ms after the tap of a fresh player's first spin, whose feature shakes
    int shakeMs;
};

// A fresh player's first spin shows each board's feature (seeded as the board e2e tests are).
constexpr ShakeRun kShakes[] = {
    {"SceneBoardCanyon", 3540, 800},
    {"SceneBoardDeer", 700, 1000},
};

}  // namespace

TEST(ScreenShake, NoEdgeOfTheScreenShowsBlackWhileTheBackgroundShakes) {
    for (const ShakeRun& run : kShakes) {
        SCOPED_TRACE(run.scene);
        TempDir work;
        std::string script = "wait 3100\nscene " + std::string(run.scene) + "\nwait 100\nshot " +
                             (work.path() / "rest.png").string() + "\ntap Spin\nwait " +
                             std::to_string(run.shakeFrom) + "\n";
        // A frame every 67 ms (two frames) through the shake: the jitter moves every 50 ms.
        int shots = 0;
        for (int t = 0; t < run.shakeMs; t += 67, ++shots)
            script +=
                "shot " + (work.path() / ("shake" + std::to_string(shots) + ".png")).string() + "\nwait 67\n";
        const auto r = SlotsRun::run(work, work.path() / "data", script, "--seed 4");
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        EXPECT_LT(uncoveredEdge(work.path() / "rest.png"), 0.05);
        for (int i = 0; i < shots; ++i) {
            const auto file = work.path() / ("shake" + std::to_string(i) + ".png");
            EXPECT_LT(uncoveredEdge(file), 0.05) << "frame " << i << " of the shake";
        }
    }
}
