#pragma once

#include <string>

#include "platform/Alerts.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/SceneNavigator.h"

// Platform services that do nothing, for a game context that has no real one (tests and tools that
// do not need it). They answer as an empty device would: no sound plays, no dialog is answered, no
// scene changes.
class NullDevice final : public Device {
  public:
    std::string platformName() const override { return "none"; }
    bool isSimulator() const override { return false; }
    void hideStatusBar() override {}
    void openURL(std::string_view) override {}
};

class NullAudio final : public Audio {
  public:
    bool loadSound(std::string_view) override { return false; }
    void playSound(std::string_view, int, int) override {}
    bool isChannelPlaying(int) const override { return false; }
    void stopChannel(int) override {}
    void stopAll() override {}
};

// Dialogs are never shown, so never answered.
class NullAlerts final : public Alerts {
  public:
    void showAlert(std::string, std::string, std::vector<std::string>, std::function<void(int)>) override {}
};

class NullSceneNavigator final : public SceneNavigator {
  public:
    void gotoScene(std::string_view, SceneEffect, int, nlohmann::json) override {}
    void showOverlay(std::string_view, OverlayOptions) override {}
    void hideOverlay(SceneEffect, int) override {}
    void removeScene(std::string_view) override {}
    std::string currentSceneName() const override { return ""; }
    std::string overlayName() const override { return ""; }
};
