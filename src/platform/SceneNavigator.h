#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

class Group;

// How a scene change or an overlay comes on screen.
enum class SceneEffect { None, Fade, ZoomOutIn };

// The record handed with every overlay (and with a scene change): transition, time, modality and a
// parameter record the new scene reads.
struct OverlayOptions {
    SceneEffect effect = SceneEffect::ZoomOutIn;
    int time = 150;
    bool isModal = true;
    nlohmann::json params = nlohmann::json::object();
};

// What game code asks of the scene manager. Requests made during a frame take effect at a fixed
// point of the frame, never in the middle of a handler.
class SceneNavigator {
  public:
    virtual ~SceneNavigator() = default;
    virtual void gotoScene(std::string_view name, SceneEffect effect, int timeMs,
                           nlohmann::json params = nlohmann::json::object()) = 0;
    // Shows name as the one modal overlay over the current scene.
    virtual void showOverlay(std::string_view name, OverlayOptions options) = 0;
    virtual void hideOverlay(SceneEffect effect = SceneEffect::None, int timeMs = 0) = 0;
    // Forgets a scene so that its next request builds it anew.
    virtual void removeScene(std::string_view name) = 0;
    virtual std::string currentSceneName() const = 0;
    // The overlay shown now, or "" when none is.
    virtual std::string overlayName() const = 0;
    // The view of a built scene, or nullptr (always, where no display is kept).
    virtual Group* viewOf(const std::string&) const { return nullptr; }
};
