#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DisplayObject;
class Runtime;

// A handle of a tween; 0 is none.
using TweenId = std::uint64_t;

// The values a tween reaches; the ones left empty stay as they are. corners[i] is the offset of
// corner i (top left, bottom left, bottom right, top right), x then y.
struct TweenTo {
    std::optional<double> x, y, xScale, yScale, alpha, rotation;
    std::array<std::optional<double>, 4> cornerX, cornerY;
};

// When a tween runs: it starts delay ms after it is made and lasts time ms, easing linearly. tag
// groups tweens for cancelTag, pauseTag and resumeTag. onComplete runs once, when it ends (not when
// it is cancelled or its object is removed).
struct TweenOptions {
    double time = 500;
    double delay = 0;
    std::string tag;
    std::function<void()> onComplete;
};

// The tweens of the game. A tween takes its object from the values it has when the tween begins
// (after the delay) to the target values. Updated once per frame from the runtime's clock.
class Transitions {
  public:
    explicit Transitions(Runtime& runtime) : runtime_(runtime) {}

    TweenId to(DisplayObject& object, const TweenTo& target, TweenOptions options);
    // Stops a tween where it is; false when it has ended or is unknown.
    bool cancel(TweenId id);
    // Stops every tween with this tag; returns how many.
    int cancelTag(const std::string& tag);
    // Freezes every tween with this tag (delays included) until resumeTag.
    int pauseTag(const std::string& tag);
    int resumeTag(const std::string& tag);
    // Stops every tween of one object.
    int cancelAll(const DisplayObject& object);
    bool isActive(TweenId id) const;
    std::size_t activeCount() const;

    // Moves every tween to now; ended tweens run their onComplete.
    void update(double now);

  private:
    struct Tween {
        TweenId id = 0;
        DisplayObject* object = nullptr;
        std::weak_ptr<void> life;
        TweenTo target;
        TweenTo from;  // filled when the tween begins
        double start = 0;
        double time = 0;
        double pausedAt = 0;
        bool begun = false;
        bool paused = false;
        bool dead = false;
        std::string tag;
        std::function<void()> onComplete;
    };
    static void apply(Tween& tween, double t);

    Runtime& runtime_;
    std::vector<Tween> tweens_;
    TweenId nextId_ = 1;
};
