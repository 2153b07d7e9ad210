#pragma once

#include <functional>

#include "platform/Geometry.h"
#include "services/AdNetwork.h"

class Stage;
class Group;
class Text;

// The sandbox video drawn full screen over everything (on the alert layer, so nothing beneath takes
// touches while it plays): a dark screen naming the placement, a countdown and a round close button,
// darker while pressed, whose touch id is "ad.close".
class AdVideoScreen : public AdVideoPresenter {
  public:
    explicit AdVideoScreen(Stage& stage) : stage_(stage) {}
    ~AdVideoScreen() override;
    AdVideoScreen(const AdVideoScreen&) = delete;
    AdVideoScreen& operator=(const AdVideoScreen&) = delete;

    void show(AdPlacement placement, int seconds, std::function<void()> onClose) override;
    void updateCountdown(int secondsLeft) override;
    void hide() override;

  private:
    // The round close button centred at a content point; a release over it closes the video.
    void addCloseButton(Point at);

    Stage& stage_;
    Group* view_ = nullptr;
    Text* countdown_ = nullptr;
    std::function<void()> onClose_;
};
