/*
 * Runs linear tweens on display object fields against the runtime's clock. A tween waits in the
 * list until its start time, reads its object's values on its first update, then is mixed towards
 * its target each frame until its share of the time reaches 1. Ending and cancelling only set a
 * dead flag, and update removes dead tweens after its loop, so callbacks can start or cancel
 * tweens while the list is being walked.
 */
#include "platform/Transitions.h"

#include <algorithm>

#include "platform/DisplayObject.h"
#include "platform/Runtime.h"

TweenId Transitions::to(DisplayObject& object, const TweenTo& target, TweenOptions options) {
    Tween tween;
    tween.id = nextId_++;
    tween.object = &object;
    // The object is held by plain pointer; update checks this token before touching it, so an
    // object may be destroyed while its tween is pending.
    tween.life = object.lifeToken();
    tween.target = target;
    tween.start = runtime_.msSinceStart() + std::max(0.0, options.delay);
    tween.time = std::max(0.0, options.time);
    tween.tag = std::move(options.tag);
    tween.onComplete = std::move(options.onComplete);
    tweens_.push_back(std::move(tween));
    return tweens_.back().id;
}

bool Transitions::cancel(TweenId id) {
    for (auto& t : tweens_) {
        if (t.id == id && !t.dead) {
            // Only marked, since this may be called from an onComplete inside update's loop, where
            // erasing would shift the indices.
            t.dead = true;
            return true;
        }
    }
    return false;
}

int Transitions::cancelTag(const std::string& tag) {
    int n = 0;
    for (auto& t : tweens_) {
        if (!t.dead && t.tag == tag) {
            t.dead = true;
            ++n;
        }
    }
    return n;
}

int Transitions::pauseTag(const std::string& tag) {
    int n = 0;
    for (auto& t : tweens_) {
        if (!t.dead && !t.paused && t.tag == tag) {
            t.paused = true;
            t.pausedAt = runtime_.msSinceStart();
            ++n;
        }
    }
    return n;
}

int Transitions::resumeTag(const std::string& tag) {
    int n = 0;
    for (auto& t : tweens_) {
        if (!t.dead && t.paused && t.tag == tag) {
            t.paused = false;
            // Shifts the start by the length of the pause, so delay and progress go on where they
            // stopped. Started at 1000, paused at 1200 and resumed at 1700, a tween now starts at
            // 1500 and is still 200 ms in.
            t.start += runtime_.msSinceStart() - t.pausedAt;
            ++n;
        }
    }
    return n;
}

int Transitions::cancelAll(const DisplayObject& object) {
    int n = 0;
    for (auto& t : tweens_) {
        if (!t.dead && t.object == &object) {
            t.dead = true;
            ++n;
        }
    }
    return n;
}

bool Transitions::isActive(TweenId id) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [id](const Tween& t) { return t.id == id && !t.dead; });
}

std::size_t Transitions::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.dead; }));
}

void Transitions::apply(Tween& tween, double t) {
    DisplayObject& o = *tween.object;
    auto mix = [t](const std::optional<double>& from, const std::optional<double>& to, double& value) {
        // The last step assigns the target itself, so no rounding error is left in the final
        // value. Fields without a target are not written, which lets tweens of different fields
        // run on one object together.
        if (to && from)
            value = t >= 1 ? *to : *from + (*to - *from) * t;
    };
    mix(tween.from.x, tween.target.x, o.x);
    mix(tween.from.y, tween.target.y, o.y);
    mix(tween.from.xScale, tween.target.xScale, o.xScale);
    mix(tween.from.yScale, tween.target.yScale, o.yScale);
    mix(tween.from.alpha, tween.target.alpha, o.alpha);
    mix(tween.from.rotation, tween.target.rotation, o.rotation);
    for (std::size_t i = 0; i < 4; ++i) {
        mix(tween.from.cornerX[i], tween.target.cornerX[i], o.cornerOffsets[i].x);
        mix(tween.from.cornerY[i], tween.target.cornerY[i], o.cornerOffsets[i].y);
    }
}

void Transitions::update(double now) {
    // Index loop: onComplete may start tweens, which are appended and first move next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = tweens_[i];
        if (tween.dead || tween.paused || now < tween.start)
            continue;
        if (tween.life.expired()) {
            tween.dead = true;
            continue;
        }
        // Start values are read here and not in to(), so changes made to the object during the
        // delay, such as by an earlier tween, are taken into account.
        if (!tween.begun) {
            tween.begun = true;
            const DisplayObject& o = *tween.object;
            auto take = [](const std::optional<double>& to, double value) {
                return to ? std::optional<double>(value) : std::nullopt;
            };
            tween.from.x = take(tween.target.x, o.x);
            tween.from.y = take(tween.target.y, o.y);
            tween.from.xScale = take(tween.target.xScale, o.xScale);
            tween.from.yScale = take(tween.target.yScale, o.yScale);
            tween.from.alpha = take(tween.target.alpha, o.alpha);
            tween.from.rotation = take(tween.target.rotation, o.rotation);
            for (std::size_t k = 0; k < 4; ++k) {
                tween.from.cornerX[k] = take(tween.target.cornerX[k], o.cornerOffsets[k].x);
                tween.from.cornerY[k] = take(tween.target.cornerY[k], o.cornerOffsets[k].y);
            }
        }
        // With start 1000 and time 500, now 1250 gives 0.5. A late frame is capped at 1, and a
        // time of 0 jumps to the end without dividing by it.
        const double t = tween.time <= 0 ? 1.0 : std::min(1.0, (now - tween.start) / tween.time);
        apply(tween, t);
        if (t >= 1) {
            // Set before the callback, so inside it this tween is no longer active and cannot be
            // cancelled.
            tween.dead = true;
            if (tween.onComplete) {
                // Moved out first: a tween started by the callback may reallocate tweens_, which
                // would otherwise move the function while it runs.
                auto done = std::move(tween.onComplete);
                done();  // may append to tweens_: tween is not touched after this
            }
        }
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
}
