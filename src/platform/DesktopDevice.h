#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Device.h"

// The device on a desktop (window or headless): the platform the game was built for, the simulator
// flag of the command line, no status bar to hide, and links handed to an opener (the system's in
// the window, none headless). Every link opened is also logged for the headless driver's "links".
class DesktopDevice : public Device {
  public:
    DesktopDevice(bool simulator, std::function<void(const std::string&)> opener)
        : simulator_(simulator), opener_(std::move(opener)) {}

    std::string platformName() const override;
    bool isSimulator() const override { return simulator_; }
    void hideStatusBar() override { ++statusBarHidden_; }
    void openURL(std::string_view url) override;

    // The links since the last call, oldest first.
    std::vector<std::string> takeLinks() {
        std::vector<std::string> links;
        links.swap(links_);
        return links;
    }
    int statusBarHideCount() const { return statusBarHidden_; }

  private:
    bool simulator_;
    std::function<void(const std::string&)> opener_;
    std::vector<std::string> links_;
    int statusBarHidden_ = 0;
};
