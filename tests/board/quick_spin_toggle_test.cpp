// The quick-spin toggle beside Spin: where it stands at every screen shape, with the pictures at the
// sizes the generator draws them, and what a tap does.

#include <gtest/gtest.h>

#include "Manifest.h"
#include "app/ScreenFit.h"
#include "board/BoardHistoryButton.h"
#include "board/BoardHudLayout.h"
#include "board/ScreenFixture.h"
#include "platform/Image.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

namespace {

struct Box {
    double left, top, right, bottom;
};

Box boxOf(const DisplayObject& o) {
    const Quad q = o.localQuad(false);
    const Point a = o.contentTransform().apply(q[0]);
    const Point b = o.contentTransform().apply(q[2]);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Box boxOf(const nlohmann::json& box) {
    return {box["left"], box["top"], box["right"], box["bottom"]};
}

bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

struct Shape {
    int width, height;
};
// A phone, 16:9 at two densities, a tablet.
constexpr Shape kShapes[] = {{844, 390}, {1280, 720}, {1920, 1080}, {1024, 768}};

struct ToggleTest : ScreenTest {
    ToggleTest() {
        // Every picture at the size the generator draws it.
        for (const assetgen::PictureEntry& p : assetgen::kSharedPictures)
            renderer.setImageSize(std::string(p.path), p.frameWidth * p.columns,
                                  p.frameHeight * (p.frames / p.columns));
    }
    void shape(const Shape& s) {
        stage.resize(s.width, s.height);
        measureScreen(ctx);
    }
    const BoardHudQuickSpin& toggle() const { return screen().hud().quickSpin(); }
};

}  // namespace

// At every shape the toggle lies on screen right of the reels, clear of every main button, the
// markers, the history button and the sitting line, and its finger area reaches 44 pixels a side
// without running onto Spin.
TEST_F(ToggleTest, StandsBySpinClearOfEveryOtherControlAtEveryShape) {
    ctx.player.update([](GameSettings& s) { s.showSitting = true; });
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        shape(s);
        enter("deer");
        const nlohmann::json state = toggle().state();
        const Box plate = boxOf(state["box"]);
        const Box finger = boxOf(state["touchBox"]);
        const double unitsPerPixel = 1 / stage.view().pixelsPerUnit;
        EXPECT_GE(finger.right - finger.left, 44 * unitsPerPixel - 1e-9);
        EXPECT_GE(finger.bottom - finger.top, 44 * unitsPerPixel - 1e-9);
        EXPECT_GE(plate.left, 0);
        EXPECT_LE(plate.right, stage.view().width);
        EXPECT_GT(plate.left, boxOf(*screen().reels().cell(5, 2)).right) << "right of the reels";

        const BoardHud& hud = screen().hud();
        for (int b = 0; b < kMainButtonCount; ++b) {
            const Button* button = hud.button(static_cast<BoardButton>(b));
            EXPECT_FALSE(overlap(plate, boxOf(*button))) << button->id;
        }
        EXPECT_FALSE(overlap(finger, boxOf(*hud.button(BoardButton::Spin)))) << "a finger for it is no spin";
        const std::vector<const DisplayObject*> others = {
            hud.autoSpinMarker(), hud.freeSpinMarker(),
            stage.findTouchable(std::string(BoardHistoryButton::kName)),
            stage.findTouchable(std::string(BoardHudLayout::kSittingId)), hud.lastWinText()};
        for (const DisplayObject* o : others) {
            ASSERT_NE(o, nullptr);
            EXPECT_FALSE(overlap(plate, boxOf(*o))) << o->id;
        }
        leave();
    }
}

// A tap switches the record's quick spin and the toggle lights or darkens with it, saying ON or OFF
// as well; a change made elsewhere (the More page) shows at the next frame.
TEST_F(ToggleTest, ATapSwitchesQuickSpinAndTheToggleFollowsTheRecord) {
    enter("canyon");
    EXPECT_FALSE(toggle().lit());
    EXPECT_EQ(toggle().state()["says"], "OFF");
    tap(std::string(BoardHudLayout::kQuickSpinId));
    wait(Runtime::kFrameMs);
    EXPECT_TRUE(ctx.gameSettings.quickSpin);
    EXPECT_TRUE(toggle().lit());
    EXPECT_EQ(toggle().state()["says"], "ON");
    EXPECT_TRUE(toggle().hintShown());
    EXPECT_TRUE(ctx.gameSettings.quickSpinHintShown);

    ctx.player.update([](GameSettings& g) { g.quickSpin = false; });
    wait(Runtime::kFrameMs);
    EXPECT_FALSE(toggle().lit());
    EXPECT_EQ(toggle().state()["says"], "OFF");
    tap(std::string(BoardHudLayout::kQuickSpinId));
    wait(Runtime::kFrameMs);
    EXPECT_TRUE(ctx.gameSettings.quickSpin);
    wait(4000);
    EXPECT_FALSE(toggle().hintShown()) << "shown briefly";
    leave();
}

// The hint waits while an overlay covers the board, and shows once it has gone.
TEST_F(ToggleTest, TheHintWaitsUntilTheBoardIsInSight) {
    enter("jungle");
    scenes.shown = "SceneMore";
    ctx.player.update([](GameSettings& g) { g.quickSpin = true; });
    wait(1000);
    EXPECT_FALSE(toggle().hintShown());
    EXPECT_FALSE(ctx.gameSettings.quickSpinHintShown);
    closeOverlay();
    wait(Runtime::kFrameMs);
    EXPECT_TRUE(toggle().hintShown());
    EXPECT_TRUE(ctx.gameSettings.quickSpinHintShown);
    leave();
}
