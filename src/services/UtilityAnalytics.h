#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameServices.h"
#include "services/AnalyticsServices.h"

// What the player does, reported to the install-attribution and the analytics services. Each operation
// sends one standard event to the first and one named event to the second, or nothing at all when a
// required text is empty. A missing service (null) is skipped; nothing is ever waited for.
class UtilityAnalytics final : public Analytics {
  public:
    UtilityAnalytics(AttributionService* attribution, AnalyticsService* analytics)
        : attribution_(attribution), analytics_(analytics) {}

    // "view" {contentType: stage}; "openStage_" + stage.
    void logOpenStage(std::string_view stage) override;
    // "levelComplete" {level: level as a number}; "levelComplete_" + levelBucket(level). Always sent.
    void logLevelUp(int level) override;
    // "achievement" {contentType: name}; "bonus_" + name.
    void logBonus(std::string_view name) override;
    // "view" {contentType: page, itemAddedFrom: from}; "clickAdPage_" + page + "_From" + from. Needs page.
    void logAdPageClick(std::string_view page, std::string_view from) override;
    // "view" {contentType: page, description: "open"}; "openAdPage_" + page.
    void logAdPageOpen(std::string_view page) override;
    // "view" {contentType: page, description: "close"}; "closeAdPage_" + page.
    void logAdPageClose(std::string_view page) override;
    // "clickCrossPromote" {contentType: name}; "clickCrossPromote_" + name.
    void logCrossPromote(std::string_view name) override;
    // "checkoutStart" {orderId, itemAddedFrom: from}; "checkoutStart_" + order + "_From" + from. Needs both.
    void logCheckout(const Order& order, std::string_view from) override;
    // The same events as logCheckout: a package row selected in a shop.
    void logBuySelect(const Order& order, std::string_view from) override;
    // "purchase" {orderId, itemAddedFrom: from}; "purchase_" + order + "_From" + from. Needs both.
    void logPurchase(const Order& order, std::string_view from) override;

    // The level as the analytics name carries it: the level below 30, else its tens (37 -> 30).
    static int levelBucket(int level);

    // The analytics event names sent since the last call, oldest first (the headless state's "analytics").
    // Only the last kKeptEvents are kept, so a long windowed run that never asks does not grow.
    std::vector<std::string> takeSentEvents();
    static constexpr std::size_t kKeptEvents = 1000;

  private:
    void send(std::string_view type, const EventParameters& parameters, std::string name);
    void sendOrder(std::string_view type, std::string_view prefix, const Order& order, std::string_view from);

    AttributionService* attribution_;
    AnalyticsService* analytics_;
    std::vector<std::string> sent_;
};
