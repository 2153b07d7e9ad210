#include "platform/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cmath>

Runtime::Runtime() : Runtime(Options{}) {}

Runtime::Runtime(Options options) : options_(std::move(options)) {}

std::int64_t Runtime::wallSeconds() const {
    std::int64_t base = 0;
    if (options_.virtualWall) {
        // With a base of 100, 1999 ms on the clock gives 101: a second counts once it is complete.
        base = options_.wallBaseSeconds + static_cast<std::int64_t>(std::floor(now_ / 1000.0));
    } else if (options_.wallSource) {
        base = options_.wallSource();
    } else {
        base = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
    }
    return base + wallShift_;
}

TimerId Runtime::performWithDelay(double delayMs, std::function<void()> fn, int iterations) {
    const TimerId id = nextTimerId_++;
    Timer timer;
    timer.interval = std::max(0.0, delayMs);
    if (iterations != 1) {
        // A repeating timer with no interval would fall due again at the same moment, and the loop
        // in fireDueTimers would never get past it.
        timer.interval = std::max(1.0, timer.interval);
    }
    timer.origin = now_;
    timer.due = now_ + timer.interval;
    timer.iterationsLeft = std::max(0, iterations);
    timer.fn = std::move(fn);
    auto [it, inserted] = timers_.emplace(id, std::move(timer));
    schedule(id, it->second);
    return id;
}

void Runtime::schedule(TimerId id, Timer& timer) {
    // The queue cannot drop an entry from its middle, so a new generation makes any earlier entry
    // of this timer stale.
    ++timer.generation;
    queue_.push({timer.due, id, timer.generation});
}

bool Runtime::pause(TimerId id) {
    const auto it = timers_.find(id);
    if (it == timers_.end() || it->second.paused)
        return false;
    it->second.paused = true;
    it->second.pausedAt = now_;
    it->second.remaining = std::max(0.0, it->second.due - now_);
    ++it->second.generation;  // its queue entry goes stale
    return true;
}

bool Runtime::resume(TimerId id) {
    return resume(id, now_);
}

bool Runtime::resume(TimerId id, double sinceMs) {
    const auto it = timers_.find(id);
    if (it == timers_.end() || !it->second.paused)
        return false;
    it->second.paused = false;
    Timer& timer = it->second;
    // Never from before the pause, nor from the future.
    const double since = std::clamp(sinceMs, timer.pausedAt, now_);
    timer.due = since + timer.remaining;
    // Puts origin where the next run's formula gives due. With interval 100, two runs done and 50
    // ms left, a resume at 400 gives due 450 and origin 150, so the run after that falls at 150 +
    // 4 x 100 = 550.
    timer.origin = timer.due - (timer.runs + 1) * timer.interval;
    schedule(id, timer);
    return true;
}

bool Runtime::bringForward(TimerId id, double ms) {
    const auto it = timers_.find(id);
    if (it == timers_.end())
        return false;
    Timer& timer = it->second;
    if (timer.paused) {
        // Nothing is queued here: resume works out due and origin from the remaining time.
        timer.remaining = std::max(0.0, timer.remaining - ms);
        return true;
    }
    // Left in the past rather than clamped to now: timers moved together keep their order.
    timer.due -= ms;
    // Later due times are computed from origin, so moving it too brings all later runs forward by
    // the same ms.
    timer.origin -= ms;
    schedule(id, timer);
    return true;
}

bool Runtime::cancel(TimerId id) {
    return timers_.erase(id) > 0;
}

bool Runtime::isPending(TimerId id) const {
    return timers_.count(id) > 0;
}

bool Runtime::isPaused(TimerId id) const {
    const auto it = timers_.find(id);
    return it != timers_.end() && it->second.paused;
}

double Runtime::remaining(TimerId id) const {
    const auto it = timers_.find(id);
    if (it == timers_.end())
        return 0;
    return it->second.paused ? it->second.remaining : std::max(0.0, it->second.due - now_);
}

FrameCallbackId Runtime::addFrameCallback(std::function<void(double)> fn) {
    const FrameCallbackId id = nextCallbackId_++;
    frameCallbacks_.push_back({id, std::move(fn), false});
    return id;
}

FrameCallbackId Runtime::addFrameEndCallback(std::function<void(double)> fn) {
    const FrameCallbackId id = nextCallbackId_++;
    frameEndCallbacks_.push_back({id, std::move(fn), false});
    return id;
}

void Runtime::removeFrameCallback(FrameCallbackId id) {
    for (auto* list : {&frameCallbacks_, &frameEndCallbacks_}) {
        for (auto& callback : *list) {
            if (callback.id == id) {
                callback.removed = true;
                callbacksRemoved_ = true;
            }
        }
    }
    // Outside the callback phase, timer callbacks included, the entries can go at once; during it
    // they are only marked and runFrameUntil erases them.
    if (!runningCallbacks_) {
        std::erase_if(frameCallbacks_, [](const FrameCallback& c) { return c.removed; });
        std::erase_if(frameEndCallbacks_, [](const FrameCallback& c) { return c.removed; });
        callbacksRemoved_ = false;
    }
}

void Runtime::fireDueTimers(double until) {
    while (!queue_.empty() && queue_.top().due <= until) {
        const QueueEntry entry = queue_.top();
        queue_.pop();
        auto it = timers_.find(entry.id);
        if (it == timers_.end() || it->second.generation != entry.generation || it->second.paused) {
            continue;  // cancelled, paused or rescheduled since
        }
        // The callback sees its due time as now, so a 5 ms timer set by one firing at 10 falls due
        // at 15 and can still fire in this loop. The max keeps an overdue timer from turning the
        // clock back.
        now_ = std::max(now_, entry.due);
        Timer& timer = it->second;
        const bool last = timer.iterationsLeft == 1;
        if (last) {
            // Take the callback out first: it may schedule or cancel timers, including itself.
            auto fn = std::move(timer.fn);
            timers_.erase(it);
            fn();
        } else {
            if (timer.iterationsLeft > 1)
                --timer.iterationsLeft;
            ++timer.runs;
            // With origin 0 and interval 100, the first run leaves runs at 1 and due at 200.
            // Queued before the callback, so a pause made inside it acts on the next run.
            timer.due = timer.origin + (timer.runs + 1) * timer.interval;
            schedule(entry.id, timer);
            auto fn = timer.fn;  // the timer may cancel itself while running
            fn();
        }
    }
}

void Runtime::runFrame(double elapsedMs) {
    runFrameUntil(now_ + std::max(0.0, elapsedMs));
}

void Runtime::runFrameUntil(double target) {
    fireDueTimers(target);
    now_ = target;
    ++frames_;

    runningCallbacks_ = true;
    runCallbacks(frameCallbacks_);
    runCallbacks(frameEndCallbacks_);
    runningCallbacks_ = false;
    if (callbacksRemoved_) {
        std::erase_if(frameCallbacks_, [](const FrameCallback& c) { return c.removed; });
        std::erase_if(frameEndCallbacks_, [](const FrameCallback& c) { return c.removed; });
        callbacksRemoved_ = false;
    }
}

void Runtime::runCallbacks(std::deque<FrameCallback>& callbacks) {
    // Index loop: callbacks may add callbacks, which first run next frame. A removed callback is
    // only marked until the frame ends, so one may remove itself while it runs.
    const std::size_t count = callbacks.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!callbacks[i].removed && callbacks[i].fn) {
            callbacks[i].fn(now_);
        }
    }
}

void Runtime::advance(double ms) {
    // Frames end on whole multiples of 1/30 s since start, so virtual runs agree frame for frame.
    const double end = now_ + std::max(0.0, ms);
    while (now_ < end - 1e-9)
        runFrameUntil(std::min(nextFrameBoundary(now_), end));
}

double Runtime::frameBoundary(std::uint64_t frame) {
    // One rounding of a whole number times the frame: strictly increasing with frame far past any
    // play time (the step between two boundaries stays 1/30 s while the rounding error is far less).
    return static_cast<double>(frame) * kFrameMs;
}

double Runtime::nextFrameBoundary(double ms) {
    if (!(ms >= 0))
        return kFrameMs;
    // An estimate from the division, then corrected by whole frames: rounded arithmetic alone can
    // land on the boundary at ms itself once ms is large, and the clock would stop there.
    constexpr double kLastFrame = 1.8e19;  // below 2^64
    std::uint64_t frame = static_cast<std::uint64_t>(std::min(ms / kFrameMs, kLastFrame));
    // A time a hair short of a boundary (real time, summed steps) counts as on it, as the frame
    // would otherwise last a few femtoseconds; at large times the hair is below the rounding step.
    const double reached = ms + 1e-9 * kFrameMs;
    while (frame > 0 && frameBoundary(frame) > reached)
        --frame;
    while (frameBoundary(frame) <= reached)
        ++frame;
    return frameBoundary(frame);
}
