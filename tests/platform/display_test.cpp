/*
 * Checks display objects by the geometry they report and by the work they cause in the renderer.
 * Each test builds objects in the fixture's scene, then asks them for content points, corners and
 * touch hits, or reads the fixture renderer's counters. Positions are plain arithmetic on anchor,
 * scale, rotation and parent, so they need no drawn frame, while the text test renders after each
 * change before it counts.
 */
#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Shapes.h"
#include "platform/StageFixture.h"
#include "platform/Text.h"

namespace {

using DisplayTest = StageFixture;

void expectPoint(Point p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

}  // namespace

TEST_F(DisplayTest, ScaleAndRotationActAboutTheAnchor) {
    renderer.setImageSize("a.png", 40, 20);
    Image* image = scene.newImage("a.png");
    image->x = 100;
    image->y = 50;
    image->anchorX = 0;
    image->anchorY = 0;
    image->xScale = 2;
    image->yScale = 0.5;
    // The anchor stays put; the far corner moves by the scaled size.
    expectPoint(image->contentPosition(), 100, 50);
    // The scale applies before the move to (100, 50): 40 * 2 = 80 gives x 180, and 20 * 0.5 = 10
    // gives y 60.
    expectPoint(image->contentTransform().apply({40, 20}), 180, 60);
    image->rotation = 90;  // clockwise with y downward: +x turns into +y
    // Scaling comes before turning: (40, 0) becomes (80, 0), turns into (0, 80) and lands on (100,
    // 130).
    expectPoint(image->contentTransform().apply({40, 0}), 100, 130);
}

TEST_F(DisplayTest, GroupsCarryTheirChildren) {
    Group* outer = scene.newGroup();
    outer->x = 10;
    outer->y = 20;
    Group* inner = outer->newGroup();
    inner->xScale = inner->yScale = 2;
    Rect* rect = inner->newRect(10, 10);
    rect->x = 5;
    // The inner scale doubles x to 10 and the outer group adds 10, giving 20. The anchor is the
    // centre, so the doubled square covers 10 to 30 both ways, which the two touch points below
    // probe.
    expectPoint(rect->contentPosition(), 20, 20);
    EXPECT_TRUE(rect->containsContentPoint({29, 29}));
    EXPECT_FALSE(rect->containsContentPoint({31, 20}));
}

TEST_F(DisplayTest, CornerOffsetsMoveTheDrawnCornersButNotTheTouchArea) {
    Rect* rect = scene.newRect(170, 100);
    rect->anchorX = rect->anchorY = 0;
    // The flip effect: left corners move right by the width, right corners left.
    rect->cornerOffsets[0].x = rect->cornerOffsets[1].x = 170;
    rect->cornerOffsets[2].x = rect->cornerOffsets[3].x = -170;
    const Quad q = rect->localQuad();
    expectPoint(q[0], 170, 0);    // top left
    expectPoint(q[1], 170, 100);  // bottom left
    expectPoint(q[2], 0, 100);    // bottom right
    expectPoint(q[3], 0, 0);      // top right
    EXPECT_TRUE(rect->containsContentPoint({10, 10}));
}

TEST_F(DisplayTest, RemovedObjectsLeaveTheirGroupAndExpireTheirToken) {
    Rect* a = scene.newRect(1, 1);
    Rect* b = scene.newRect(1, 1);
    // Taken before the removal, because the pointer must not be used afterwards.
    const auto token = a->lifeToken();
    a->removeSelf();
    EXPECT_TRUE(token.expired());
    ASSERT_EQ(scene.numChildren(), 1u);
    EXPECT_EQ(scene.childAt(0), b);
}

TEST_F(DisplayTest, TextIsRenderedOnlyWhenItsStringChanges) {
    Text* text = scene.newText("100", "Caribbean", 12);
    for (int frame = 0; frame < 3; ++frame) {
        text->setText("100");
        stage.render();
    }
    EXPECT_EQ(renderer.texts, 1);
    text->setText("200");
    stage.render();
    EXPECT_EQ(renderer.texts, 2);
    // The texture of the old string is given back when the new one replaces it.
    EXPECT_EQ(renderer.released, 1);
    // Its size is in content units whatever the screen's scale.
    EXPECT_NEAR(text->height(), 12, 1e-9);
}

TEST_F(DisplayTest, EachImageFileIsLoadedOnce) {
    for (int i = 0; i < 25; ++i)
        scene.newImage("cell.png");
    // The button shares cell.png with the 25 images, so only cellClick.png is new to the renderer.
    scene.newButton("cell.png", "cellClick.png", "Spin");
    EXPECT_EQ(renderer.loadCount("cell.png"), 1);
    EXPECT_EQ(renderer.loadCount("cellClick.png"), 1);
}
