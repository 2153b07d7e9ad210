#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "services/AdNetwork.h"

class Runtime;

// The local ad network, like the test mode of a real one: every show of a known placement plays a
// stand-in video of kVideoSeconds, drawn by the presenter, counted down on the runtime's timers. When
// it ends by itself it was watched to the end; its close button (or finish(false)) ends it unwatched.
// Either way the listener gets ended with the placement id and the flag. One video shows at a time.
class SandboxAdNetwork : public AdNetwork {
  public:
    static constexpr int kVideoSeconds = 5;

    explicit SandboxAdNetwork(Runtime& runtime);
    ~SandboxAdNetwork() override;
    SandboxAdNetwork(const SandboxAdNetwork&) = delete;
    SandboxAdNetwork& operator=(const SandboxAdNetwork&) = delete;

    // Where videos are drawn; null (the default) draws nothing. Not owned; must outlive its use.
    void setPresenter(AdVideoPresenter* presenter);

    // Keeps the placement ids of "appId,interstitialId,rewardedId" and sends initialised.
    void init(std::string_view provider, std::string_view ids, AdListener listener) override;
    // Sends loaded for a known placement (test videos are always ready), failed otherwise.
    void load(std::string_view placementId) override;
    // Starts a video of a known placement and sends started; failed before init, for an unknown
    // placement or while another video shows.
    void show(std::string_view placementId) override;

    // The placement of the video on the screen, if any.
    std::optional<AdPlacement> showing() const { return showing_; }
    // Whole seconds left of the showing video; 0 when none shows.
    int secondsLeft() const { return showing_ ? secondsLeft_ : 0; }
    // Ends the showing video now, watched to the end or not, as if it had run out or been closed (the
    // headless "ad complete" and "ad close"). False when no video shows.
    bool finish(bool completed);

  private:
    std::optional<AdPlacement> placementOf(std::string_view placementId) const;
    const std::string& idOf(AdPlacement placement) const;
    void tick();
    void send(AdEventType type, std::string placementId, bool completed = false);

    Runtime& runtime_;
    AdVideoPresenter defaultPresenter_;
    AdVideoPresenter* presenter_ = &defaultPresenter_;
    AdListener listener_;
    bool initialised_ = false;
    std::string interstitialId_;
    std::string rewardedId_;
    std::optional<AdPlacement> showing_;
    int secondsLeft_ = 0;
    std::uint64_t videoSerial_ = 0;  // tells a stale close button from the current video's
    std::uint64_t timer_ = 0;
};
