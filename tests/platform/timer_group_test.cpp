/*
 * Starts timers through a TimerGroup, and some directly on the runtime for contrast, then moves
 * the clock with runtime.advance and reads the outcome from log. An entry joins a timer's name to
 * the millisecond it fired at, as in "a@1300", so one comparison checks both order and time. The
 * cases cover pausing, resuming, cancelling, bringing forward and destroying a group. Time passes
 * in explicit steps, so a call placed between two advances happens at an exact moment, and moving
 * it changes the expected numbers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TimerLog.h"
#include "platform/TimerGroup.h"

namespace {

using TimerGroupTest = TimerLogTest;

}  // namespace

TEST_F(TimerGroupTest, PausedTimersWaitAndGoOnWithTheTimeTheyHadLeft) {
    TimerGroup group(runtime);
    group.after(300, note("a"));
    group.after(500, note("b"));
    // Uses up 100 ms of both delays, leaving 200 for "a" and 400 for "b". The next 1000 ms pass
    // while paused and do not count, so after resuming at 1100 they fire at 1300 and 1500.
    runtime.advance(100);
    group.pauseAll();
    runtime.advance(1000);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(group.pendingCount(), 2);
    group.resumeAll();
    runtime.advance(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"a@1300", "b@1500"}));
    EXPECT_EQ(group.pendingCount(), 0);
}

TEST_F(TimerGroupTest, TimersOutsideTheGroupAndOnesStartedWhilePausedKeepRunning) {
    TimerGroup group(runtime);
    group.after(100, note("grouped"));
    runtime.performWithDelay(150, note("outside"));
    group.pauseAll();
    group.after(200, note("later"));  // started after the pause: it runs
    runtime.advance(500);
    EXPECT_EQ(log, (std::vector<std::string>{"outside@150", "later@200"}));
    group.resumeAll();
    runtime.advance(100);
    // The pause came at 0 and left the full 100 ms, so resuming at 500 makes the timer due at 600,
    // the very end of this advance.
    EXPECT_EQ(log.back(), "grouped@600");
}

TEST_F(TimerGroupTest, ResumeRestartsATimerPausedOnItsOwnButLeavesOthersPaused) {
    TimerGroup group(runtime);
    const TimerId own = group.after(100, note("own"));
    const TimerId other = runtime.performWithDelay(100, note("other"));
    runtime.pause(own);  // as a dialog pausing one timer would
    runtime.pause(other);
    // Goes by membership, not by who paused the timer: "own" was paused directly on the runtime
    // and still restarts, while "other", paused the same way, stays paused because the group did
    // not start it.
    group.resumeAll();
    runtime.advance(200);
    EXPECT_EQ(log, std::vector<std::string>{"own@100"});
    EXPECT_TRUE(runtime.isPaused(other));
}

TEST_F(TimerGroupTest, CancelStopsTheGroupsTimersOnly) {
    TimerGroup group(runtime);
    const TimerId first = group.after(100, note("first"));
    group.after(100, note("second"), 0);
    const TimerId outside = runtime.performWithDelay(100, note("outside"));
    EXPECT_FALSE(group.cancel(outside)) << "not the group's";
    EXPECT_TRUE(group.cancel(first));
    // The first cancel already removed the timer, so the same id now gives false.
    EXPECT_FALSE(group.cancel(first));
    group.pauseAll();
    group.cancelAll();  // paused ones too
    runtime.advance(500);
    EXPECT_EQ(log, std::vector<std::string>{"outside@100"});
    EXPECT_EQ(group.pendingCount(), 0);
    // The runtime's own count is checked too: "outside" has fired, and the cancelled timers must
    // not linger in the runtime after the group has let go of them.
    EXPECT_EQ(runtime.pendingTimerCount(), 0u);
}

TEST_F(TimerGroupTest, ATimerFiresWhileTheRestArePausedAndMayStartAnother) {
    TimerGroup group(runtime);
    group.after(100, note("paused"));
    group.pauseAll();
    // A timer started after the pause runs, and the one it starts belongs to the group as well.
    group.after(50, [&] {
        // note returns a callable, and the second pair of parentheses runs it at once. "chain" is
        // therefore logged at 50, before "next" is started with its own 50 ms, due at 100.
        note("chain")();
        group.after(50, note("next"));
    });
    runtime.advance(300);
    EXPECT_EQ(log, (std::vector<std::string>{"chain@50", "next@100"}));
    group.cancel(group.after(10, note("never")));
    group.resumeAll();
    runtime.advance(200);
    // The clock stood at 300 on resuming, and the timer still had its whole 100 ms.
    EXPECT_EQ(log.back(), "paused@400");
}

TEST_F(TimerGroupTest, AGroupDestroyedWithPendingTimersCancelsThem) {
    auto owned = std::make_shared<int>(0);
    TimerId paused = 0;
    {
        TimerGroup group(runtime);
        // The lambda's copy of the shared_ptr is a second owner, so use_count tells whether the
        // function is still held: 2 while the timer is pending, 1 once it has been let go.
        group.after(100, [owned] { ++*owned; });
        group.after(100, note("repeat"), 0);
        paused = group.after(100, note("paused"));
        runtime.pause(paused);
        EXPECT_EQ(owned.use_count(), 2);
    }
    EXPECT_EQ(runtime.pendingTimerCount(), 0u);
    EXPECT_FALSE(runtime.isPending(paused));
    EXPECT_EQ(owned.use_count(), 1) << "the cancelled timer's function is released";
    runtime.advance(500);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(*owned, 0);
}

TEST_F(TimerGroupTest, ATimerCancellingItsOwnGroupLeavesNothingPending) {
    TimerGroup group(runtime);
    // Cancels the group from inside one of its own callbacks, while that timer is still firing.
    // The group must cope with its list changing at that point, and "later", due at 200, must not
    // fire.
    group.after(100, [&] { group.cancelAll(); });
    group.after(200, note("later"));
    runtime.advance(300);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(runtime.pendingTimerCount(), 0u);
}

TEST_F(TimerGroupTest, BroughtForwardTheNextTimerFiresNowAndTheLaterOnesKeepTheirDistance) {
    TimerGroup group(runtime);
    group.after(300, note("early"));  // due before the moment brought to now: still fires first
    group.after(1200, note("land"));
    group.after(1300, note("settle"));
    group.after(1200, note("tie"));  // same due time as "land": still after it
    const TimerId paused = group.after(2000, note("paused"));
    const TimerId outside = runtime.performWithDelay(1250, note("outside"));
    runtime.pause(paused);
    runtime.advance(500);
    ASSERT_EQ(log, std::vector<std::string>{"early@300"});

    // The clock is at 500. Taking 700 ms off moves "land" and "tie" from 1200 to 500 and "settle"
    // from 1300 to 600. The paused timer goes from 2000 ms left to 1300, while "outside" keeps its
    // due time of 1250, which is 650 ms away once the clock reaches 600.
    group.bringForward(700);  // "land" was 700 ms away
    runtime.advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"early@300", "land@500", "tie@500"}));
    runtime.advance(99);
    EXPECT_EQ(log.back(), "settle@600");
    EXPECT_TRUE(runtime.isPending(outside));  // not the group's: untouched
    EXPECT_DOUBLE_EQ(runtime.remaining(outside), 650);
    EXPECT_DOUBLE_EQ(runtime.remaining(paused), 1300);  // a paused timer keeps 700 ms less
}

TEST_F(TimerGroupTest, TimersBroughtPastNowFireAtTheNextFrameInTheirOwnOrder) {
    TimerGroup group(runtime);
    group.after(900, note("b"));
    group.after(400, note("a"));
    group.after(1000, note("c"));
    runtime.advance(100);
    // 5000 is more than the 300, 800 and 900 ms that are left, so all three are overdue together.
    // They still fire by their former due times, a, b, c, and not in the order they were started,
    // which was b, a, c.
    group.bringForward(5000);
    EXPECT_TRUE(log.empty());  // nothing fires inside the call
    runtime.advance(Runtime::kFrameMs);
    EXPECT_EQ(log, (std::vector<std::string>{"a@100", "b@100", "c@100"}));
    EXPECT_EQ(group.pendingCount(), 0);
}

TEST_F(TimerGroupTest, ARepeatingTimerBroughtForwardKeepsItsInterval) {
    TimerGroup group(runtime);
    group.after(100, note("tick"), 3);
    runtime.advance(150);  // tick@100; next at 200
    // At 150 the next tick moves from 200 to 150. The one after it is counted from there with the
    // full interval, giving 250, so the shift applies once and does not shorten the interval.
    group.bringForward(50);
    runtime.advance(200);
    EXPECT_EQ(log, (std::vector<std::string>{"tick@100", "tick@150", "tick@250"}));
}
