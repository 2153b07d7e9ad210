#pragma once

#include <functional>
#include <vector>

#include "platform/Runtime.h"

// The timers a board starts, so that leaving the board can cancel every one still pending.
class BoardTimers {
  public:
    explicit BoardTimers(Runtime& runtime) : runtime_(runtime) {}
    BoardTimers(const BoardTimers&) = delete;
    BoardTimers& operator=(const BoardTimers&) = delete;
    ~BoardTimers() { cancelAll(); }

    // Runs fn once after ms, remembered for cancelAll.
    TimerId after(double ms, std::function<void()> fn);
    // Cancels every remembered timer still pending (paused ones too).
    void cancelAll();
    // Timers started here that are still pending.
    int pendingCount() const;

  private:
    Runtime& runtime_;
    std::vector<TimerId> ids_;
};
