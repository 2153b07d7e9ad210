#include <gtest/gtest.h>

#include "platform/Image.h"
#include "platform/Runtime.h"
#include "platform/Shapes.h"
#include "platform/Stage.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlTargets.h"
#include "support/TempDir.h"

namespace {

sdl::RgbaImage solid(int w, int h, std::array<std::uint8_t, 4> rgba) {
    sdl::RgbaImage image{w, h, {}};
    for (int i = 0; i < w * h; ++i)
        image.pixels.insert(image.pixels.end(), rgba.begin(), rgba.end());
    return image;
}

void fill(sdl::RgbaImage& image, int x0, int y0, int w, int h, std::array<std::uint8_t, 4> rgba) {
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            std::copy(rgba.begin(), rgba.end(), image.pixels.begin() + (y * image.width + x) * 4);
        }
    }
}

// The red, green and blue of one pixel.
std::array<int, 3> rgbAt(const sdl::RgbaImage& image, int x, int y) {
    const auto* p = &image.pixels[static_cast<std::size_t>((y * image.width + x) * 4)];
    return {p[0], p[1], p[2]};
}

}  // namespace

// A tiny scene drawn headless: a grey background, a red rectangle at half opacity, a blue image
// scaled up and a placeholder for a missing file. Each shape lies on whole pixels, so the expected
// picture can be drawn here exactly.
TEST(Screenshot, HeadlessDrawsTheSceneAsExpected) {
    TempDir dir;
    ASSERT_TRUE(sdl::writePng(dir.path() / "blue.png", solid(4, 4, {0, 0, 255, 255})));
    sdl::System system(true);
    ASSERT_TRUE(system.ok());
    // 96 x 64 pixels show the 480 x 320 content area at 0.2 pixels per unit.
    sdl::OffscreenTarget target(96, 64, dir.path(), {});
    ASSERT_TRUE(target.ok());
    Runtime runtime{Runtime::Options::virtualClock(0)};
    Stage stage(runtime, target.renderer(), 96, 64);

    Rect* background = stage.sceneLayer().newRect(480, 320);
    background->anchorX = background->anchorY = 0;
    background->fill = {0.5, 0.5, 0.5, 1};
    Rect* red = stage.sceneLayer().newRect(100, 50);  // pixels (10, 10) to (30, 20)
    red->anchorX = red->anchorY = 0;
    red->x = 50;
    red->y = 50;
    red->fill = {1, 0, 0, 1};
    red->alpha = 0.5;
    Image* blue = stage.sceneLayer().newImage("blue.png");  // 4 x 4 scaled to 80 x 60 units: 16 x 12 pixels
    blue->anchorX = blue->anchorY = 0;
    blue->x = 200;
    blue->y = 150;
    blue->xScale = 20;
    blue->yScale = 15;
    Image* missing = stage.sceneLayer().newImage("assets/none.png");
    EXPECT_TRUE(missing->isPlaceholder());
    missing->isVisible = false;

    stage.render();
    const auto shot = dir.path() / "shot.png";
    ASSERT_TRUE(target.renderer().saveScreenshot(shot.string()));
    const auto actual = sdl::readImage(shot);
    ASSERT_TRUE(actual);

    auto expected = solid(96, 64, {128, 128, 128, 255});
    fill(expected, 10, 10, 20, 10, {191, 64, 64, 255});
    fill(expected, 40, 30, 16, 12, {0, 0, 255, 255});
    ASSERT_EQ(actual->width, 96);
    ASSERT_EQ(actual->height, 64);
    int different = 0;
    for (std::size_t i = 0; i < expected.pixels.size(); ++i) {
        // Blending may round half a step either way.
        if (std::abs(int(expected.pixels[i]) - int(actual->pixels[i])) > 1)
            ++different;
    }
    EXPECT_EQ(different, 0);
}

// Large pictures held at one size are drawn from a scaled copy after their second frame: the
// picture must look the same before and after, mirrored ones included.
TEST(Screenshot, ScaledCopiesDrawWhatTheScaledPictureWould) {
    TempDir dir;
    auto halves = solid(8, 4, {0, 200, 0, 255});
    fill(halves, 4, 0, 4, 4, {200, 0, 0, 255});  // left green, right red
    ASSERT_TRUE(sdl::writePng(dir.path() / "halves.png", halves));
    sdl::System system(true);
    sdl::OffscreenTarget target(480, 320, dir.path(), {});  // one pixel per unit
    ASSERT_TRUE(target.ok());
    Runtime runtime{Runtime::Options::virtualClock(0)};
    Stage stage(runtime, target.renderer(), 480, 320);
    Image* plain = stage.sceneLayer().newImage("halves.png");
    plain->anchorX = plain->anchorY = 0;
    plain->xScale = plain->yScale = 25;  // 200 x 100 pixels
    Image* mirrored = stage.sceneLayer().newImage("halves.png");
    mirrored->anchorX = mirrored->anchorY = 0;
    mirrored->x = 440;
    mirrored->y = 150;
    mirrored->xScale = -25;  // drawn from x 240 to 440, red on the left
    mirrored->yScale = 25;

    for (int frame = 0; frame < 3; ++frame) {
        stage.render();
        const auto shot = dir.path() / ("frame" + std::to_string(frame) + ".png");
        ASSERT_TRUE(target.renderer().saveScreenshot(shot.string()));
        const auto image = sdl::readImage(shot);
        ASSERT_TRUE(image);
        auto at = [&](int x, int y) { return rgbAt(*image, x, y); };
        EXPECT_EQ(at(50, 50), (std::array<int, 3>{0, 200, 0})) << "frame " << frame;
        EXPECT_EQ(at(150, 50), (std::array<int, 3>{200, 0, 0})) << "frame " << frame;
        EXPECT_EQ(at(290, 200), (std::array<int, 3>{200, 0, 0})) << "frame " << frame;
        EXPECT_EQ(at(390, 200), (std::array<int, 3>{0, 200, 0})) << "frame " << frame;
        EXPECT_EQ(at(250, 50), (std::array<int, 3>{0, 0, 0})) << "frame " << frame;
    }
}

// Turned pictures keep their orientation, and pictures larger than the target, turned or with
// corner offsets reaching past its edges, draw without reading outside anything.
TEST(Screenshot, TurnedAndOffsetPicturesDrawWhereTheyShould) {
    TempDir dir;
    auto halves = solid(8, 4, {0, 200, 0, 255});
    fill(halves, 4, 0, 4, 4, {200, 0, 0, 255});  // left green, right red
    ASSERT_TRUE(sdl::writePng(dir.path() / "halves.png", halves));
    sdl::System system(true);
    sdl::OffscreenTarget target(480, 320, dir.path(), {});
    ASSERT_TRUE(target.ok());
    Runtime runtime{Runtime::Options::virtualClock(0)};
    Stage stage(runtime, target.renderer(), 480, 320);

    struct Case {
        double rotation, xScale;
        std::array<int, 3> top, bottom;  // colours 60 units above and below the centre
    };
    const std::array<int, 3> green{0, 200, 0}, red{200, 0, 0};
    for (const Case c : {Case{90, 25, green, red}, Case{270, 25, red, green}, Case{90, -25, red, green}}) {
        Image* picture = stage.sceneLayer().newImage("halves.png");
        picture->x = 240;
        picture->y = 160;
        picture->xScale = c.xScale;
        picture->yScale = 25;  // 200 x 100, turned: 100 x 200
        picture->rotation = c.rotation;
        stage.render();
        const auto shot = dir.path() / "turned.png";
        ASSERT_TRUE(target.renderer().saveScreenshot(shot.string()));
        const auto image = sdl::readImage(shot);
        ASSERT_TRUE(image);
        auto at = [&](int x, int y) { return rgbAt(*image, x, y); };
        EXPECT_EQ(at(240, 100), c.top) << c.rotation << " " << c.xScale;
        EXPECT_EQ(at(240, 220), c.bottom) << c.rotation << " " << c.xScale;
        EXPECT_EQ(at(170, 160), (std::array<int, 3>{0, 0, 0})) << "turned: only 100 wide";
        picture->removeSelf();
    }

    Image* huge = stage.sceneLayer().newImage("halves.png");
    huge->x = 240;
    huge->y = 160;
    huge->xScale = huge->yScale = 200;  // 1600 x 800, far past every edge
    huge->rotation = 270;
    stage.render();
    huge->rotation = 0;
    huge->cornerOffsets = {Point{-2, -1}, Point{-1, 2}, Point{3, 2}, Point{2, -1}};  // a flip reaching past the edges
    stage.render();
    SUCCEED();
}
