/*
 * Runs tweens on a small rectangle by advancing the fixture's clock and compares the properties at
 * chosen moments. A TweenTo names the target values, and the options after it give duration,
 * delay, tag and completion, in that order. A tween first waits out its delay, then moves the
 * properties that were set, and calls its completion if it reaches the end. Tags address several
 * tweens at once.
 */
#include <gtest/gtest.h>

#include "platform/Shapes.h"
#include "platform/StageFixture.h"

namespace {

struct TweenTest : StageFixture {
    Transitions& tweens = stage.transitions();
    Rect* rect = scene.newRect(10, 10);

    // Sets x and leaves the other targets unset, so such a tween leaves the other properties
    // alone.
    static TweenTo toX(double x) {
        TweenTo t;
        t.x = x;
        return t;
    }
};

}  // namespace

TEST_F(TweenTest, WaitsForItsDelayThenEasesLinearly) {
    int done = 0;
    tweens.to(*rect, toX(100), {500, 200, "", [&] { ++done; }});
    runtime.advance(150);
    EXPECT_DOUBLE_EQ(rect->x, 0);
    rect->x = 50;  // the tween starts from where the object is when it begins
    // The clock reaches 450. The delay ended at 200, so 250 of 500 ms have run and x is halfway
    // from 50 to 100. The end is due at 700, which is why 699 must not complete it yet.
    runtime.advance(300);
    EXPECT_DOUBLE_EQ(rect->x, 75);
    runtime.advance(249);
    EXPECT_EQ(done, 0);
    runtime.advance(1);
    EXPECT_DOUBLE_EQ(rect->x, 100);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, ATagCancelsOrPausesAllItsTweensAndNoOthers) {
    Rect* other = scene.newRect(10, 10);
    int done = 0;
    tweens.to(*rect, toX(100), {1000, 0, "spinEffect", [&] { ++done; }});
    TweenTo fade;
    fade.alpha = 0;
    tweens.to(*rect, fade, {1000, 0, "spinEffect", [&] { ++done; }});
    tweens.to(*other, toX(100), {1000, 0, "dimEffect", [&] { ++done; }});
    runtime.advance(500);
    // Two tweens on the same object share the tag, and both are counted and stopped.
    EXPECT_EQ(tweens.cancelTag("spinEffect"), 2);
    const double stoppedAt = rect->x;
    EXPECT_EQ(tweens.pauseTag("dimEffect"), 1);
    runtime.advance(2000);
    EXPECT_DOUBLE_EQ(rect->x, stoppedAt) << "a cancelled tween stays where it was";
    EXPECT_LT(other->x, 100) << "paused";
    tweens.resumeTag("dimEffect");
    // The paused tween had 500 ms left, so 600 is enough to finish it; time spent paused does not
    // count.
    runtime.advance(600);
    EXPECT_DOUBLE_EQ(other->x, 100);
    EXPECT_EQ(done, 1) << "only the tween that ran to its end completes";
}

TEST_F(TweenTest, CornerOffsetsTweenLikeAnyValue) {
    TweenTo narrow;
    narrow.cornerX = {170.0, 170.0, -170.0, -170.0};
    tweens.to(*rect, narrow, {500, 500, "spinEffect", nullptr});
    // A delay of 500 and a duration of 500 end at 1000; one more millisecond puts the check past
    // the end.
    runtime.advance(1000 + 1);
    EXPECT_DOUBLE_EQ(rect->cornerOffsets[0].x, 170);
    EXPECT_DOUBLE_EQ(rect->cornerOffsets[3].x, -170);
    EXPECT_DOUBLE_EQ(rect->cornerOffsets[0].y, 0) << "untouched";
}

TEST_F(TweenTest, ARemovedObjectDropsItsTweensQuietly) {
    int done = 0;
    tweens.to(*rect, toX(100), {500, 0, "", [&] { ++done; }});
    rect->removeSelf();
    runtime.advance(1000);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, ACompletionMayChainTheNextTween) {
    std::vector<double> arrivals;
    // A std::function lets the lambda call itself by name. The completion copies n but refers to
    // hop, so hop must outlive the advance below. Calls with 3, 2 and 1 each add 10 to x, and 0
    // ends the chain.
    std::function<void(int)> hop = [&](int n) {
        if (n == 0)
            return;
        tweens.to(*rect, toX(rect->x + 10), {100, 0, "", [&, n] {
                                                 arrivals.push_back(runtime.msSinceStart());
                                                 hop(n - 1);
                                             }});
    };
    hop(3);
    runtime.advance(1000);
    EXPECT_EQ(arrivals.size(), 3u);
    EXPECT_DOUBLE_EQ(rect->x, 30);
}
