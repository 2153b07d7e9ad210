#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

class Group;

// Whether a show or hide event comes as the change starts (Will, before any transition runs) or
// once it is complete (Did, after the transition).
enum class ScenePhase { Will, Did };

// A scene event: the scene's view (a group covering the content area) and, for create and show,
// the parameter record of the request that brought the scene (an empty object when none was given).
struct SceneEvent {
    Group& view;
    const nlohmann::json& params;
    ScenePhase phase;
    // For covered and uncovered: when (ms on the runtime's clock) the request that caused it was made.
    // Requests take effect at the end of the frame; what waited can go on from the moment it was asked.
    double requestedAt = 0;
};

// A scene of the scene manager. Built on its first request; create builds its view once per build;
// show and hide come twice each (Will, then Did); destroy comes before the view is destroyed.
// covered and uncovered (phase Did, the params of the scene's own request) come in pairs to the
// current scene while an overlay is over it; see SceneManager for when.
class Scene {
  public:
    virtual ~Scene() = default;
    virtual void create(const SceneEvent&) {}
    virtual void show(const SceneEvent&) {}
    virtual void hide(const SceneEvent&) {}
    virtual void destroy(const SceneEvent&) {}
    // An overlay has come over this scene: what should wait for it (a pending next step) pauses.
    virtual void covered(const SceneEvent&) {}
    // The overlay that covered this scene has gone, or this scene is about to be left beneath it.
    virtual void uncovered(const SceneEvent&) {}
};

// Makes a fresh scene; the catalogue holds one per name.
using SceneFactory = std::function<std::unique_ptr<Scene>()>;
