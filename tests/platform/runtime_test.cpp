/*
 * Exercises timers, frame callbacks and the wall clock on a virtual clock that moves only when a
 * test advances it, so due times can be compared exactly. Most tests schedule callbacks, advance
 * by a chosen number of milliseconds and compare the log, whose entries read name@time. Time adds
 * up across the calls within a test, so each expected moment depends on every advance before it.
 * The last two tests turn to very large clock values, where doubles grow coarse, and to the
 * arithmetic of frame boundaries.
 */
#include "platform/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TimerLog.h"

namespace {

using RuntimeTest = TimerLogTest;

}  // namespace

// The longest delay is scheduled first, so the expected order can only come from sorting by due
// time.
TEST_F(RuntimeTest, TimersFireAtTheirExactDueTimesInOrder) {
    runtime.performWithDelay(3710, note("settle"));
    runtime.performWithDelay(3533, note("stop"));
    runtime.performWithDelay(450, note("b"));
    runtime.performWithDelay(450, note("c"));  // same due time: creation order
    runtime.advance(5000);
    EXPECT_EQ(log, (std::vector<std::string>{"b@450", "c@450", "stop@3533", "settle@3710"}));
    EXPECT_EQ(runtime.pendingTimerCount(), 0u);
}

TEST_F(RuntimeTest, RepeatingTimerRunsItsIterations) {
    // The third argument is the number of runs: 3 ends this timer at 150, while the 0 below
    // repeats until cancelled.
    runtime.performWithDelay(50, note("step"), 3);
    const TimerId forever = runtime.performWithDelay(100, note("tick"), 0);
    runtime.advance(320);
    // Both timers are due at 100, and the one created first runs first there too.
    EXPECT_EQ(log, (std::vector<std::string>{"step@50", "step@100", "tick@100", "step@150", "tick@200",
                                             "tick@300"}));
    EXPECT_TRUE(runtime.isPending(forever));
    EXPECT_TRUE(runtime.cancel(forever));
    EXPECT_FALSE(runtime.cancel(forever));
}

// Nine steps of 50 and one wait of 450 all end at 33.33 + 450. Were rounding to build up from
// repeat to repeat, the ninth step could land just after the remainder and the order would flip.
TEST_F(RuntimeTest, RepeatsStartedOffAFrameDoNotDriftPastAOneShotForTheSameMoment) {
    // The count-up's nine steps and its remainder, started after one frame of 30 fps.
    runtime.advance(1000.0 / 30);
    std::vector<std::string> order;
    runtime.performWithDelay(
        50, [&] { order.push_back("step"); }, 9);
    runtime.performWithDelay(450, [&] { order.push_back("remainder"); });
    runtime.advance(450);
    ASSERT_EQ(order.size(), 10u) << "every step by the time of the remainder";
    EXPECT_EQ(order.back(), "remainder");

    // Paused between runs, the later runs keep their spacing from the resumed one.
    log.clear();
    // Starts at 483.33 and first runs at 583.33. The pause at 633.33 leaves 50 to wait, so the
    // resume at 1633.33 puts the second run at 1683.33 and the third at 1783.33.
    const TimerId id = runtime.performWithDelay(100, note("tick"), 3);
    runtime.advance(150);
    runtime.pause(id);
    runtime.advance(1000);
    runtime.resume(id);
    runtime.advance(200);
    ASSERT_EQ(log.size(), 3u);
    // The cast drops the fraction, as log entries carry whole milliseconds: tick@1683.
    EXPECT_EQ(log[1], "tick@" + std::to_string(static_cast<int>(1000.0 / 30 + 450 + 1200)));
}

TEST_F(RuntimeTest, PauseKeepsTheRemainingTime) {
    const TimerId id = runtime.performWithDelay(1000, note("spin"));
    runtime.advance(400);
    EXPECT_TRUE(runtime.pause(id));
    EXPECT_FALSE(runtime.pause(id));
    EXPECT_TRUE(runtime.isPaused(id));
    // 1000 less the 400 already waited; the 5000 that pass during the pause take nothing off it.
    EXPECT_DOUBLE_EQ(runtime.remaining(id), 600);
    runtime.advance(5000);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(runtime.resume(id));
    EXPECT_FALSE(runtime.resume(id));
    runtime.advance(599);
    EXPECT_TRUE(log.empty());
    runtime.advance(1);
    // Paused at 400 and resumed at 5400 with 600 left, hence 6000.
    EXPECT_EQ(log, (std::vector<std::string>{"spin@6000"}));
    EXPECT_FALSE(runtime.isPending(id));
    EXPECT_FALSE(runtime.pause(id));  // finished timers are left alone
}

// Timers changed from inside a callback take effect within the same advance: a zero delay set at
// 10 still fires at 10, and a timer due at 12 is stopped by a callback at 11.
TEST_F(RuntimeTest, CallbacksMayScheduleAndCancelTimers) {
    TimerId later = 0;
    runtime.performWithDelay(10, [&] {
        log.push_back("first");
        later = runtime.performWithDelay(0, note("zero"));
        runtime.performWithDelay(5, note("chained"));
    });
    const TimerId doomed = runtime.performWithDelay(12, note("doomed"));
    runtime.performWithDelay(11, [&] { runtime.cancel(doomed); });
    TimerId self = 0;
    // An endless timer that cancels itself while running must not be queued again, so self is
    // logged once although the advance goes on to 100.
    self = runtime.performWithDelay(
        20,
        [&] {
            runtime.cancel(self);
            log.push_back("self");
        },
        0);
    runtime.advance(100);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "zero@10", "chained@15", "self"}));
    EXPECT_FALSE(runtime.isPending(later));
}

TEST_F(RuntimeTest, FramesRunAtThirtyPerSecondAfterTheirTimers) {
    std::vector<double> frames;
    const FrameCallbackId id = runtime.addFrameCallback([&](double now) {
        frames.push_back(now);
        log.push_back("frame");
    });
    runtime.performWithDelay(20, note("timer"));
    runtime.advance(100);
    // Frames end at 33.33, 66.67 and 100; the one that falls exactly on the end of the advance is
    // included.
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_NEAR(frames[0], 33.333, 1e-3);
    EXPECT_NEAR(frames[2], 100, 1e-9);
    EXPECT_EQ(log.front(), "timer@20");
    EXPECT_EQ(runtime.frameCount(), 3u);

    runtime.removeFrameCallback(id);
    runtime.advance(1000);
    EXPECT_EQ(frames.size(), 3u);
}

// A callback added during a frame waits for the next one: of three frames the first runs a, and
// the other two run b.
TEST_F(RuntimeTest, FrameCallbackCanRemoveItselfAndAddOthers) {
    int a = 0, b = 0;
    FrameCallbackId first = 0;
    first = runtime.addFrameCallback([&](double) {
        ++a;
        runtime.removeFrameCallback(first);
        runtime.addFrameCallback([&](double) { ++b; });
    });
    runtime.advance(100);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST_F(RuntimeTest, VirtualWallClockMovesWithVirtualTimeAndShifts) {
    EXPECT_EQ(runtime.wallSeconds(), 1000);
    runtime.advance(2500);
    // Whole seconds only: 1000 plus 2.5 reads as 1002.
    EXPECT_EQ(runtime.wallSeconds(), 1002);
    runtime.shiftWallClock(1800);
    EXPECT_EQ(runtime.wallSeconds(), 2802);

    Runtime::Options real;
    real.wallSource = [] { return std::int64_t{42}; };
    Runtime injected{real};
    EXPECT_EQ(injected.wallSeconds(), 42);
}

// After 50 ms, spin has 450 left and soon has 50. A resume may be counted from a past moment, but
// that moment is held between the pause and now.
TEST_F(RuntimeTest, AResumeCountedFromAnEarlierMomentKeepsTheWaitExact) {
    const TimerId spin = runtime.performWithDelay(500, note("spin"));
    const TimerId soon = runtime.performWithDelay(100, note("soon"));
    runtime.advance(50);
    runtime.pause(spin);
    runtime.pause(soon);
    runtime.advance(1000);  // at 1050
    // From 1020: due at 1020 + 450. From before the pause: counted from the pause, never earlier.
    runtime.resume(spin, 1020);
    // Counted from the pause at 50, soon was due at 100, which is long gone. It fires at the
    // current 1050, since the clock does not run backwards.
    runtime.resume(soon, 0);
    EXPECT_DOUBLE_EQ(runtime.remaining(spin), 420);
    runtime.advance(1);
    EXPECT_EQ(log, std::vector<std::string>{"soon@1050"})
        << "its time had passed: it fires in the next frame, first";
    runtime.advance(1000);
    EXPECT_EQ(log.back(), "spin@1470");
    const TimerId later = runtime.performWithDelay(100, note("later"));
    runtime.pause(later);
    EXPECT_TRUE(runtime.resume(later, 1e9)) << "a moment to come is now";
    EXPECT_DOUBLE_EQ(runtime.remaining(later), 100);
    EXPECT_FALSE(runtime.resume(later, 0)) << "not paused";
}

// A game left open for weeks, and far longer: every frame still moves the clock by about 1/30 s and a
// timer still fires. Each start is reached in one long frame, then played frame by frame.
TEST_F(RuntimeTest, TheClockNeverStallsHoweverLongTheGameRuns) {
    // The starts set 50 short of a power of two cross it early in the 2000 ms that follow.
    const double starts[] = {
        1'036'800'000.0,            // where the clock once stopped (about 12 days)
        2147483648.0 - 50,          // 2^31 ms, crossed during the run
        1099511627776.0 - 50,       // 2^40 ms, crossed during the run
        9007199254740992.0 / 1024,  // far past any play time
        9007199254740992.0,         // 2^53 ms, the last whole millisecond a double counts
    };
    for (const double start : starts) {
        SCOPED_TRACE(start);
        Runtime clock{Runtime::Options::virtualClock(0)};
        clock.runFrame(start);
        std::vector<double> frames;
        clock.addFrameCallback([&](double now) { frames.push_back(now); });
        bool fired = false;
        clock.performWithDelay(1000, [&] { fired = true; });
        clock.advance(2000);
        // Two seconds at 30 frames each make 60; one more or less is allowed for where the start
        // falls between boundaries.
        ASSERT_GE(frames.size(), 59u);
        EXPECT_LE(frames.size(), 61u);
        // The first and last frames end on the run's own start and end, the others on whole frames.
        for (std::size_t i = 1; i < frames.size(); ++i) {
            ASSERT_GT(frames[i], frames[i - 1]);
            // The slack of 2 ms is for the largest start: from 2^53 on, neighbouring doubles lie 2
            // apart, so a boundary can only be that exact.
            EXPECT_LE(frames[i] - frames[i - 1], Runtime::kFrameMs + 2.0);
            if (i + 1 < frames.size())
                EXPECT_NEAR(frames[i] - frames[i - 1], Runtime::kFrameMs, 2.0) << i;
        }
        EXPECT_TRUE(fired);
        EXPECT_NEAR(clock.msSinceStart(), start + 2000, 2.0);
    }
}

// Boundary n lies at n * 1000 / 30 ms, worked out from the frame's number, so the thirty-billionth
// is as exact as the third. Asking for the next boundary while on one must give the following one,
// or the clock would stand still.
TEST(FrameBoundary, IsExactAndAlwaysLater) {
    EXPECT_EQ(Runtime::frameBoundary(0), 0.0);
    EXPECT_DOUBLE_EQ(Runtime::frameBoundary(3), 100.0);
    EXPECT_DOUBLE_EQ(Runtime::frameBoundary(30'000'000'000ull), 1'000'000'000'000.0);
    EXPECT_EQ(Runtime::nextFrameBoundary(0), Runtime::frameBoundary(1));
    EXPECT_EQ(Runtime::nextFrameBoundary(Runtime::frameBoundary(3)), Runtime::frameBoundary(4));
    // A hair short of a boundary counts as on it.
    EXPECT_EQ(Runtime::nextFrameBoundary(Runtime::frameBoundary(3) - 1e-12), Runtime::frameBoundary(4));
    for (const double ms : {1'036'800'000.0, 2147483648.0, 1099511627776.0, 9007199254740992.0})
        EXPECT_GT(Runtime::nextFrameBoundary(ms), ms) << ms;
}
