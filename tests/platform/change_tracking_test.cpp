#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/Shapes.h"
#include "platform/Sprite.h"
#include "platform/StageFixture.h"
#include "platform/Text.h"

namespace {

// A null renderer that knows fills of full opacity paint their whole (whole-pixel) rectangle.
struct CoveringRenderer : NullRenderer {
    std::optional<PixelRect> opaqueFillArea(const Quad& q, const Rgba& colour) const override {
        if (colour.a < 1)
            return std::nullopt;
        return PixelRect{static_cast<int>(q[0].x), static_cast<int>(q[0].y),
                         static_cast<int>(q[2].x - q[0].x), static_cast<int>(q[2].y - q[0].y)};
    }
};

struct ChangeTracking : ::testing::Test {
    Runtime runtime{Runtime::Options::virtualClock(1'800'000'000)};
    CoveringRenderer renderer;
    Stage stage{runtime, renderer, 960, 640};  // 2 pixels per unit
    Group& scene = stage.sceneLayer();

    // A rectangle of w x h units with its top-left corner at (x, y).
    Rect* rect(Group& group, double x, double y, double w, double h, double alpha = 1) {
        Rect* r = group.newRect(w, h);
        r->anchorX = r->anchorY = 0;
        r->x = x;
        r->y = y;
        r->fill.a = alpha;
        return r;
    }
    void frame() { runtime.runFrame(Runtime::kFrameMs); }
};

}  // namespace

// Whatever changes an object's picture, through a field, a setter, a tween or a sprite's clock, makes
// the next frame draw; the same values again, or a frame where nothing moved, draw nothing.
TEST_F(ChangeTracking, AFrameIsDrawnExactlyWhenSomethingInItChanged) {
    renderer.setImageSize("a.png", 40, 20);
    renderer.setImageSize("sheet.png", 64, 64);
    Group* group = scene.newGroup();
    Image* image = group->newImage("a.png");
    image->x = 100;
    image->y = 100;
    Rect* box = rect(scene, 300, 50, 20, 20, 0.5);
    Text* text = scene.newText("300,000", "font", 14);
    text->x = 200;
    text->y = 200;
    SpriteSequence seq;
    seq.name = "seq";
    seq.count = 4;
    seq.time = 400;
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->parts = {renderer.loadImage("sheet.png")};  // 64 x 64: four frames of 32 x 32
    sheet->frameWidth = sheet->frameHeight = 32;
    sheet->numFrames = 4;
    Sprite* sprite = scene.newSprite(sheet, {seq});
    sprite->x = 50;
    sprite->y = 250;

    struct Case {
        const char* what;
        std::function<void()> change;
        bool draws;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}, false},
        {"x", [&] { image->x += 1; }, true},
        {"the same x again", [&] { image->x = image->x; }, false},
        {"y", [&] { image->y -= 0.25; }, true},
        {"scale", [&] { image->xScale = 1.5; }, true},
        {"rotation", [&] { image->rotation = 10; }, true},
        {"alpha", [&] { image->alpha = 0.5; }, true},
        {"anchor", [&] { image->anchorX = 0; }, true},
        {"a corner offset", [&] { image->cornerOffsets[2].x = 3; }, true},
        {"hidden", [&] { image->isVisible = false; }, true},
        {"shown", [&] { image->isVisible = true; }, true},
        {"the parent group moved", [&] { group->y = 5; }, true},
        {"the parent group faded", [&] { group->alpha = 0.9; }, true},
        {"a fill colour", [&] { box->fill.r = 0.2; }, true},
        {"a rectangle's size", [&] { box->setSize(30, 20); }, true},
        {"a text's string", [&] { text->setText("300,100"); }, true},
        {"a text's same string", [&] { text->setText("300,100"); }, false},
        {"a text's colour",
         [&] {
             text->colour = {1, 0, 0, 1};
         },
         true},
        {"a text's opacity", [&] { text->colour.a = 0.5; }, true},
        {"a sprite's frame", [&] { sprite->setFrame(3); }, true},
        {"a sprite's same frame", [&] { sprite->setFrame(3); }, false},
        {"an object added", [&] { rect(scene, 10, 10, 5, 5); }, true},
        {"an object removed", [&] { scene.childAt(scene.numChildren() - 1)->removeSelf(); }, true},
        {"an object moved wholly off the target", [&] { box->x = 2000; }, true},
        {"an object off the target moved further", [&] { box->x = 3000; }, false},
        {"the target resized", [&] { stage.resize(960, 640); }, true},
        {"the target invalidated", [&] { stage.invalidate(); }, true},
    };
    stage.render();
    for (const Case& c : cases) {
        frame();
        c.change();
        EXPECT_EQ(stage.render(), c.draws) << c.what;
        EXPECT_FALSE(stage.render()) << c.what << ": drawn again with nothing changed";
    }
}

TEST_F(ChangeTracking, RunningAnimationsDrawEveryFrameTheyMoveAndStopDrawingWhenTheyEnd) {
    renderer.setImageSize("sheet.png", 64, 64);
    Rect* box = rect(scene, 0, 0, 10, 10);
    stage.render();
    stage.transitions().to(*box, TweenTo{.x = 100}, TweenOptions{.time = 200, .delay = 100});
    int drawn = 0;
    for (int i = 0; i < 30; ++i) {  // one second
        frame();
        drawn += stage.render() ? 1 : 0;
    }
    // Frames in the delay draw nothing; the six frames of the move and the one that lands do.
    EXPECT_GE(drawn, 6);
    EXPECT_LE(drawn, 7);

    SpriteSequence once;
    once.name = "seq";
    once.count = 4;
    once.time = 4 * Runtime::kFrameMs;
    once.loopCount = 1;
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->parts = {renderer.loadImage("sheet.png")};
    sheet->frameWidth = sheet->frameHeight = 32;
    sheet->numFrames = 4;
    Sprite* sprite = scene.newSprite(sheet, {once});
    stage.render();
    sprite->play();
    drawn = 0;
    for (int i = 0; i < 30; ++i) {
        frame();
        drawn += stage.render() ? 1 : 0;
    }
    EXPECT_EQ(drawn, 3) << "frames 2, 3 and 4, then it rests on frame 4";
}

// The frame callbacks and timers run every frame whether or not the picture changed.
TEST_F(ChangeTracking, FramesRunWhileNothingIsDrawn) {
    rect(scene, 0, 0, 10, 10);
    int callbacks = 0;
    runtime.addFrameCallback([&](double) { ++callbacks; });
    stage.render();
    const int before = renderer.frames;
    for (int i = 0; i < 300; ++i) {
        frame();
        stage.render();
    }
    EXPECT_EQ(callbacks, 300);
    EXPECT_EQ(renderer.frames, before) << "ten seconds of an unchanged picture draw nothing";
}

// What an opaque layer above hides entirely is neither drawn nor a reason to draw.
TEST_F(ChangeTracking, WhatAnOpaqueCoverHidesIsNotDrawn) {
    Rect* beneath = rect(scene, 100, 100, 50, 50);
    Rect* cover = rect(stage.overlayLayer(), 0, 0, 480, 320);
    Rect* onTop = rect(stage.overlayLayer(), 200, 100, 20, 20, 0.5);
    stage.render();
    EXPECT_EQ(stage.shownDrawCount(), 2u) << "the cover and what lies on it";

    frame();
    beneath->x = 120;
    EXPECT_FALSE(stage.render()) << "a change under the cover shows nothing new";
    onTop->x = 210;
    EXPECT_TRUE(stage.render());

    // A see-through cover, or one with a gap, hides nothing.
    cover->fill.a = 0.99;
    EXPECT_TRUE(stage.render());
    EXPECT_EQ(stage.shownDrawCount(), 3u) << "the box, the cover and the top";
    cover->fill.a = 1;
    cover->setSize(480, 319);
    stage.render();
    EXPECT_EQ(stage.shownDrawCount(), 2u) << "the box still lies wholly under it";
    beneath->y = 300;  // now partly in the strip the cover leaves open
    EXPECT_TRUE(stage.render());
    EXPECT_EQ(stage.shownDrawCount(), 3u);

    cover->removeSelf();
    EXPECT_TRUE(stage.render());
    EXPECT_EQ(stage.shownDrawCount(), 2u);
}

// A cover hides only what lies wholly under it, within its own clip.
TEST_F(ChangeTracking, APanelHidesOnlyWhatLiesWhollyUnderIt) {
    rect(scene, 100, 100, 20, 20);  // inside the panel
    rect(scene, 190, 100, 20, 20);  // across its right edge
    rect(scene, 0, 0, 480, 320, 0.5);
    rect(scene, 50, 50, 150, 150);  // the panel, 300 x 300 pixels
    stage.render();
    EXPECT_EQ(stage.shownDrawCount(), 3u) << "the box across the edge, the veil and the panel";
}
