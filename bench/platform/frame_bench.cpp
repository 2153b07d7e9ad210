// One frame of a board: about 250 sprites and images, 20 texts and a polyline, with the reels
// moving, the border sprites playing and the flying stars taking off every 2 s. As on a real board,
// many objects are transparent, hidden or parked off screen (feature covers, celebration bursts,
// the boost panel); about 110 are drawn. Reports the CPU time of the update (timers, frame
// callbacks, tweens, sprite sequences) and, apart, of the headless software render at 1280 x 720,
// with the heap allocations each makes per frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameContext.h"
#include "platform/Image.h"
#include "platform/NullRenderer.h"
#include "platform/Runtime.h"
#include "platform/Shapes.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "platform/Text.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlTargets.h"
#include "ui/UtilityImage.h"
#include "ui/UtilityEffects.h"
#include "support/AllocationCount.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
using UtilityImage::Property;

// Pictures of the sizes the boards use, drawn here so the benchmark needs no art. ring: the width
// of an opaque edge around a transparent middle (frames, borders), 0 for a picture opaque all over.
void picture(const std::filesystem::path& root, const std::string& name, int w, int h, int frameW, int ring) {
    sdl::RgbaImage image{w, h, {}};
    image.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int fx = x % frameW, fy = y % (frameW == w ? h : frameW);
            const int fh = frameW == w ? h : frameW;
            const bool edge = fx < ring || fy < ring || fx >= frameW - ring || fy >= fh - ring;
            auto* p = &image.pixels[static_cast<std::size_t>((y * w + x) * 4)];
            p[0] = static_cast<std::uint8_t>(x * 3);
            p[1] = static_cast<std::uint8_t>(y * 5);
            p[2] = 120;
            p[3] = ring == 0 || edge ? 255 : 0;
        }
    }
    sdl::writePng(root / "assets" / name, image);
}

struct Board {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "slots-platform-bench";
    std::unique_ptr<sdl::System> system;
    std::unique_ptr<sdl::OffscreenTarget> target;
    NullRenderer nothing;  // for the tree walk alone
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<Stage> stage;
    std::unique_ptr<GameContext> ctx;
    std::vector<std::vector<Sprite*>> cells;
    std::vector<Text*> texts;
    int objects = 0;

    explicit Board(bool draw) {
        std::filesystem::create_directories(root / "assets");
        picture(root, "background.png", 640, 360, 640, 0);
        picture(root, "frame.png", 640, 360, 640, 24);
        picture(root, "symbols.png", 170 * 7, 170 * 2, 170, 0);
        picture(root, "border.png", 96 * 6, 96 * 5, 96, 5);
        picture(root, "cover.png", 171, 171, 171, 0);
        picture(root, "icon.png", 64, 64, 64, 0);
        picture(root, "star.png", 32, 32, 32, 8);
        picture(root, "button.png", 160, 80, 160, 0);
        system = std::make_unique<sdl::System>(true);
        target = std::make_unique<sdl::OffscreenTarget>(
            kWidth, kHeight, root, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        runtime = std::make_unique<Runtime>(Runtime::Options::virtualClock(0));
        Renderer& renderer = draw ? target->renderer() : static_cast<Renderer&>(nothing);
        stage = std::make_unique<Stage>(*runtime, renderer, kWidth, kHeight);
        ctx = std::make_unique<GameContext>(*runtime, UtilityLoadsave(root), 1);
        ctx->stage = stage.get();
        ctx->globals = GlobalVariable::measure(ViewableContent::centerX, ViewableContent::centerY, stage->view().width, stage->view().height);
        build();
    }

    template <class T>
    std::vector<T*> count(std::vector<T*> made) {
        objects += static_cast<int>(made.size());
        return made;
    }

    void build() {
        GameContext& c = *ctx;
        Group& view = *stage->sceneLayer().newGroup();
        const GlobalVariable& g = c.globals;
        const Point full{g.xScale, g.yScale};

        Property background;
        background.file = std::string("assets/background.png");
        background.scale = full;
        count(std::vector<Image*>{UtilityImage::createImage(c, view, background)});

        // The reel grid: 5 reels of 5 cells (one hidden above the window), 88 x 72.25 design units.
        std::vector<std::vector<Point>> columns(5);
        for (int r = 0; r < 5; ++r) {
            for (int k = 0; k < 5; ++k)
                columns[r].push_back({-224.8 + r * 90.0, -153 - 72.25 + k * 72.25});
        }
        Property reel;
        reel.file = std::string("assets/symbols.png");
        reel.width = reel.height = 170;
        reel.numFrames = 13;
        reel.scale = {g.xScale * 88 / 170, g.yScale * 72.25 / 170};
        reel.align = "lefttop";
        reel.location = columns;
        cells = UtilityImage::createSpriteMatrix(c, view, reel);
        objects += 25;

        // Fire and wild covers, one of each per cell, transparent until a super spin.
        Property cover;
        cover.file = std::string("assets/cover.png");
        cover.scale = {g.xScale * 88 / 171, g.yScale * 72.25 / 171};
        cover.align = "lefttop";
        cover.alpha = 0;
        std::vector<Point> cellPlaces;
        for (const auto& column : columns)
            cellPlaces.insert(cellPlaces.end(), column.begin(), column.end());
        cover.location = cellPlaces;
        count(UtilityImage::createImageArray(c, view, cover));
        count(UtilityImage::createImageArray(c, view, cover));

        // Border sprites on every cell, highlighting winning cells: 30 frames in 2000 ms, for ever.
        Property border;
        border.file = std::string("assets/border.png");
        border.width = border.height = 96;
        border.numFrames = 30;
        border.time = 2000;
        border.scale = {g.xScale * 88 / 96, g.yScale * 72.25 / 96};
        border.align = "lefttop";
        border.location = cellPlaces;
        for (Sprite* s : count(UtilityImage::createSpriteArray(c, view, border)))
            s->play();
        // The wild cell sprites, resting on their last frame.
        border.initialFrame = 30;
        count(UtilityImage::createSpriteArray(c, view, border));

        // Win glints over the cells (playing) and dim masks (hidden until a win).
        Property glint = border;
        glint.initialFrame = 1;
        glint.file = std::string("assets/star.png");
        glint.width = glint.height = 32;
        glint.numFrames = 1;
        glint.scale = {g.mScale, g.mScale};
        for (Sprite* s : count(UtilityImage::createSpriteArray(c, view, glint)))
            s->play();
        cover.alpha = 1;
        cover.isVisible = false;
        count(UtilityImage::createImageArray(c, view, cover));

        Property frame = background;
        frame.file = std::string("assets/frame.png");
        count(std::vector<Image*>{UtilityImage::createImage(c, view, frame)});

        // Feature runners and back images (transparent), and celebration bursts (hidden).
        Property runner = border;
        runner.alpha = 0;
        runner.location = std::vector<Point>(10, Point{-320, 0});
        count(UtilityImage::createSpriteArray(c, view, runner));
        runner.alpha = 1;
        runner.location = std::vector<Point>(16, Point{0, 0});
        for (Sprite* s : count(UtilityImage::createSpriteArray(c, view, runner)))
            s->isVisible = false;

        // The HUD: frames, icons, the level bar, boost indicators (hidden).
        Property icon;
        icon.file = std::string("assets/icon.png");
        icon.scale = {g.mScale / 2, g.mScale / 2};
        icon.location = std::vector<Point>{{-250, -165}, {-200, -165}, {-60, -165}, {-10, -165}, {80, -165},
                                           {130, -165},  {180, -165},  {230, -165}, {-150, 165}, {150, 165}};
        count(UtilityImage::createImageArray(c, view, icon));
        icon.location = std::vector<Point>(4, Point{296, 67.5});
        icon.isVisible = false;
        count(UtilityImage::createImageArray(c, view, icon));

        // The boost panel, parked below the screen until opened.
        Group& panel = *view.newGroup();
        panel.y = 400;
        icon.isVisible = true;
        icon.location = std::vector<Point>{{-248, 0},  {-248, -90}, {-248, -54}, {-248, -18}, {-248, 18},
                                           {-248, 54}, {-248, -54}, {-248, -18}, {-248, 18},  {-248, 54}};
        count(UtilityImage::createImageArray(c, view, icon));
        for (std::size_t i = view.numChildren() - 10; i < view.numChildren(); ++i)
            view.childAt(i)->y += 400;

        Property stars;
        stars.file = std::string("assets/star.png");
        stars.location = std::vector<Point>(10, Point{264, 126});
        stars.scale = full;
        stars.alpha = 0;
        const auto starImages = count(UtilityImage::createImageArray(c, view, stars));

        Property buttons;
        buttons.name = {"Spin",     "Menu", "Boost", "BetPlus", "BetMinus", "MaxBet",  "Option",
                        "PayTable", "Buy",  "Buy2",  "Vungle",  "spinAuto", "spinFree"};
        buttons.file =
            std::vector<std::array<std::string, 2>>(13, {"assets/button.png", "assets/button.png"});
        std::vector<Point> buttonPlaces;
        for (int i = 0; i < 13; ++i)
            buttonPlaces.push_back({-280.0 + i * 46, 150});
        buttons.location = buttonPlaces;
        buttons.scale = {g.xScale / 2, g.yScale / 2};
        const auto made = UtilityImage::newGeneralButtonArray(c, view, buttons);
        made.at("spinAuto")->isVisible = false;
        made.at("spinFree")->isVisible = false;
        objects += 13;

        Property text;
        text.font = "Caribbean";
        text.fontSize = 14;
        text.color = GlobalVariable::RouletteGold;
        std::vector<Point> textPlaces;
        for (int i = 0; i < 20; ++i)
            textPlaces.push_back({-280.0 + (i % 5) * 130, -170.0 + (i / 5) * 100});
        text.location = textPlaces;
        text.string = std::string("300,000");
        texts = UtilityImage::createTextArray(c, view, text);

        Property line;
        line.location = std::vector<Point>{{-180, -100}, {-90, -50}, {0, 0}, {90, -50}, {180, -100}};
        line.width = 3;
        line.color = GlobalVariable::lineColors[1];
        UtilityImage::createLine(c, view, line);

        // The reels: one step down per frame, wrapping to the top with a new symbol, as moveReels does.
        const double pitch = 72.25 * g.yScale;
        const double top = g.yCenter + (-153 - 72.25) * g.yScale, bottom = top + 5 * pitch;
        runtime->addFrameCallback([this, pitch, top, bottom](double) {
            for (auto& reelCells : cells) {
                for (Sprite* cell : reelCells) {
                    cell->y += pitch / 2;
                    if (cell->y >= bottom) {
                        cell->y -= bottom - top;
                        cell->setFrame(ctx->random.uniform(1, 13));
                    }
                }
            }
            // The balances are rewritten every frame, as the boards do; they rarely change.
            for (Text* t : texts)
                t->setText("300,000");
        });
        // The flying stars at every spin, here every 2 s, on tweens.
        std::vector<DisplayObject*> flyers(starImages.begin(), starImages.end());
        auto path = std::make_shared<std::vector<UtilitySpecialEffect::PathPoint>>();
        runtime->performWithDelay(
            2000,
            [this, flyers, path, spin = made.at("Spin")] {
                UtilitySpecialEffect::createFlyingObjects(*ctx, flyers, *spin, *texts[0], 500, *path,
                                                          "flyingObject");
            },
            0);
        // Warm up: texts rendered, paths made, scaled copies made.
        for (int i = 0; i < 90; ++i) {
            runtime->runFrame(Runtime::kFrameMs);
            stage->render();
        }
    }
};

Board& board() {
    static Board b(true);
    return b;
}

// The same board on a renderer that draws nothing: what the display-tree walk costs by itself.
Board& walkedBoard() {
    static Board b(false);
    return b;
}

void BM_FrameUpdate(benchmark::State& state) {
    Board& b = board();
    const long long before = allocationCount();
    long long frames = 0;
    for (auto _ : state) {
        b.runtime->runFrame(Runtime::kFrameMs);
        ++frames;
    }
    state.counters["objects"] = b.objects;
    state.counters["allocs/frame"] =
        static_cast<double>(allocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_FrameUpdateAndTreeWalk(benchmark::State& state) {
    Board& b = walkedBoard();
    const long long before = allocationCount();
    long long frames = 0;
    for (auto _ : state) {
        b.runtime->runFrame(Runtime::kFrameMs);
        b.stage->render();  // every object's corners mapped to pixels, nothing drawn
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameUpdateAndTreeWalk)->Unit(benchmark::kMicrosecond);

void BM_SoftwareRender1280x720(benchmark::State& state) {
    Board& b = board();
    long long frames = 0, allocs = 0;
    for (auto _ : state) {
        state.PauseTiming();  // the frame moves on, untimed
        b.runtime->runFrame(Runtime::kFrameMs);
        state.ResumeTiming();
        const long long before = allocationCount();
        b.stage->render();
        allocs += allocationCount() - before;
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_SoftwareRender1280x720)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
