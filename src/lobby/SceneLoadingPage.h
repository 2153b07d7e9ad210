#pragma once

#include "core/GlobalVariable.h"
#include "platform/Geometry.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"

struct GameContext;
class Spinner;

// The launch picture's scale on its own axes over a view of viewWidth x viewHeight content units (it
// is drawn turned, so its x runs down the screen): stretched over the view, as the design has it, on
// Stretch; with shapes kept, widened as much as the design's stretch widens it on a 16:9 screen and
// covering the view, cropped on one axis (the same as Stretch at 16:9).
Point launchPictureScale(double viewWidth, double viewHeight, ScreenFit fit);

// The loading page: the launch picture turned to landscape, "LOADING . . ." and the activity
// spinner. Once shown it leaves for the lobby after 3000 ms (250 ms in the development simulator),
// or later, when the lobby's package has come in (the browser build fetches it meanwhile; the page
// spins on and a failed fetch is asked for again). Leaving it any other way first (a script's scene
// jump) cancels its timers, so a hidden page never sends the game anywhere. It stays built and hidden
// afterwards: it does not remove itself.
class SceneLoadingPage : public Scene {
  public:
    static constexpr double kLeaveMs = 3000;
    static constexpr double kSimulatorLeaveMs = 250;
    // How often a page whose time is up looks whether the lobby's package has come in.
    static constexpr double kPackageCheckMs = 100;

    explicit SceneLoadingPage(GameContext& ctx) : ctx_(ctx) {}
    ~SceneLoadingPage() override;

    void create(const SceneEvent& event) override;
    void show(const SceneEvent& event) override;
    void hide(const SceneEvent& event) override;

    Spinner* spinner() const { return spinner_; }

  private:
    // Goes to the lobby with no effect and cancels the timers, once the lobby's package is on hand;
    // until then looks again every kPackageCheckMs.
    void leave();
    void cancelTimers();
    // Asks the video-ad network for its first rewarded and interstitial videos.
    void loadFirstVideos();

    GameContext& ctx_;
    Spinner* spinner_ = nullptr;
    TimerId leaveTimer_ = 0;
    TimerId simulatorTimer_ = 0;
    TimerId packageTimer_ = 0;
    bool started_ = false;
};
