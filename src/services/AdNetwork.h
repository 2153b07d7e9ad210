#pragma once

#include <functional>
#include <string>
#include <string_view>

// What a video-ad network tells the game.
enum class AdEventType {
    initialised,  // the network is ready
    loaded,       // a video of the placement is ready to show
    started,      // a video of the placement is on the screen
    ended,        // the video is gone, watched to the end or closed
    failed,       // a request could not be served (unknown placement, a video already showing)
};

// One event of the network: its type, the placement id it concerns (empty for initialised) and, for
// ended, whether the video was watched to the end.
struct AdEvent {
    AdEventType type = AdEventType::initialised;
    std::string placementId;
    bool completed = false;
};

using AdListener = std::function<void(const AdEvent&)>;

// A video-ad network with an interstitial and a rewarded placement. A mobile build puts the vendor's SDK
// behind this; here the sandbox plays stand-in videos. Events arrive on the game's one thread.
class AdNetwork {
  public:
    virtual ~AdNetwork() = default;
    // Starts the network: provider names the vendor; ids is the app id and the placement ids joined
    // by commas; listener receives every later event.
    virtual void init(std::string_view provider, std::string_view ids, AdListener listener) = 0;
    // Asks for a video of the placement to be made ready. Returns at once.
    virtual void load(std::string_view placementId) = 0;
    // Asks for a video of the placement to be shown. What happens when none is ready is the network's.
    virtual void show(std::string_view placementId) = 0;
};

// The two placements, named for what they are, so nothing outside the network needs their ids.
enum class AdPlacement { interstitial, rewarded };

// The name of a placement in reports and the headless state: "interstitial" or "rewarded".
inline std::string_view placementName(AdPlacement placement) {
    return placement == AdPlacement::interstitial ? "interstitial" : "rewarded";
}

// Draws the sandbox's stand-in video over everything. The default draws nothing (tests, a driver without
// a display); the display layer supplies one that shows the countdown and a close button.
class AdVideoPresenter {
  public:
    virtual ~AdVideoPresenter() = default;
    // The video of placement starts, seconds long; onClose is to be called when its close button is released.
    virtual void show(AdPlacement /*placement*/, int /*seconds*/, std::function<void()> /*onClose*/) {}
    // Whole seconds left, after each second of the video.
    virtual void updateCountdown(int /*secondsLeft*/) {}
    // The video has ended; remove it.
    virtual void hide() {}
};
