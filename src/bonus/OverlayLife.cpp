/*
 * Ties the timers, tweens and state field of one overlay to its time on screen. What is started
 * through it is recorded here, and both ways out, hiding and the destructor, stop it and withdraw
 * the field.
 */
#include "bonus/OverlayLife.h"

#include <cmath>

#include "app/GameContext.h"
#include "platform/SceneNavigator.h"
#include "platform/Stage.h"

OverlayLife::OverlayLife(GameContext& ctx, std::string_view scene)
    : ctx_(ctx), scene_(scene), timers_(ctx.runtime) {}

OverlayLife::~OverlayLife() {
    stopAll();
    withdrawState();
}

TimerId OverlayLife::after(double ms, std::function<void()> fn) {
    return timers_.after(ms, std::move(fn));
}

void OverlayLife::tween(DisplayObject& object, double alpha, double timeMs, double delayMs) {
    // Without a stage nothing is animated and the object keeps its alpha.
    if (ctx_.stage == nullptr)
        return;
    TweenTo target;
    target.alpha = alpha;
    TweenOptions options;
    options.time = timeMs;
    options.delay = delayMs;
    tweens_.push_back(ctx_.stage->transitions().to(object, target, std::move(options)));
}

nlohmann::json OverlayLife::secondsUntil(TimerId timer) const {
    if (timer == 0 || !ctx_.runtime.isPending(timer))
        return nullptr;
    // Rounded to whole milliseconds before the division: 1234.6 ms gives 1.235. std::round returns
    // a double, so the fraction survives.
    return std::round(ctx_.runtime.remaining(timer)) / 1000;
}

void OverlayLife::publishState(std::function<nlohmann::json()> state) {
    ctx_.stateFields->add("overlayState", std::move(state));
    ownsState_ = true;
}

void OverlayLife::close() {
    if (closing_)
        return;
    // Set before hideOverlay, so a close called during the hide returns at once.
    closing_ = true;
    // Only while it is still ours: a go-to or another overlay may have hidden it in the meantime.
    if (ctx_.scenes->overlayName() == scene_)
        ctx_.scenes->hideOverlay();
}

void OverlayLife::hiding() {
    // Also set here for a hide that did not come from close, so that a later close does nothing.
    closing_ = true;
    stopAll();
    withdrawState();
}

void OverlayLife::hidden() {
    ctx_.scenes->removeScene(scene_);
}

void OverlayLife::stopAll() {
    timers_.cancelAll();
    if (ctx_.stage != nullptr) {
        for (const TweenId id : tweens_)
            ctx_.stage->transitions().cancel(id);
    }
    tweens_.clear();
}

// An overlay that never published leaves the field alone, and the flag lets this run once per
// publishing. The replacement captures nothing, so unlike a state function bound to the scene it
// does not depend on the scene's lifetime.
void OverlayLife::withdrawState() {
    if (!ownsState_)
        return;
    ownsState_ = false;
    ctx_.stateFields->add("overlayState", [] { return nlohmann::json(nullptr); });
}
