/*
 * Checks which pictures and texts get reported as cut by the screen's edges. The tests place
 * objects on the fixture's stage in content units, have shownBoxes turn the drawn tree into pixel
 * boxes, and hand these to outsideScreen or, for one layer lying over another, to coveredBy. Most
 * situations sit in a table whose entries build a small scene and name what must be listed.
 * Separate tests pin the coordinates of a box and the covering by an overlay.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StageFixture.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/ScreenBounds.h"
#include "platform/ScrollView.h"
#include "platform/Shapes.h"
#include "platform/Text.h"

// What the headless state lists as cut by the screen's edges: only what the stage draws and the player
// could see, named, its box in pixels.

namespace {

struct ScreenBoundsTest : StageFixture {
    // Content units to the 960 x 640 target's pixels.
    const Affine toPixels{2, 0, 0, 2, 0, 0};

    // Both calls get the same 960 x 640, so boxes and edges are measured in the same pixels. At 2
    // pixels a unit the screen shows 480 x 320 content units.
    std::vector<ShownBox> outside() {
        return outsideScreen(shownBoxes(stage.root(), toPixels, 960, 640), 960, 640);
    }
    // A 64 x 64 picture (the null renderer's size) centred at x, y.
    Image* picture(Group& group, double x, double y, const std::string& file = "a.png") {
        Image* image = group.newImage(file);
        image->x = x;
        image->y = y;
        return image;
    }
};

// One scene and its expected result. The list is compared whole, so order counts and an empty one
// means that nothing may be reported.
struct Case {
    const char* name;
    std::function<void(ScreenBoundsTest&)> build;
    std::vector<std::string> outside;  // the pictures and texts listed
};

const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"inside", [](ScreenBoundsTest& t) { t.picture(t.scene, 240, 160); }, {}},
        {"half past the left edge", [](ScreenBoundsTest& t) { t.picture(t.scene, 10, 160); }, {"a.png"}},
        {"half past the bottom edge", [](ScreenBoundsTest& t) { t.picture(t.scene, 240, 315); }, {"a.png"}},
        {"wholly off the screen, so not drawn",
         [](ScreenBoundsTest& t) { t.picture(t.scene, -100, 160); },
         {}},
        {"hidden", [](ScreenBoundsTest& t) { t.picture(t.scene, 10, 160)->isVisible = false; }, {}},
        {"in a transparent group",
         [](ScreenBoundsTest& t) {
             // The picture itself stays opaque and crosses the left edge; only its parent's alpha
             // keeps it off the list.
             Group* group = t.scene.newGroup();
             group->alpha = 0;
             t.picture(*group, 10, 160);
         },
         {}},
        {"a background spanning the screen's width, cut at both sides",
         [](ScreenBoundsTest& t) { t.picture(t.scene, 240, 160)->xScale = 10; },
         {}},
        {"past the top, under a picture drawn after it",
         [](ScreenBoundsTest& t) {
             // The picture spans y -22 to 42 and x 208 to 272. The bar, doubled in width, spans y
             // 0 to 64 and x 176 to 304, so it hides all that is left on the screen.
             t.picture(t.scene, 240, 10);
             t.picture(t.scene, 240, 32, "bar.png")->xScale = 2;
         },
         {}},
        {"past the top, over a picture drawn before it",
         [](ScreenBoundsTest& t) {
             // The same two boxes in the opposite order: drawing order alone decides whether the
             // cut picture is seen.
             t.picture(t.scene, 240, 32, "bar.png")->xScale = 2;
             t.picture(t.scene, 240, 10);
         },
         {"a.png"}},
        {"past the top, under a solid fill and a picture together",
         [](ScreenBoundsTest& t) {
             // Neither cover is enough alone: of the visible y 0 to 42, the fill hides 0 to 20 and
             // the bar 8 to 72.
             t.picture(t.scene, 240, 10);
             Rect* fill = t.scene.newRect(100, 20);
             fill->x = 240;
             fill->y = 10;
             t.picture(t.scene, 240, 40, "bar.png")->xScale = 2;
         },
         {}},
        {"moving past the edges by design",
         [](ScreenBoundsTest& t) {
             Group* snow = t.scene.newGroup();
             // Set on the group, the flag also exempts the picture inside it, which spans y -32 to
             // 32.
             snow->crossesScreenEdges = true;
             t.picture(*snow, 240, 0);
         },
         {}},
        {"cut by its scroll view, which lies inside",
         [](ScreenBoundsTest& t) {
             // The view spans x 140 to 340, and the picture is centred on its left side. The cut
             // at x 140 is the view's, far from the screen's edge.
             ScrollOptions options;
             options.width = 200;
             options.height = 100;
             ScrollView* view = t.scene.newScrollView(options);
             view->x = 240;
             view->y = 160;
             t.picture(view->content(), 0, 50);
         },
         {}},
        {"a live text past the right edge",
         [](ScreenBoundsTest& t) {
             Text* text = t.scene.newText("1,000,000", "font.ttf", 20);
             text->x = 470;
             text->y = 160;
         },
         {"1,000,000"}},
    };
    return table;
}

}  // namespace

TEST_F(ScreenBoundsTest, OnlyWhatIsDrawnAndSeenCutByAnEdgeIsListed) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so what the previous case built must go first. Removing
        // child 0 moves the next one into its place until none is left.
        while (scene.numChildren() > 0)
            scene.childAt(0)->removeSelf();
        c.build(*this);
        std::vector<std::string> listed;
        // A live text has no picture name, so its words stand in for it.
        for (const ShownBox& b : outside())
            listed.push_back(b.picture.empty() ? b.text : b.picture);
        EXPECT_EQ(listed, c.outside);
    }
}

TEST_F(ScreenBoundsTest, TheBoxIsInScreenPixels) {
    picture(scene, 10, 160);
    const std::vector<ShownBox> cut = outside();
    ASSERT_EQ(cut.size(), 1u);
    // The picture reaches 32 units each way from (10, 160), then doubles: (10 - 32) * 2 = -44 and
    // (160 + 32) * 2 = 384. The box is not clipped at the edge, hence the negative left.
    EXPECT_DOUBLE_EQ(cut[0].left, -44);
    EXPECT_DOUBLE_EQ(cut[0].top, 256);
    EXPECT_DOUBLE_EQ(cut[0].right, 84);
    EXPECT_DOUBLE_EQ(cut[0].bottom, 384);
}

// A panel of the overlay covers the scene's text under it; a dim over the whole screen covers nothing.
TEST_F(ScreenBoundsTest, AnOverlaysPanelCoversWhatLiesUnderIt) {
    Text* under = scene.newText("TOTAL BET", "font.ttf", 10);
    under->x = 100;
    under->y = 300;
    Text* clear = scene.newText("LAST WIN", "font.ttf", 10);
    clear->x = 400;
    clear->y = 300;
    // At 20 times 64 the dim is 1280 units each way, more than the whole screen. It is the
    // overlay's first child here, which is why childAt(0) reaches it.
    picture(stage.overlayLayer(), 240, 160, "dim.png")->xScale = 20;
    stage.overlayLayer().childAt(0)->yScale = 20;
    // Spans x 68 to 132 and y 248 to 312, over the first text and well clear of the one at x 400.
    picture(stage.overlayLayer(), 100, 280, "panel.png");
    const auto covered = coveredBy(shownBoxes(scene, toPixels, 960, 640),
                                   shownBoxes(stage.overlayLayer(), toPixels, 960, 640), 960, 640);
    ASSERT_EQ(covered.size(), 1u);
    EXPECT_EQ(covered[0].text, "TOTAL BET");
}
