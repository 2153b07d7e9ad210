/*
 * Builds event names and hands each event to two services, either of which may be absent:
 * attribution gets a type with parameters, analytics only the finished name. The log methods all
 * end in send, directly or through sendOrder, and send also keeps the name in a bounded list until
 * takeSentEvents empties it. Events lacking a required text are dropped before send, so they reach
 * neither the services nor the list.
 */
#include "services/UtilityAnalytics.h"

#include <utility>

namespace {

std::string join(std::string_view a, std::string_view b) {
    std::string text(a);
    text += b;
    return text;
}

}  // namespace

// The name is moved into the list as the last step, because analytics must read it first. The list
// is filled even when both services are null, and at kKeptEvents it loses its oldest name before
// taking the new one.
void UtilityAnalytics::send(std::string_view type, const EventParameters& parameters, std::string name) {
    if (attribution_) {
        attribution_->logEvent(type, parameters);
    }
    if (analytics_) {
        analytics_->logEvent(name);
    }
    if (sent_.size() == kKeptEvents) {
        sent_.erase(sent_.begin());
    }
    sent_.push_back(std::move(name));
}

void UtilityAnalytics::logOpenStage(std::string_view stage) {
    if (stage.empty()) {
        return;
    }
    send("view", {{"contentType", std::string(stage)}}, join("openStage_", stage));
}

// Levels below 30 keep their own number; from 30 on, integer division groups them by ten: 29 stays
// 29, 37 gives 30 and 127 gives 120.
int UtilityAnalytics::levelBucket(int level) {
    return level < 30 ? level : level / 10 * 10;
}

// Only the name is grouped; attribution gets the exact level. Level 37 is sent as 37 under the
// name levelComplete_30.
void UtilityAnalytics::logLevelUp(int level) {
    send("levelComplete", {{"level", std::int64_t{level}}},
         "levelComplete_" + std::to_string(levelBucket(level)));
}

void UtilityAnalytics::logBonus(std::string_view name) {
    if (name.empty()) {
        return;
    }
    send("achievement", {{"contentType", std::string(name)}}, join("bonus_", name));
}

// Only page is required: with an empty from the event is still sent, its name ending in "_From".
void UtilityAnalytics::logAdPageClick(std::string_view page, std::string_view from) {
    if (page.empty()) {
        return;
    }
    send("view", {{"contentType", std::string(page)}, {"itemAddedFrom", std::string(from)}},
         join("clickAdPage_", page) + join("_From", from));
}

void UtilityAnalytics::logAdPageOpen(std::string_view page) {
    if (page.empty()) {
        return;
    }
    send("view", {{"contentType", std::string(page)}, {"description", std::string("open")}},
         join("openAdPage_", page));
}

void UtilityAnalytics::logAdPageClose(std::string_view page) {
    if (page.empty()) {
        return;
    }
    send("view", {{"contentType", std::string(page)}, {"description", std::string("close")}},
         join("closeAdPage_", page));
}

void UtilityAnalytics::logCrossPromote(std::string_view name) {
    if (name.empty()) {
        return;
    }
    send("clickCrossPromote", {{"contentType", std::string(name)}}, join("clickCrossPromote_", name));
}

// Needs both texts, unlike logAdPageClick. The order text 100 from BuyGems with the prefix
// purchase_ gives purchase_100_FromBuyGems.
void UtilityAnalytics::sendOrder(std::string_view type, std::string_view prefix, const Order& order,
                                 std::string_view from) {
    const std::string orderText = order.text();
    if (orderText.empty() || from.empty()) {
        return;
    }
    send(type, {{"orderId", orderText}, {"itemAddedFrom", std::string(from)}},
         join(prefix, orderText) + join("_From", from));
}

void UtilityAnalytics::logCheckout(const Order& order, std::string_view from) {
    sendOrder("checkoutStart", "checkoutStart_", order, from);
}

// Sends the same type and name as logCheckout, so both count as one kind of event.
void UtilityAnalytics::logBuySelect(const Order& order, std::string_view from) {
    sendOrder("checkoutStart", "checkoutStart_", order, from);
}

void UtilityAnalytics::logPurchase(const Order& order, std::string_view from) {
    sendOrder("purchase", "purchase_", order, from);
}

std::vector<std::string> UtilityAnalytics::takeSentEvents() {
    return std::exchange(sent_, {});
}
