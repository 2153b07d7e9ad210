#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Runtime.h"
#include "platform/TimerGroup.h"
#include "platform/Transitions.h"

struct GameContext;
class DisplayObject;

// What every bonus overlay does the same way: it keeps the timers and tweens it starts so that nothing
// outlives its screen, hides itself on close and asks to be removed once hidden, so every opening
// starts afresh. The board beneath waits for it by itself: it is told it is covered and uncovered. It
// also owns the headless state field "overlayState" while its overlay is up. Typical use by a scene:
//   create:    life.publishState([this] { return state(); });  life.after(ms, ...);
//   show Did:  closeTimer = life.after(closeMs, [this] { life.close(); });
//   hide Will: life.hiding();    hide Did: life.hidden();
class OverlayLife {
  public:
    OverlayLife(GameContext& ctx, std::string_view scene);
    OverlayLife(const OverlayLife&) = delete;
    OverlayLife& operator=(const OverlayLife&) = delete;
    // Stops what is still running and withdraws the state field if it is still this overlay's.
    ~OverlayLife();

    // Runs fn once after ms unless the overlay goes away first.
    TimerId after(double ms, std::function<void()> fn);
    // Starts a tween that is cancelled when the overlay goes away.
    void tween(DisplayObject& object, double alpha, double timeMs, double delayMs = 0);
    // Seconds until timer fires, to the millisecond, or null when it is not pending (or is 0).
    nlohmann::json secondsUntil(TimerId timer) const;

    // Makes "overlayState" of the headless state report state() while this overlay is up.
    void publishState(std::function<nlohmann::json()> state);

    // Hides the overlay. A second call, or a call after the overlay has been hidden by something
    // else, does nothing.
    void close();
    // True once close has run or the overlay is going away: input and timers should do nothing then.
    bool isClosing() const { return closing_; }

    // The scene's hide (Will): stops every timer and tween and withdraws the state field.
    void hiding();
    // The scene's hide (Did): asks the scene manager to forget the scene.
    void hidden();

  private:
    void stopAll();
    void withdrawState();

    GameContext& ctx_;
    std::string scene_;
    TimerGroup timers_;
    std::vector<TweenId> tweens_;
    bool closing_ = false;
    bool ownsState_ = false;
};
