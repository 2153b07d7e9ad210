#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameServices.h"
#include "services/AdNetwork.h"

struct AppSettings;
struct GameContext;
class UtilityAnalytics;

// One request made of the ad network, as the headless state's "ads" lists it: kind "load" or "show",
// the placement by name ("interstitial", "rewarded", never its id) and the caller's placement label
// (empty for the loads the game makes by itself).
struct AdRequest {
    std::string kind;
    std::string placement;
    std::string label;

    friend bool operator==(const AdRequest&, const AdRequest&) = default;
};

// The game's only link to the video-ad network: loads and shows the interstitial and the rewarded
// placement, reports each request with its placement label, and pays the reward when a rewarded video
// has been watched to the end. In the development simulator (Device::isSimulator) nothing reaches the
// network and nothing is reported; the callers pay the reward with addVungleBonus themselves there.
class UtilityAds final : public VideoAds {
  public:
    static constexpr const char* kProvider = "vungle";

    // network and analytics may be null (nothing is then requested or reported); context, settings and
    // the others must outlive this.
    UtilityAds(GameContext& context, const AppSettings& settings, AdNetwork* network,
               UtilityAnalytics* analytics);

    // Asks the network to make a video of the interstitial placement ready.
    void loadInterstitialVideo() override;
    // Asks the network to make a video of the rewarded placement ready.
    void loadRewardedVideo() override;
    // Asks the network to show the interstitial placement; reports clickAdPage_VungleInterstitialVideo_From +
    // label.
    void createInterstitial(std::string_view label) override;
    // Loads and at once shows the rewarded placement, not waiting for the load; reports
    // clickAdPage_VungleRewardedVideo_From + label. The reward comes with the ended event.
    void createRewardedVideo(std::string_view label) override;
    // Credits vungleMenupageBonusAmount (3000) coins through the count-up: ten saved steps over 450 ms.
    void addVungleBonus() override;
    // The network's event handler: when a rewarded video has ended, loads the next one and, only if it
    // was watched to the end, pays addVungleBonus. Every other event is ignored.
    void vungleAdListener(const AdEvent& event);

    // The ids handed to the network at start-up: app id, interstitial and rewarded placement, by commas.
    static std::string networkIds(const AppSettings& settings);

    // The requests made since the last call, oldest first (the headless state's "ads"). Only the last
    // kKeptRequests are kept.
    std::vector<AdRequest> takeRequests();
    static constexpr std::size_t kKeptRequests = 1000;

  private:
    bool inSimulator() const;
    const std::string& idOf(AdPlacement placement) const;
    void request(std::string_view kind, AdPlacement placement, std::string_view label);

    GameContext& context_;
    const AppSettings& settings_;
    AdNetwork* network_;
    UtilityAnalytics* analytics_;
    std::vector<AdRequest> requests_;
};
