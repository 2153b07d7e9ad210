#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

class TimerGroup;

// What the game's scenes ask of the outside services. The services layer implements these; each base
// class does nothing and is the null object that a context holds until start-up (or a test) sets a
// real one, so callers never check for a missing service.

// What the player does, reported to the install-attribution and the analytics services.
class Analytics {
  public:
    // An order of the shops: a row or an amount as a number, or a product identifier as a text. Numbers
    // are written in plain decimal digits ("4000000000").
    struct Order {
        Order(std::int64_t number) : value(number) {}
        Order(int number) : value(std::int64_t{number}) {}
        Order(std::string_view text) : value(std::string(text)) {}
        Order(const char* text) : value(std::string(text)) {}
        // The order as the text of its "orderId"; empty for a text order that was not given.
        std::string text() const;
        std::variant<std::int64_t, std::string> value;
    };

    virtual ~Analytics() = default;
    // "view" {contentType: stage}; "openStage_" + stage.
    virtual void logOpenStage(std::string_view /*stage*/) {}
    // "levelComplete" {level: level as a number}; "levelComplete_" + levelBucket(level). Always sent.
    virtual void logLevelUp(int /*level*/) {}
    // "achievement" {contentType: name}; "bonus_" + name.
    virtual void logBonus(std::string_view /*name*/) {}
    // "view" {contentType: page, itemAddedFrom: from}; "clickAdPage_" + page + "_From" + from. Needs page.
    virtual void logAdPageClick(std::string_view /*page*/, std::string_view /*from*/) {}
    // "view" {contentType: page, description: "open"}; "openAdPage_" + page.
    virtual void logAdPageOpen(std::string_view /*page*/) {}
    // "view" {contentType: page, description: "close"}; "closeAdPage_" + page.
    virtual void logAdPageClose(std::string_view /*page*/) {}
    // "clickCrossPromote" {contentType: name}; "clickCrossPromote_" + name.
    virtual void logCrossPromote(std::string_view /*name*/) {}
    // "checkoutStart" {orderId, itemAddedFrom: from}; "checkoutStart_" + order + "_From" + from. Needs both.
    virtual void logCheckout(const Order& /*order*/, std::string_view /*from*/) {}
    // The same events as logCheckout: a package row selected in a shop.
    virtual void logBuySelect(const Order& /*order*/, std::string_view /*from*/) {}
    // "purchase" {orderId, itemAddedFrom: from}; "purchase_" + order + "_From" + from. Needs both.
    virtual void logPurchase(const Order& /*order*/, std::string_view /*from*/) {}
};

// The video-ad placements: the interstitial and the rewarded video, each request with its label.
class VideoAds {
  public:
    virtual ~VideoAds() = default;
    // Asks the network to make a video of the interstitial placement ready.
    virtual void loadInterstitialVideo() {}
    // Asks the network to make a video of the rewarded placement ready.
    virtual void loadRewardedVideo() {}
    // Shows the interstitial placement, reported with the caller's placement label.
    virtual void createInterstitial(std::string_view /*label*/) {}
    // Loads and shows the rewarded placement; the reward comes when it has been watched to the end.
    virtual void createRewardedVideo(std::string_view /*label*/) {}
    // Credits a rewarded video's coins through the count-up.
    virtual void addVungleBonus() {}
};

// The review prompt asking a player who has just won big to rate the game.
class ReviewPrompt {
  public:
    virtual ~ReviewPrompt() = default;
    // True when the prompt is due for a win of win coins on a board of lines paylines at level; on
    // true the grant is recorded and saved.
    virtual bool shouldShowReview(std::int64_t /*win*/, int /*lines*/, int /*level*/) { return false; }
    // Shows the prompt, first pausing every timer of waiting (the board's pending next spin), when given.
    virtual void generateReviewPopup(TimerGroup* /*waiting*/ = nullptr) {}
};
