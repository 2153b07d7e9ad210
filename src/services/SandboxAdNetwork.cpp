/*
 * Plays the part of an ad network with a timer and a presenter, reporting each step to one
 * listener. init() stores the placement ids that load() and show() check against. A video started
 * by show() ends through finish(), whether tick() runs out, the close button is released or a
 * caller ends it, so the state is reset in one place before ended is sent.
 */
#include "services/SandboxAdNetwork.h"

#include <utility>

#include "platform/Runtime.h"

SandboxAdNetwork::SandboxAdNetwork(Runtime& runtime) : runtime_(runtime) {}

SandboxAdNetwork::~SandboxAdNetwork() {
    // The timer's callback holds this, so it must not fire after destruction.
    runtime_.cancel(timer_);
}

void SandboxAdNetwork::setPresenter(AdVideoPresenter* presenter) {
    // Falls back to the presenter that draws nothing, so presenter_ is never null and calls need
    // no check.
    presenter_ = presenter ? presenter : &defaultPresenter_;
}

void SandboxAdNetwork::init(std::string_view /*provider*/, std::string_view ids, AdListener listener) {
    listener_ = std::move(listener);
    // "appId,interstitialId,rewardedId": the sandbox needs only the placements.
    const std::size_t first = ids.find(',');
    // For "a,b,c" the commas are at 1 and 3, giving "b" and "c"; further commas stay in the
    // rewarded id. With fewer than two commas both ids are emptied, yet initialised is still sent.
    const std::size_t second = first == std::string_view::npos ? first : ids.find(',', first + 1);
    if (second == std::string_view::npos) {
        interstitialId_.clear();
        rewardedId_.clear();
    } else {
        interstitialId_ = std::string(ids.substr(first + 1, second - first - 1));
        rewardedId_ = std::string(ids.substr(second + 1));
    }
    initialised_ = true;
    send(AdEventType::initialised, {});
}

std::optional<AdPlacement> SandboxAdNetwork::placementOf(std::string_view placementId) const {
    // The empty check matters after such an init(): an empty id would otherwise match the emptied
    // interstitial id.
    if (!initialised_ || placementId.empty()) {
        return std::nullopt;
    }
    if (placementId == interstitialId_) {
        return AdPlacement::interstitial;
    }
    if (placementId == rewardedId_) {
        return AdPlacement::rewarded;
    }
    return std::nullopt;
}

const std::string& SandboxAdNetwork::idOf(AdPlacement placement) const {
    return placement == AdPlacement::interstitial ? interstitialId_ : rewardedId_;
}

void SandboxAdNetwork::load(std::string_view placementId) {
    send(placementOf(placementId) ? AdEventType::loaded : AdEventType::failed, std::string(placementId));
}

void SandboxAdNetwork::show(std::string_view placementId) {
    const auto placement = placementOf(placementId);
    if (!placement || showing_) {
        send(AdEventType::failed, std::string(placementId));
        return;
    }
    showing_ = placement;
    secondsLeft_ = kVideoSeconds;
    // The close callback keeps this number. If the first video has 1, finish() moves the counter
    // to 2 and the next video gets 3, so the first one's callback no longer matches.
    const std::uint64_t serial = ++videoSerial_;
    timer_ = runtime_.performWithDelay(
        1000, [this] { tick(); }, kVideoSeconds);
    presenter_->show(*placement, kVideoSeconds, [this, serial] {
        if (serial == videoSerial_) {
            finish(false);
        }
    });
    send(AdEventType::started, std::string(placementId));
}

void SandboxAdNetwork::tick() {
    // From 5, four ticks show 4, 3, 2 and 1, and the fifth ends the video as watched.
    if (--secondsLeft_ > 0) {
        presenter_->updateCountdown(secondsLeft_);
    } else {
        finish(true);
    }
}

bool SandboxAdNetwork::finish(bool completed) {
    if (!showing_) {
        return false;
    }
    // Emptied before anything is called, so a nested finish() returns false and ended is sent once
    // per video.
    const AdPlacement placement = *std::exchange(showing_, std::nullopt);
    secondsLeft_ = 0;
    ++videoSerial_;
    runtime_.cancel(std::exchange(timer_, 0));
    presenter_->hide();
    // Last, as the listener may ask for the next video at once.
    send(AdEventType::ended, idOf(placement), completed);
    return true;
}

void SandboxAdNetwork::send(AdEventType type, std::string placementId, bool completed) {
    if (listener_) {
        listener_(AdEvent{type, std::move(placementId), completed});
    }
}
