/*
 * Plays sandbox ad videos on a stage and works their close button through real touch input.
 * Showing a placement makes the network drive the screen; a tap on the button or the passing of
 * time then ends the video, and the ended event lands in a vector. The touchable named "ad.close"
 * serves as the sign that the video is up. The presenter is set before the first show, since that
 * is how the network reaches the screen.
 */
#include <gtest/gtest.h>

#include "platform/Group.h"
#include "platform/NullRenderer.h"
#include "platform/RoundedRect.h"
#include "platform/Runtime.h"
#include "platform/Shapes.h"
#include "platform/Stage.h"
#include "services/AdVideoScreen.h"
#include "services/SandboxAdNetwork.h"

namespace {

// The sandbox network drawing its video on a real stage (960 x 640 pixels: 2 pixels per unit).
struct VideoScreen : ::testing::Test {
    Runtime runtime{Runtime::Options::virtualClock(1'800'000'000)};
    NullRenderer renderer;
    Stage stage{runtime, renderer, 960, 640};
    AdVideoScreen screen{stage};
    SandboxAdNetwork network{runtime};
    std::vector<AdEvent> ended;

    void SetUp() override {
        network.setPresenter(&screen);
        network.init("vungle", "0123456789abcdef00000000,INTERST-0000001,REWARDED-0000002",
                     [this](const AdEvent& e) {
                         // Other events, such as the one sent on initialising, are dropped, so the
                         // size of ended is the number of finished videos.
                         if (e.type == AdEventType::ended)
                             ended.push_back(e);
                     });
    }
    // A press and release on one spot, followed by one frame so that work put off to the next
    // frame is done before the checks.
    void tapAt(Point p) {
        stage.input().press(1, p);
        stage.input().release(1, p);
        runtime.advance(Runtime::kFrameMs);
    }
};

}  // namespace

TEST_F(VideoScreen, CloseButtonEndsTheVideoUnwatchedAndBlocksTheSceneBeneath) {
    int sceneTouches = 0;
    // 480 x 320 at (240, 160) fills the whole stage, so a tap at any point would reach it if the
    // video let it through.
    Rect* beneath = stage.sceneLayer().newRect(480, 320);
    beneath->x = 240;
    beneath->y = 160;
    beneath->setTouchHandler([&](const TouchEvent& e) {
        if (e.phase == TouchPhase::Press)
            ++sceneTouches;
        return true;
    });

    network.show("REWARDED-0000002");
    DisplayObject* close = stage.findTouchable("ad.close");
    // An assertion that stops the test here, because the pointer is dereferenced below.
    ASSERT_NE(close, nullptr);
    tapAt({240, 160});
    EXPECT_EQ(sceneTouches, 0) << "the video takes every touch";
    EXPECT_TRUE(ended.empty());

    tapAt({close->x, close->y});
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_FALSE(ended[0].completed);
    EXPECT_EQ(stage.findTouchable("ad.close"), nullptr);
    // The same tap as before now gets through. It counts once because the handler counts the press
    // and not the release.
    tapAt({240, 160});
    EXPECT_EQ(sceneTouches, 1);
}

TEST_F(VideoScreen, VideoLeftToRunIsWatchedAndTheScreenGoes) {
    network.show("INTERST-0000001");
    runtime.advance(SandboxAdNetwork::kVideoSeconds * 1000);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_TRUE(ended[0].completed);
    EXPECT_EQ(stage.findTouchable("ad.close"), nullptr);
    // Looks beyond the button: the whole view must have left the layer, or it would go on covering
    // what lies beneath.
    EXPECT_EQ(stage.alertLayer().numChildren(), 0u);
}

// The close button is a disc that darkens under the finger; sliding off it and letting go keeps the
// video running.
TEST_F(VideoScreen, TheRoundCloseButtonShowsItsPressAndASlideOffKeepsTheVideo) {
    network.show("REWARDED-0000002");
    // The cast gives null both when nothing was found and when the button is some other shape; the
    // next line catches either.
    auto* close = dynamic_cast<RoundedRect*>(stage.findTouchable("ad.close"));
    ASSERT_NE(close, nullptr);
    EXPECT_DOUBLE_EQ(close->radius(), close->width() / 2) << "round";
    const Group& view = *close->parent();
    std::size_t at = 0;
    // The loop has no bound of its own; it ends because the button is a child of its own parent.
    while (view.childAt(at) != close)
        ++at;
    // The visible face is the child right after the touchable one, so this test depends on the
    // order in which the screen adds them.
    const auto* face = dynamic_cast<const Rect*>(view.childAt(at + 1));
    ASSERT_NE(face, nullptr);
    // A copy, not a reference, since the press changes the fill in place.
    const Rgba normal = face->fill;
    stage.input().press(1, {close->x, close->y});
    EXPECT_NE(face->fill.r, normal.r) << "pressed";
    // 100 to the left and 100 down is well off the disc. The normal colour returns while the
    // finger is still held, and letting go there must not end the video.
    stage.input().move(1, {close->x - 100, close->y + 100});
    EXPECT_EQ(face->fill.r, normal.r);
    stage.input().release(1, {close->x - 100, close->y + 100});
    runtime.advance(Runtime::kFrameMs);
    EXPECT_TRUE(ended.empty()) << "let go off the button";
    EXPECT_NE(stage.findTouchable("ad.close"), nullptr);
}
