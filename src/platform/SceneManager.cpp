/*
 * Runs scenes and overlays from a queue of requests, which the public calls only fill and
 * applyRequests empties in order at the end of each frame. The do methods build scenes on demand,
 * send them their events and start a transition; stepTransition then moves it on once a frame
 * until finishTransition sends the closing Did events. At most one scene is current, one overlay
 * is up and one transition runs at a time, so each new change first completes what stands in its
 * way. covered_ holds the scene beneath the overlay that is still owed its uncovered event.
 */
#include "platform/SceneManager.h"

#include <algorithm>
#include <iostream>

#include "platform/Group.h"
#include "platform/Stage.h"

SceneManager::SceneManager(Stage& stage, Runtime& runtime) : stage_(stage), runtime_(runtime) {
    frameEnd_ = runtime_.addFrameEndCallback([this](double) { applyRequests(); });
}

SceneManager::~SceneManager() {
    runtime_.removeFrameCallback(frameEnd_);
    covered_.clear();  // closing down: nothing beneath is to go on
    // Scenes go before their views, each hearing destroy, so none outlives the stage it draws on.
    while (!scenes_.empty()) {
        doRemove(scenes_.begin()->first, runtime_.msSinceStart());
    }
}

void SceneManager::define(const std::string& name, SceneFactory factory) {
    // Defining a name again replaces its factory; a scene already built stays as it is until
    // removed.
    factories_[name] = std::move(factory);
}

bool SceneManager::isDefined(const std::string& name) const {
    return factories_.count(name) > 0;
}

void SceneManager::gotoScene(std::string_view name, SceneEffect effect, int timeMs, nlohmann::json params) {
    requests_.push_back(
        {Request::Goto, std::string(name), effect, timeMs, std::move(params), true, runtime_.msSinceStart()});
}

void SceneManager::showOverlay(std::string_view name, OverlayOptions options) {
    requests_.push_back({Request::ShowOverlay, std::string(name), options.effect, options.time,
                         std::move(options.params), options.isModal, runtime_.msSinceStart()});
}

void SceneManager::hideOverlay(SceneEffect, int) {
    // An overlay goes at once, without a transition, so the request carries no effect or time.
    requests_.push_back(
        {Request::HideOverlay, "", SceneEffect::None, 0, nullptr, true, runtime_.msSinceStart()});
}

void SceneManager::removeScene(std::string_view name) {
    requests_.push_back(
        {Request::Remove, std::string(name), SceneEffect::None, 0, nullptr, true, runtime_.msSinceStart()});
}

Group* SceneManager::viewOf(const std::string& name) const {
    const auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : it->second.view;
}

// Returns the scene ready to show, making it if needed, or null when the name has no usable
// factory. The caller makes the view visible and sends the show events.
SceneManager::Built* SceneManager::build(const std::string& name, bool overlay,
                                         const nlohmann::json& params) {
    Group& layer = overlay ? stage_.overlayLayer() : stage_.sceneLayer();
    // A scene shown again while its removal still waits in the queue (it was hidden and asked to be
    // removed in the same frame): the removal belongs to the visit that ended, so it happens now and
    // this visit gets a fresh scene, as every visit does.
    const auto pending = std::find_if(requests_.begin(), requests_.end(), [&](const Request& request) {
        return request.kind == Request::Remove && request.name == name;
    });
    if (pending != requests_.end()) {
        const double requestedAt = pending->madeAt;
        requests_.erase(pending);
        doRemove(name, requestedAt);
    }
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        const auto factory = factories_.find(name);
        if (factory == factories_.end() || !factory->second) {
            std::cerr << "slots: there is no scene named '" << name << "'\n";
            return nullptr;
        }
        Built built;
        built.scene = factory->second();
        built.view = layer.newGroup();
        built.view->isVisible = false;
        built.params = params.is_null() ? nlohmann::json::object() : params;
        // Stored before create runs, so viewOf already finds the scene from inside its create
        // handler.
        it = scenes_.emplace(name, std::move(built)).first;
        Built& b = it->second;
        b.scene->create(SceneEvent{*b.view, b.params, ScenePhase::Did});
        return &scenes_.find(name)->second;
    }
    // A scene still built from an earlier visit is not created again: it takes the new parameters
    // and moves to the layer asked for, even if it was last shown in the other one.
    Built& b = it->second;
    b.params = params.is_null() ? nlohmann::json::object() : params;
    // On top of its layer, so it draws above the scene it replaces.
    if (auto owned = b.view->parent()->release(b.view))
        layer.insert(std::move(owned));
    return &b;
}

void SceneManager::send(const std::string& name, void (Scene::*event)(const SceneEvent&), ScenePhase phase,
                        double requestedAt) {
    // A scene that is not built is passed over silently, so callers need not check that one still
    // exists.
    const auto it = scenes_.find(name);
    if (it == scenes_.end())
        return;
    Built& b = it->second;
    (b.scene.get()->*event)(SceneEvent{*b.view, b.params, phase, requestedAt});
}

void SceneManager::setLook(Group* view, double alpha, double scale) {
    if (view == nullptr)
        return;
    const double cx = ViewableContent::centerX, cy = ViewableContent::centerY;
    view->alpha = alpha;
    view->xScale = view->yScale = scale;
    // Scales about the centre of the content: at scale 0.5, x is cx / 2, and the centre lands at
    // cx / 2 + 0.5 cx = cx.
    view->x = cx * (1 - scale);
    view->y = cy * (1 - scale);
}

SceneEffect SceneManager::effectNow(SceneEffect asked) const {
    // Only the zoom is softened, and only when a gentle_ check is set and answers true; other
    // effects pass through.
    if (asked == SceneEffect::ZoomOutIn && gentle_ && gentle_())
        return SceneEffect::Fade;
    return asked;
}

void SceneManager::doGoto(const Request& r) {
    // Finishing first delivers the old transition's Did events before this change sends any Will
    // event.
    if (transition_)
        finishTransition();
    if (!overlay_.empty())
        doHideOverlay(r.madeAt);
    // Going to the current scene still ends the transition and the overlay above, but sends that
    // scene no hide or show.
    if (r.name == current_)
        return;
    // Built before the old scene hears hide, so an unknown name leaves the current scene in place.
    Built* to = build(r.name, false, r.params);
    if (to == nullptr)
        return;
    const std::string from = current_;
    if (!from.empty())
        send(from, &Scene::hide, ScenePhase::Will);
    setLook(to->view, 1, 1);
    to->view->isVisible = true;
    current_ = r.name;
    send(r.name, &Scene::show, ScenePhase::Will);
    // Set up even for an instant change, since finishTransition needs it to hide the old view and
    // send the Did events.
    transition_ = Transition{
        false, effectNow(r.effect), runtime_.msSinceStart(), static_cast<double>(r.time), from, r.name};
    if (r.effect == SceneEffect::None || r.time <= 0) {
        finishTransition();
        return;
    }
    stage_.input().cancelAll();
    stage_.input().setBlocked(true);
    // Steps at once with progress 0, which sets the new view's alpha or scale to 0; otherwise it
    // would be drawn in full for one frame before the transition began.
    stepTransition(runtime_.msSinceStart());
}

void SceneManager::doShowOverlay(const Request& r) {
    if (transition_)
        finishTransition();
    // Replacing an overlay sends the scene beneath uncovered and then covered again, so the two
    // stay paired.
    if (!overlay_.empty())
        doHideOverlay(r.madeAt);
    Built* b = build(r.name, true, r.params);
    if (b == nullptr)
        return;
    // Comes after build, so a name that cannot be built does not leave the scene beneath waiting.
    cover(r.madeAt);
    stage_.setOverlayModal(r.modal);
    stage_.input().cancelAll();  // fingers on the scene beneath end here
    setLook(b->view, 1, 1);
    b->view->isVisible = true;
    overlay_ = r.name;
    send(r.name, &Scene::show, ScenePhase::Will);
    transition_ = Transition{
        true, effectNow(r.effect), runtime_.msSinceStart(), static_cast<double>(r.time), "", r.name};
    if (r.effect == SceneEffect::None || r.time <= 0) {
        finishTransition();
        return;
    }
    stage_.input().setBlocked(true);
    stepTransition(runtime_.msSinceStart());
}

void SceneManager::doHideOverlay(double requestedAt) {
    if (overlay_.empty())
        return;
    // The overlay gets its show Did before its hide Will, even when it is closed while still
    // coming in.
    if (transition_ && transition_->overlay)
        finishTransition();
    const std::string name = overlay_;
    stage_.input().cancelAll();
    send(name, &Scene::hide, ScenePhase::Will);
    if (Group* view = viewOf(name))
        view->isVisible = false;
    overlay_.clear();
    send(name, &Scene::hide, ScenePhase::Did);
    if (overlay_.empty())
        uncover(requestedAt);
}

void SceneManager::cover(double requestedAt) {
    // covered_ being set means the event was already sent, so a scene is not told twice.
    if (!covered_.empty() || current_.empty() || !scenes_.count(current_))
        return;
    covered_ = current_;
    send(covered_, &Scene::covered, ScenePhase::Did, requestedAt);
}

void SceneManager::uncover(double requestedAt) {
    if (covered_.empty())
        return;
    const std::string name = std::move(covered_);
    covered_.clear();
    send(name, &Scene::uncovered, ScenePhase::Did, requestedAt);
}

// The name is taken by value because the destructor passes the map's own key, which dies with the
// erase below while the name is still needed.
void SceneManager::doRemove(std::string name, double requestedAt) {
    auto it = scenes_.find(name);
    if (it == scenes_.end())
        return;
    if (transition_ && (transition_->from == name || transition_->to == name))
        finishTransition();
    // Finishing the transition and sending destroy both run scene code, so the entry is looked up
    // afresh after each.
    it = scenes_.find(name);
    if (it == scenes_.end())
        return;
    send(name, &Scene::destroy, ScenePhase::Did);
    it = scenes_.find(name);
    if (it == scenes_.end())
        return;
    Group* view = it->second.view;
    std::unique_ptr<Scene> scene = std::move(it->second.scene);
    // Out of the map before the scene is destroyed, so viewOf and send no longer find it.
    scenes_.erase(it);
    if (covered_ == name)
        covered_.clear();  // a scene removed beneath the overlay hears no more
    scene.reset();         // the scene first, as it may still touch its view
    view->removeSelf();
    if (current_ == name)
        current_.clear();
    if (overlay_ == name) {
        // An overlay removed without being hidden first still releases the scene beneath it.
        overlay_.clear();
        uncover(requestedAt);
    }
}

void SceneManager::stepTransition(double now) {
    if (!transition_)
        return;
    const Transition& t = *transition_;
    // Started at 1000 with a time of 400, a step at 1100 gives 0.25 and one at 1400 or later gives
    // 1. A time of 0 counts as complete, which also avoids dividing by it.
    const double p = t.time <= 0 ? 1.0 : std::clamp((now - t.start) / t.time, 0.0, 1.0);
    if (p >= 1) {
        finishTransition();
        return;
    }
    Group* to = viewOf(t.to);
    if (t.overlay) {
        if (t.effect == SceneEffect::Fade)
            setLook(to, p, 1);
        if (t.effect == SceneEffect::ZoomOutIn)
            setLook(to, 1, p);
        return;
    }
    Group* from = viewOf(t.from);
    const bool first = p < 0.5;
    // The old scene goes in the first half and the new one comes in the second. At p 0.25 outgoing
    // is 0.5 and the new view stays at 0; at 0.75 the old view is hidden and incoming is 0.5.
    const double outgoing = 1 - 2 * p, incoming = 2 * p - 1;
    if (from)
        from->isVisible = first;
    if (t.effect == SceneEffect::Fade) {
        setLook(from, std::max(0.0, outgoing), 1);
        setLook(to, first ? 0 : incoming, 1);
    } else {
        setLook(from, 1, std::max(0.0, outgoing));
        setLook(to, 1, first ? 0 : incoming);
    }
}

void SceneManager::finishTransition() {
    if (!transition_)
        return;
    // Copied because the reset comes before the events, which still need the names. Input is
    // unblocked by then too.
    const Transition t = *transition_;
    transition_.reset();
    stage_.input().setBlocked(false);
    setLook(viewOf(t.to), 1, 1);
    if (t.overlay) {
        send(t.to, &Scene::show, ScenePhase::Did);
        return;
    }
    if (Group* from = viewOf(t.from)) {
        // The old view is put back to its full look as it is hidden, so no half-faded state stays
        // on it.
        setLook(from, 1, 1);
        from->isVisible = false;
    }
    if (!t.from.empty())
        send(t.from, &Scene::hide, ScenePhase::Did);
    send(t.to, &Scene::show, ScenePhase::Did);
}

void SceneManager::applyRequests() {
    // Keeps a call made from inside a scene's event from working on the queue while this one does.
    if (applying_)
        return;
    applying_ = true;
    bool stepped = false;
    // A guard against scenes that keep requesting each other from their events.
    for (int guard = 0; guard < 10000; ++guard) {
        if (!requests_.empty()) {
            // Taken off the queue before it is handled, as events may add requests and build may
            // erase a waiting removal.
            const Request r = std::move(requests_.front());
            requests_.pop_front();
            switch (r.kind) {
                case Request::Goto:
                    doGoto(r);
                    break;
                case Request::ShowOverlay:
                    doShowOverlay(r);
                    break;
                case Request::HideOverlay:
                    doHideOverlay(r.madeAt);
                    break;
                case Request::Remove:
                    doRemove(r.name, r.madeAt);
                    break;
            }
            continue;
        }
        // Reached once the queue is empty. The loop then goes round again, so requests made by the
        // events of this step are still applied in the same frame, while stepped prevents a second
        // step.
        if (transition_ && !stepped) {
            stepped = true;
            stepTransition(runtime_.msSinceStart());
            continue;
        }
        break;
    }
    applying_ = false;
}
