/*
 * Turns the game's calls for video ads into network requests, keeping a bounded list of them, and
 * turns the end of a rewarded video into a coin bonus. The load and create methods do nothing in
 * the simulator and otherwise go through request; the create methods then report a click to
 * analytics. The reward comes the other way: vungleAdListener receives the network's event, asks
 * for the next video and then pays if the last one was completed.
 */
#include "services/UtilityAds.h"

#include <utility>

#include "app/GameContext.h"
#include "platform/Device.h"
#include "app/AppSettings.h"
#include "services/UtilityAnalytics.h"
#include "ui/UtilitySpin.h"

UtilityAds::UtilityAds(GameContext& context, const AppSettings& settings, AdNetwork* network,
                       UtilityAnalytics* analytics)
    : context_(context), settings_(settings), network_(network), analytics_(analytics) {}

bool UtilityAds::inSimulator() const {
    return context_.device->isSimulator();
}

const std::string& UtilityAds::idOf(AdPlacement placement) const {
    return placement == AdPlacement::interstitial ? settings_.vunglePlacementInterstitial
                                                  : settings_.vunglePlacementRewarded;
}

// Records before looking at the network, so a request is listed even when there is none. A kind
// other than "load" goes out as a show.
void UtilityAds::request(std::string_view kind, AdPlacement placement, std::string_view label) {
    // With 1000 entries held, the oldest goes before the new one is added, so the list stays
    // bounded when nobody takes it.
    if (requests_.size() == kKeptRequests) {
        requests_.erase(requests_.begin());
    }
    requests_.push_back({std::string(kind), std::string(placementName(placement)), std::string(label)});
    if (!network_) {
        return;
    }
    if (kind == "load") {
        network_->load(idOf(placement));
    } else {
        network_->show(idOf(placement));
    }
}

void UtilityAds::loadInterstitialVideo() {
    if (!inSimulator()) {
        request("load", AdPlacement::interstitial, {});
    }
}

void UtilityAds::loadRewardedVideo() {
    if (!inSimulator()) {
        request("load", AdPlacement::rewarded, {});
    }
}

void UtilityAds::createInterstitial(std::string_view label) {
    if (inSimulator()) {
        return;
    }
    request("show", AdPlacement::interstitial, label);
    if (analytics_) {
        analytics_->logAdPageClick("VungleInterstitialVideo", label);
    }
}

void UtilityAds::createRewardedVideo(std::string_view label) {
    if (inSimulator()) {
        return;
    }
    request("load", AdPlacement::rewarded, label);
    request("show", AdPlacement::rewarded, label);
    if (analytics_) {
        analytics_->logAdPageClick("VungleRewardedVideo", label);
    }
}

void UtilityAds::addVungleBonus() {
    UtilitySpin::updateScore(context_, GlobalVariable::vungleMenupageBonusAmount);
}

void UtilityAds::vungleAdListener(const AdEvent& event) {
    // The empty test keeps an event without a placement from matching a rewarded id that is not
    // set.
    if (event.type != AdEventType::ended || event.placementId.empty() ||
        event.placementId != settings_.vunglePlacementRewarded) {
        return;
    }
    // Comes before the completion test, so a video closed early is replaced too.
    loadRewardedVideo();
    if (event.completed) {
        addVungleBonus();
    }
}

std::string UtilityAds::networkIds(const AppSettings& settings) {
    return settings.vungleAppID + "," + settings.vunglePlacementInterstitial + "," +
           settings.vunglePlacementRewarded;
}

std::vector<AdRequest> UtilityAds::takeRequests() {
    return std::exchange(requests_, {});
}
