#include "platform/TimerGroup.h"

#include <algorithm>

TimerId TimerGroup::after(double ms, std::function<void()> fn, int iterations) {
    // The list stays as short as what is pending.
    forgetFinished();
    const TimerId id = runtime_.performWithDelay(ms, std::move(fn), iterations);
    ids_.push_back(id);
    return id;
}

void TimerGroup::pauseAll() {
    forgetFinished();
    for (const TimerId id : ids_) {
        if (!runtime_.isPaused(id))
            runtime_.pause(id);
    }
}

void TimerGroup::resumeAll() {
    resumeAll(runtime_.msSinceStart());
}

void TimerGroup::resumeAll(double sinceMs) {
    forgetFinished();
    // A copy: a resumed timer cannot fire here, but the list must not move under the loop anyway.
    const std::vector<TimerId> ids = ids_;
    for (const TimerId id : ids) {
        if (runtime_.isPaused(id))
            runtime_.resume(id, sinceMs);
    }
}

void TimerGroup::bringForward(double ms) {
    forgetFinished();
    for (const TimerId id : ids_)
        runtime_.bringForward(id, ms);
}

bool TimerGroup::cancel(TimerId id) {
    const auto it = std::find(ids_.begin(), ids_.end(), id);
    if (it == ids_.end())
        return false;
    ids_.erase(it);
    return runtime_.cancel(id);
}

void TimerGroup::cancelAll() {
    // Taken first: a cancelled timer's function is destroyed, and it may own something that starts
    // or cancels timers of this group as it goes.
    const std::vector<TimerId> ids = std::move(ids_);
    ids_.clear();
    for (const TimerId id : ids)
        runtime_.cancel(id);
}

int TimerGroup::pendingCount() const {
    return static_cast<int>(
        std::count_if(ids_.begin(), ids_.end(), [this](TimerId id) { return runtime_.isPending(id); }));
}

void TimerGroup::forgetFinished() {
    std::erase_if(ids_, [this](TimerId id) { return !runtime_.isPending(id); });
}
