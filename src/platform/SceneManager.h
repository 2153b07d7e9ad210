#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SceneNavigator.h"

class Group;
class Stage;

// Runs the named scenes: builds a scene on its first request from the factory defined under its
// name, moves between full scenes with a transition, shows one overlay at a time over the current
// scene and forgets scenes on request so the next request rebuilds them.
//
// Requests (go to, show or hide an overlay, remove) made at any time are queued and applied at the
// end of the frame, after every frame callback, in the order made; the events they cause run there.
// Outside a frame (start-up, tests) applyRequests() applies them at once.
//
// Order of events of a go-to: the new scene's create (when it is built), the old scene's hide Will,
// the new scene's show Will, the transition, the old scene's hide Did, the new scene's show Did. A
// go-to while an overlay is shown first hides the overlay. Fade: the old view fades out in the first
// half of the time, the new one fades in in the second; zoom-out-then-in shrinks the old view to the
// centre, then grows the new one.
//
// Covered and uncovered: the current scene hears covered when an overlay is shown over it, before the
// overlay's show Will, and uncovered once the overlay has gone: after the overlay's hide Did, or when
// the overlay scene is removed while shown: one pair per overlay, so an overlay that replaces another
// uncovers the scene after the old one's hide Did and covers it again before the new one's show Will.
// A go-to under an overlay first hides the overlay, so the old scene is uncovered before its hide Will. A
// scene removed while covered hears destroy only. Both events carry when the request behind them was made, so
// that what waited can go on from that moment rather than the frame's end. Touches reach nothing while a
// transition runs; a request that comes during one first completes it (its Did events run), then takes
// effect.
class SceneManager : public SceneNavigator {
  public:
    SceneManager(Stage& stage, Runtime& runtime);
    ~SceneManager() override;

    // Defines (or replaces) the factory of a scene name.
    void define(const std::string& name, SceneFactory factory);
    bool isDefined(const std::string& name) const;

    void gotoScene(std::string_view name, SceneEffect effect, int timeMs,
                   nlohmann::json params = nlohmann::json::object()) override;
    void showOverlay(std::string_view name, OverlayOptions options) override;
    // Hides the overlay at once (the effect is not animated: the game hides overlays with none).
    void hideOverlay(SceneEffect effect = SceneEffect::None, int timeMs = 0) override;
    void removeScene(std::string_view name) override;
    std::string currentSceneName() const override { return current_; }
    std::string overlayName() const override { return overlay_; }

    // Asked as each transition starts: while it answers true, a zoom comes on screen as a fade of the
    // same time instead (a go-to cross-fades, an overlay fades in), so the events keep their times.
    void setGentleMotion(std::function<bool()> gentle) { gentle_ = std::move(gentle); }

    // Applies the queued requests and moves a running transition on; called at the end of each frame.
    void applyRequests();
    bool isBuilt(const std::string& name) const { return scenes_.count(name) > 0; }
    bool inTransition() const { return transition_.has_value(); }
    // The view of a built scene, or nullptr.
    Group* viewOf(const std::string& name) const override;
    std::size_t pendingRequests() const { return requests_.size(); }

  private:
    struct Built {
        std::unique_ptr<Scene> scene;
        Group* view = nullptr;
        nlohmann::json params = nlohmann::json::object();
    };
    struct Request {
        enum Kind { Goto, ShowOverlay, HideOverlay, Remove } kind;
        std::string name;
        SceneEffect effect = SceneEffect::None;
        int time = 0;
        nlohmann::json params;
        bool modal = true;
        double madeAt = 0;  // the clock when it was made
    };
    struct Transition {
        bool overlay = false;
        SceneEffect effect = SceneEffect::None;
        double start = 0;
        double time = 0;
        std::string from, to;
    };

    Built* build(const std::string& name, bool overlay, const nlohmann::json& params);
    void send(const std::string& name, void (Scene::*event)(const SceneEvent&), ScenePhase phase,
              double requestedAt = 0);
    void doGoto(const Request& r);
    void doShowOverlay(const Request& r);
    // requestedAt: when the request that hides it was made.
    void doHideOverlay(double requestedAt);
    void doRemove(std::string name, double requestedAt);  // by value: callers may pass a key it erases
    // Tells the current scene it is covered, once per overlay that comes over it.
    void cover(double requestedAt);
    // Tells the covered scene, if it is still built, that nothing covers it any more.
    void uncover(double requestedAt);
    void stepTransition(double now);
    void finishTransition();
    void setLook(Group* view, double alpha, double scale);
    // The effect a transition asked for plays with now (a zoom turns gentle while gentle_ says so).
    SceneEffect effectNow(SceneEffect asked) const;

    Stage& stage_;
    Runtime& runtime_;
    std::map<std::string, SceneFactory, std::less<>> factories_;
    std::map<std::string, Built, std::less<>> scenes_;
    std::deque<Request> requests_;
    std::optional<Transition> transition_;
    std::string current_;
    std::string overlay_;
    std::string covered_;  // the scene told it is covered and not yet uncovered
    FrameCallbackId frameEnd_ = 0;
    bool applying_ = false;
    std::function<bool()> gentle_;
};
