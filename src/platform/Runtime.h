#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <queue>
#include <unordered_map>
#include <vector>

// A handle of a timer; 0 is no timer.
using TimerId = std::uint64_t;
// A handle of a per-frame callback; 0 is none.
using FrameCallbackId = std::uint64_t;

// The one scheduler that owns time. Game code asks it for "ms since start" and "wall-clock
// seconds" and schedules with it; it never reads the system clock itself. The main loop feeds the
// time step from outside: the window passes real time, tests and the headless driver virtual time.
//
// A frame first moves the clock forward, firing every timer that falls due on the way at its exact
// due time and in due order (ties in creation order), then runs the per-frame callbacks once.
class Runtime {
  public:
    static constexpr double kFrameMs = 1000.0 / 30.0;

    // The time of whole frame number frame since start (frame x 1/30 s), worked out from the integer
    // so that no error builds up however long the game runs.
    static double frameBoundary(std::uint64_t frame);
    // The first whole frame boundary strictly after ms: the end of the frame under way at ms. Always
    // later than ms, so a loop of frames to it never stands still.
    static double nextFrameBoundary(double ms);

    // wallBaseSeconds: the wall clock at ms 0. With virtualWall the wall clock moves with the virtual
    // clock (base + whole seconds elapsed); otherwise wallSource is read (the real clock by default).
    struct Options {
        bool virtualWall = false;
        std::int64_t wallBaseSeconds = 0;
        std::function<std::int64_t()> wallSource;  // empty: the system clock

        // A virtual clock whose wall clock reads wallBase at ms 0: for tests and headless runs.
        static Options virtualClock(std::int64_t wallBase) { return Options{true, wallBase, {}}; }
    };

    Runtime();
    explicit Runtime(Options options);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Milliseconds since the runtime started, as far as the main loop has advanced it.
    double msSinceStart() const { return now_; }
    // Wall-clock time in whole seconds since the epoch, including any shiftWallClock offsets.
    std::int64_t wallSeconds() const;
    // Moves the wall clock by seconds (the headless "clock +S" and tests of the bonus clocks).
    void shiftWallClock(std::int64_t seconds) { wallShift_ += seconds; }

    // Runs fn after delayMs, then again every delayMs until it has run iterations times
    // (iterations 0: until cancelled). A repeating timer waits at least 1 ms between runs.
    TimerId performWithDelay(double delayMs, std::function<void()> fn, int iterations = 1);
    // Stops a pending timer, keeping its remaining time. False when it is not pending or already paused.
    bool pause(TimerId id);
    // Restarts a paused timer with the time it had left. False when it is not paused.
    bool resume(TimerId id);
    // Restarts a paused timer as if from sinceMs (clamped between its pause and now): for a wait that
    // ended earlier in the frame. A timer whose time has passed by then fires at the next frame's start.
    bool resume(TimerId id, double sinceMs);
    // Makes a pending timer fall due ms earlier (a paused one keeps ms less of its remaining time, at
    // least 0). A due time that moves into the past fires at the next frame's start, still in due
    // order among the others. False when it is not pending.
    bool bringForward(TimerId id, double ms);
    // Removes a timer; safe on a finished or unknown timer (returns false then).
    bool cancel(TimerId id);
    // True while the timer will still fire (paused timers included).
    bool isPending(TimerId id) const;
    bool isPaused(TimerId id) const;
    // Milliseconds until the timer next fires (its remaining time while paused); 0 when not pending.
    double remaining(TimerId id) const;

    // Calls fn(now) once every frame, after the frame's timers, until removed.
    FrameCallbackId addFrameCallback(std::function<void(double)> fn);
    // Removes a frame callback (either kind); safe during a frame and on an unknown id.
    void removeFrameCallback(FrameCallbackId id);
    // Calls fn(now) once every frame after all the frame callbacks: the fixed point of the frame at
    // which the scene manager applies the requests made during it.
    FrameCallbackId addFrameEndCallback(std::function<void(double)> fn);

    // One frame of elapsedMs: timers falling due in it, then the frame callbacks.
    void runFrame(double elapsedMs);
    // Advances the clock by ms in frames of 1/30 s (the last one shorter), as the headless loop does.
    void advance(double ms);
    // Frames run so far.
    std::uint64_t frameCount() const { return frames_; }
    // Timers still pending (paused included).
    std::size_t pendingTimerCount() const { return timers_.size(); }

  private:
    struct Timer {
        double due = 0;  // when running
        double interval = 0;
        // A repeating timer's runs fall due at origin + k x interval, computed afresh for each run so
        // that they do not drift from a one-shot timer set for the same moment.
        double origin = 0;
        int runs = 0;
        double remaining = 0;  // when paused
        double pausedAt = 0;
        int iterationsLeft = 1;  // 0: forever
        bool paused = false;
        std::uint64_t generation = 0;
        std::function<void()> fn;
    };
    struct QueueEntry {
        double due;
        TimerId id;
        std::uint64_t generation;
        bool operator>(const QueueEntry& other) const {
            return due != other.due ? due > other.due : id > other.id;
        }
    };
    struct FrameCallback {
        FrameCallbackId id;
        std::function<void(double)> fn;
        bool removed = false;
    };

    void schedule(TimerId id, Timer& timer);
    void fireDueTimers(double until);
    // Ends the frame at the absolute time target, so summed waits land on exact due times.
    void runFrameUntil(double target);
    void runCallbacks(std::deque<FrameCallback>& callbacks);

    Options options_;
    double now_ = 0;
    std::int64_t wallShift_ = 0;
    std::uint64_t frames_ = 0;
    TimerId nextTimerId_ = 1;
    FrameCallbackId nextCallbackId_ = 1;
    std::unordered_map<TimerId, Timer> timers_;
    std::priority_queue<QueueEntry, std::vector<QueueEntry>, std::greater<>> queue_;
    // Deques: a callback that adds one does not move the one running.
    std::deque<FrameCallback> frameCallbacks_;
    std::deque<FrameCallback> frameEndCallbacks_;
    bool runningCallbacks_ = false;
    bool callbacksRemoved_ = false;
};
