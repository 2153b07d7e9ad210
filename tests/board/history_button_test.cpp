// The History button each board shows: where it stands and when it opens the spin history.

#include <gtest/gtest.h>

#include "board/BoardHistoryButton.h"
#include "board/ScreenFixture.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

namespace {

struct Box {
    double left, top, right, bottom;
};

// An unrotated object's rectangle in content units.
Box boxOf(const DisplayObject& o) {
    const Quad q = o.localQuad(false);
    const Point a = o.contentTransform().apply(q[0]);
    const Point b = o.contentTransform().apply(q[2]);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

// On every board the button lies on screen, beside the reels, clear of every main button, the
// balances and the level bar.
TEST_F(ScreenTest, TheHistoryButtonStandsClearOfTheReelsAndEveryControl) {
    for (const std::string_view id : loadedBoardKeys()) {
        SCOPED_TRACE(id);
        enter(id);
        const DisplayObject* history = stage.findTouchable(std::string(BoardHistoryButton::kName));
        ASSERT_NE(history, nullptr);
        const Box box = boxOf(*history);
        EXPECT_GE(box.left, 0);
        EXPECT_GT(box.right - box.left, 20) << "big enough for a finger";
        const BoardScreen& s = screen();
        EXPECT_LT(box.right, boxOf(*s.reels().cell(1, 2)).left) << "left of the reels";
        for (int b = 0; b < kMainButtonCount; ++b) {
            const Button* button = s.hud().button(static_cast<BoardButton>(b));
            EXPECT_FALSE(overlap(box, boxOf(*button))) << button->id;
        }
        for (const DisplayObject* o : {static_cast<const DisplayObject*>(s.hud().coinsText()),
                                       static_cast<const DisplayObject*>(s.hud().levelFill()),
                                       static_cast<const DisplayObject*>(s.hud().countdownText())}) {
            EXPECT_FALSE(overlap(box, boxOf(*o)));
        }
        leave();
    }
}

// Between spins it opens the history over the board; while the reels turn, or with the boost panel
// open, it does nothing.
TEST_F(ScreenTest, TheHistoryButtonOpensTheHistoryOverTheBoardOnlyBetweenSpins) {
    enter("canyon");
    tap("Spin");
    wait(100);
    tap("History");
    wait(100);
    EXPECT_TRUE(scenes.overlays.empty()) << "not while the reels turn";
    playUntilIdle();
    scenes.overlays.clear();
    tap("Boost");
    wait(100);
    tap("History");
    wait(100);
    EXPECT_TRUE(scenes.overlays.empty()) << "not under the boost panel";
    tap("Boost");
    wait(100);
    tap("History");
    wait(100);
    ASSERT_EQ(scenes.overlays.size(), 1u);
    EXPECT_EQ(scenes.overlays[0].name, "SceneHistory");
    EXPECT_TRUE(scenes.overlays[0].options.isModal);
    leave();
}
