#pragma once

#include <functional>
#include <vector>

#include "platform/Runtime.h"

// Timers on the runtime that belong together and are paused, resumed and cancelled as one: a scene's
// pending timers while an overlay covers it, everything a screen started when it goes. A group holds
// only the handles; the runtime runs the timers. Destroying the group cancels what is still pending.
//
// Pausing acts on the timers pending at the call; a timer started afterwards runs until the next
// pause. Resuming restarts every paused timer of the group with the time it had left, whoever paused
// it. Timers that have fired or been cancelled are forgotten as the group goes on.
class TimerGroup {
  public:
    explicit TimerGroup(Runtime& runtime) : runtime_(runtime) {}
    TimerGroup(const TimerGroup&) = delete;
    TimerGroup& operator=(const TimerGroup&) = delete;
    // Cancels every timer of the group still pending (paused ones too).
    ~TimerGroup() { cancelAll(); }

    // Runs fn after ms, then as the runtime's performWithDelay repeats it (iterations 0: until
    // cancelled); the timer belongs to the group.
    TimerId after(double ms, std::function<void()> fn, int iterations = 1);
    // Pauses every running timer of the group, keeping each one's remaining time.
    void pauseAll();
    // Resumes every paused timer of the group, as if from sinceMs (see Runtime::resume); by default now.
    void resumeAll();
    void resumeAll(double sinceMs);
    // Makes every pending timer of the group fall due ms sooner (Runtime::bringForward): what was to
    // happen in ms happens now, and every later timer keeps its distance from it.
    void bringForward(double ms);
    // Cancels one timer of the group; false when it is not the group's or no longer pending.
    bool cancel(TimerId id);
    // Cancels every timer of the group still pending.
    void cancelAll();
    // Timers of the group still pending (paused ones included).
    int pendingCount() const;

  private:
    void forgetFinished();

    Runtime& runtime_;
    std::vector<TimerId> ids_;
};
