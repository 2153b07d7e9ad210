#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Device.h"

// The device on a desktop (window or headless): the platform the game was built for, the simulator
// flag of the command line, no status bar to hide, and links handed to an opener (the system's in
// the window, none headless). Every link opened is also logged for the headless driver's "links".
// Whether it asks for less motion comes from a query (the browser's preference; none: it does not),
// unless a script pretends one way or the other.
class DesktopDevice : public Device {
  public:
    DesktopDevice(bool simulator, std::function<void(const std::string&)> opener)
        : simulator_(simulator), opener_(std::move(opener)) {}

    std::string platformName() const override;
    bool isSimulator() const override { return simulator_; }
    void hideStatusBar() override { ++statusBarHidden_; }
    void openURL(std::string_view url) override;
    bool prefersReducedMotion() const override;

    // Asked each time the game wants to know whether the device prefers less motion.
    void setReducedMotionQuery(std::function<bool()> query) { reducedMotionQuery_ = std::move(query); }
    // Makes the device answer this instead of its query (the headless driver's "device reducedmotion");
    // nullopt gives the query back.
    void pretendReducedMotion(std::optional<bool> prefers) { pretendedReducedMotion_ = prefers; }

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
    std::function<bool()> reducedMotionQuery_;
    std::optional<bool> pretendedReducedMotion_;
};
