#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/Random.h"
#include "platform/Image.h"
#include "platform/Runtime.h"
#include "platform/ScrollView.h"
#include "platform/Shapes.h"
#include "platform/Stage.h"
#include "platform/Text.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlTargets.h"
#include "support/TempDir.h"

namespace {

// A picture of w x h pixels with a colour gradient; see-through in its middle unless opaque.
sdl::RgbaImage gradient(int w, int h, bool opaque) {
    sdl::RgbaImage image{w, h, {}};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool middle = x > w / 4 && x < 3 * w / 4 && y > h / 4 && y < 3 * h / 4;
            image.pixels.push_back(static_cast<std::uint8_t>(x * 255 / w));
            image.pixels.push_back(static_cast<std::uint8_t>(y * 255 / h));
            image.pixels.push_back(static_cast<std::uint8_t>((x + y) % 256));
            image.pixels.push_back(opaque || !middle ? 255 : 90);
        }
    }
    return image;
}

// One screen drawn headless at a size that is no whole number of pixels per unit: an opaque
// background, see-through and opaque pictures, texts, fills, a turned picture and an opaque panel
// that comes and goes over everything.
struct Screen {
    sdl::OffscreenTarget target;
    Runtime runtime{Runtime::Options::virtualClock(0)};
    Stage stage;
    std::vector<DisplayObject*> movers;
    Image* panel = nullptr;
    Text* text = nullptr;

    Screen(const TempDir& dir, bool tracking)
        : target(427, 240, dir.path(), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
          stage(runtime, target.renderer(), 427, 240) {
        stage.setChangeTracking(tracking);
        Image* background = stage.sceneLayer().newImage("opaque.png");
        background->anchorX = background->anchorY = 0;
        background->xScale = 480.0 / 64;
        background->yScale = 320.0 / 48;
        // A thin strip just left of the first opaque picture: beside it, never under it.
        Rect* strip = stage.sceneLayer().newRect(1, 40);
        strip->fill = {1, 0.2, 0.2, 1};
        strip->x = 120 - 48 - 1;
        strip->y = 160;
        for (int i = 0; i < 6; ++i) {
            Image* picture = stage.sceneLayer().newImage(i % 2 ? "opaque.png" : "clear.png");
            picture->x = 60 + 60 * i;
            picture->y = 160;
            picture->xScale = picture->yScale = 1 + 0.5 * i;
            movers.push_back(picture);
        }
        Rect* fill = stage.sceneLayer().newRect(80, 40);
        fill->fill = {0.2, 0.6, 0.9, 0.7};
        fill->x = 240;
        fill->y = 60;
        movers.push_back(fill);
        text = stage.sceneLayer().newText("1,000", "font", 20);
        text->x = 240;
        text->y = 280;
        movers.push_back(text);
        Image* mirrored = stage.sceneLayer().newImage("opaque.png");
        mirrored->x = 120;
        mirrored->y = 70;
        mirrored->xScale = -3;
        mirrored->yScale = 2.5;
        movers.push_back(mirrored);
        Image* turned = stage.sceneLayer().newImage("clear.png");
        turned->x = 400;
        turned->y = 80;
        turned->rotation = 30;
        movers.push_back(turned);
        panel = stage.overlayLayer().newImage("opaque.png");
        panel->anchorX = panel->anchorY = 0;
        panel->x = -10;
        panel->y = -10;
        panel->xScale = 500.0 / 64;
        panel->yScale = 340.0 / 48;
        panel->isVisible = false;
        Rect* onPanel = stage.overlayLayer().newRect(100, 30);
        onPanel->x = 240;
        onPanel->y = 160;
        onPanel->fill = {1, 1, 0, 1};
    }

    // The frame render leaves on the target, as a picture; drawn tells whether it drew.
    sdl::RgbaImage shot(const TempDir& dir, const std::string& name, bool* drawn = nullptr) {
        const bool did = stage.render();
        if (drawn != nullptr)
            *drawn = did;
        const auto file = dir.path() / name;
        EXPECT_TRUE(target.renderer().saveScreenshot(file.string()));
        return sdl::readImage(file).value_or(sdl::RgbaImage{});
    }
};

}  // namespace

// Two copies of one screen play the same random changes frame by frame, one drawing every frame
// whole, the other only the frames that changed and without what the panel hides: every frame they
// show must be the same, pixel for pixel. The changes come in bursts with still spells between, and
// the panel stays up for longer than scaled copies are kept.
TEST(FramePixels, FramesDrawnOnlyWhenChangedShowWhatFullFramesShow) {
    TempDir dir;
    ASSERT_TRUE(sdl::writePng(dir.path() / "opaque.png", gradient(64, 48, true)));
    ASSERT_TRUE(sdl::writePng(dir.path() / "clear.png", gradient(40, 40, false)));
    sdl::System system(true);
    ASSERT_TRUE(system.ok());
    Screen full(dir, false), tracked(dir, true);
    ASSERT_TRUE(full.target.ok() && tracked.target.ok());

    Random random(7);
    int still = 0, drawnFrames = 0;
    for (int frame = 0; frame < 900; ++frame) {
        const int roll = random.uniform(1, 100);
        std::vector<std::function<void(Screen&)>> changes;
        if (still > 0) {
            --still;
        } else if (roll <= 10) {
            still = random.uniform(5, 40);
        } else if (roll <= 14) {
            changes.push_back([](Screen& s) { s.panel->isVisible = !s.panel->isVisible; });
            still = frame > 300 && frame < 400 ? 0 : random.uniform(20, 340);
        } else {
            const int which = random.uniform(0, 9), value = random.uniform(-30, 30);
            changes.push_back([which, value](Screen& s) {
                DisplayObject* o = s.movers[static_cast<std::size_t>(which)];
                switch (value % 4) {
                    case 0:
                        o->x += value / 3.0;
                        break;
                    case 1:
                    case -1:
                        o->y += value / 7.0;
                        break;
                    case 2:
                    case -2:
                        o->alpha = (value + 30) / 60.0;
                        break;
                    default:
                        o->xScale *= 1 + value / 300.0;
                        break;
                }
                s.text->setText(std::to_string(1000 + value));
            });
        }
        for (Screen* s : {&full, &tracked}) {
            for (const auto& change : changes)
                change(*s);
            s->runtime.runFrame(Runtime::kFrameMs);
        }
        const auto expected = full.shot(dir, "full.png");
        bool drawn = false;
        const auto actual = tracked.shot(dir, "tracked.png", &drawn);
        drawnFrames += drawn ? 1 : 0;
        ASSERT_EQ(actual.pixels.size(), expected.pixels.size());
        std::size_t different = 0, first = 0;
        for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
            if (actual.pixels[i] != expected.pixels[i] && different++ == 0)
                first = i / 4;
        }
        ASSERT_EQ(different, 0u) << "frame " << frame << (drawn ? ", drawn" : ", not drawn") << "; first at ("
                                 << first % 427 << ", " << first / 427 << ")";
    }
    EXPECT_LT(drawnFrames, 600) << "the still spells were not drawn";
}

namespace {

// A panel of w x h pixels, opaque inside, with see-through rounded corners and a soft edge.
sdl::RgbaImage panelPicture(int w, int h) {
    sdl::RgbaImage image = gradient(w, h, true);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int dx = std::min(x, w - 1 - x), dy = std::min(y, h - 1 - y);
            std::uint8_t& a = image.pixels[static_cast<std::size_t>((y * w + x) * 4 + 3)];
            if (dx + dy < 8)
                a = 0;
            else if (dx == 0 || dy == 0)
                a = 120;
        }
    }
    return image;
}

// Snow over a still screen, drawn headless at a size of no whole number of pixels per unit: an
// opaque background scaled to the view, a large see-through picture and a text that stay, a scroll
// view whose pictures its clip cuts, and flakes (see-through, scaled, some turned or mirrored) that
// drift by fractions of a pixel every frame over all of it, one of them inside the scroll view, and
// under a see-through panel with an opaque inside. Now and then what lies under the snow changes:
// the large picture moves or fades, the scroll view scrolls. Drawn off-screen, or in a window of
// SDL's dummy video driver, whose surface has the pixel format of an X11 window's (no alpha).
struct SnowTarget {
    std::unique_ptr<sdl::OffscreenTarget> offscreen;
    std::unique_ptr<sdl::Window> window;

    SnowTarget(const TempDir& dir, bool inWindow) {
        const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        if (inWindow)
            window = std::make_unique<sdl::Window>("snow", 427, 240, dir.path(), font);
        else
            offscreen = std::make_unique<sdl::OffscreenTarget>(427, 240, dir.path(), font);
    }
    bool ok() const { return window ? window->ok() : offscreen->ok(); }
    Renderer& renderer() { return window ? window->renderer() : offscreen->renderer(); }
};

struct SnowScreen {
    SnowTarget target;
    Runtime runtime{Runtime::Options::virtualClock(0)};
    Stage stage;
    std::vector<Image*> flakes;
    Text* count = nullptr;
    Image* art = nullptr;
    ScrollView* list = nullptr;

    SnowScreen(const TempDir& dir, bool tracking, bool inWindow)
        : target(dir, inWindow), stage(runtime, target.renderer(), 427, 240) {
        stage.setChangeTracking(tracking);
        Image* background = stage.sceneLayer().newImage("opaque.png");
        background->anchorX = background->anchorY = 0;
        background->xScale = 480.0 / 64;
        background->yScale = 320.0 / 48;
        art = stage.sceneLayer().newImage("clear.png");
        art->x = 300;
        art->y = 170;
        art->xScale = art->yScale = 5.3;
        ScrollOptions options;
        options.width = 200;
        options.height = 90;
        list = stage.sceneLayer().newScrollView(options);
        list->x = 130;
        list->y = 90;
        for (int i = 0; i < 4; ++i) {
            Image* row = list->content().newImage(i % 2 ? "opaque.png" : "clear.png");
            row->x = 30 + 70 * i;
            row->y = 40 + 25 * i;
            row->xScale = row->yScale = 1.7;
        }
        Image* inList = list->content().newImage("clear.png");
        inList->x = 100;
        inList->y = 60;
        inList->xScale = inList->yScale = 0.45;
        flakes.push_back(inList);
        count = stage.sceneLayer().newText("1,000", "font", 20);
        count->x = 240;
        count->y = 290;
        for (int i = 0; i < 30; ++i) {
            Image* flake = stage.sceneLayer().newImage("clear.png");
            flake->x = 15 + (i * 37) % 450;
            flake->y = 10 + (i * 53) % 300;
            // A few large ones, of the sizes drawn from scaled copies.
            flake->xScale = flake->yScale = i % 6 == 1 ? 1.1 + 0.05 * i : 0.25 + 0.02 * i;
            if (i % 5 == 0)
                flake->rotation = 7.0 * i;
            if (i % 7 == 0)
                flake->xScale = -flake->xScale;
            flake->alpha = 0.5 + 0.015 * i;
            flakes.push_back(flake);
        }
        // Over the snow's middle: what falls under its inside is hidden, at its edges it shows.
        Image* panel = stage.sceneLayer().newImage("panel.png");
        panel->x = 250;
        panel->y = 150;
        panel->xScale = 1.93;
        panel->yScale = 1.71;
    }

    // Every flake one frame further down its slant; the text changes now and then.
    void fall(int frame) {
        for (std::size_t i = 0; i < flakes.size(); ++i) {
            Image* f = flakes[i];
            f->y += 0.37 + 0.05 * static_cast<double>(i % 4);
            f->x += i % 2 ? 0.21 : -0.13;
            if (f->y > 330)
                f->y = -10;
        }
        if (frame % 25 == 0)
            count->setText(std::to_string(1000 + frame));
        // Under the snow: a move held for a while, a fade over a few frames, a scroll.
        if (frame == 90 || frame == 200)
            art->x += 3.4;
        if (frame >= 140 && frame < 146)
            art->alpha -= 0.05;
        if (frame >= 240 && frame < 250)
            list->scrollTo({-2.3 * (frame - 239), 0});
    }
};

// The snow screen falling for 300 frames, drawn whole and drawn only where it changed: every frame
// the same pixels, and the frames that changed in places drew only those places, most of them over
// the still layer, drawn again after what lay under the snow changed.
void snowFallsAsWhenDrawnWhole(bool inWindow) {
    TempDir dir;
    ASSERT_TRUE(sdl::writePng(dir.path() / "opaque.png", gradient(64, 48, true)));
    ASSERT_TRUE(sdl::writePng(dir.path() / "clear.png", gradient(40, 40, false)));
    ASSERT_TRUE(sdl::writePng(dir.path() / "panel.png", panelPicture(80, 60)));
    // Windows of the dummy video driver: SDL with its video started, but no display needed.
    if (inWindow)
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    sdl::System system(!inWindow);
    ASSERT_TRUE(system.ok());
    SnowScreen full(dir, false, inWindow), tracked(dir, true, inWindow);
    ASSERT_TRUE(full.target.ok() && tracked.target.ok());
    int partial = 0, overStill = 0;
    for (int frame = 0; frame < 300; ++frame) {
        for (SnowScreen* s : {&full, &tracked}) {
            s->fall(frame);
            s->runtime.runFrame(Runtime::kFrameMs);
            ASSERT_TRUE(s->stage.render());
        }
        std::int64_t drawn = 0;
        for (const PixelRect& r : tracked.stage.lastDrawnAreas())
            drawn += std::int64_t{r.w} * r.h;
        partial += drawn < 427 * 240 / 2 ? 1 : 0;
        overStill += tracked.stage.lastStillCalls() > 0 ? 1 : 0;
        ASSERT_TRUE(full.target.renderer().saveScreenshot((dir.path() / "full.png").string()));
        ASSERT_TRUE(tracked.target.renderer().saveScreenshot((dir.path() / "tracked.png").string()));
        const auto expected = sdl::readImage(dir.path() / "full.png");
        const auto actual = sdl::readImage(dir.path() / "tracked.png");
        ASSERT_TRUE(expected && actual);
        std::size_t different = 0, first = 0;
        for (std::size_t i = 0; i < actual->pixels.size(); ++i) {
            if (actual->pixels[i] != expected->pixels[i] && different++ == 0)
                first = i / 4;
        }
        ASSERT_EQ(different, 0u) << "frame " << frame << "; first at (" << first % 427 << ", " << first / 427
                                 << ")";
    }
    EXPECT_GT(partial, 250) << "the snow was drawn in its places, not as whole frames";
    EXPECT_GT(overStill, 200) << "the still calls under the snow were copied, not drawn";
    EXPECT_GE(tracked.stage.stillLayersDrawn(), 4) << "the layer was drawn again after each change under it";
}

}  // namespace

TEST(FramePixels, SnowDrawnOnlyWhereItFellLooksAsWhenEveryFrameIsDrawnWhole) {
    snowFallsAsWhenDrawnWhole(false);
}

TEST(FramePixels, SnowDrawnOnlyWhereItFellInAWindowLooksAsWhenEveryFrameIsDrawnWhole) {
    snowFallsAsWhenDrawnWhole(true);
}
