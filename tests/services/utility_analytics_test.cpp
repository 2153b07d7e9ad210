/*
 * Checks the events that UtilityAnalytics sends for each logging call. A call goes to two
 * services: attribution gets a type with parameters, analytics gets a single built name, and the
 * same name is kept until takeSentEvents collects it. A table of calls with their expected results
 * drives the main test. The others cover the number type of the level, missing services and the
 * limit on names that nobody collects.
 */
#include <gtest/gtest.h>

#include "support/Fakes.h"
#include "services/UtilityAnalytics.h"

namespace {

using Call = std::function<void(UtilityAnalytics&)>;

// One row of the table: a call and what it must produce. The label is printed when a check fails,
// as the loop would otherwise not show which row it was.
struct Case {
    const char* what;
    Call call;
    std::string type;  // empty: nothing may be sent
    // Compared as a whole, so a missing, extra or reordered parameter fails the row.
    EventParameters parameters;
    // Expected twice: at the analytics service and in the list of sent events.
    std::string name;
};

// Builds parameters whose values are texts, in the order given. The explicit std::string makes the
// value hold a text, so a number sent in its place does not compare equal.
EventParameters text(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    EventParameters parameters;
    for (const auto& [key, value] : pairs) {
        parameters.push_back({key, std::string(value)});
    }
    return parameters;
}

// The level is the parameter sent as a number; order ids, even numeric ones such as "4", are sent
// as texts.
EventParameters level(std::int64_t value) {
    return {{"level", value}};
}

// The table is built at the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<Case>& cases() {
    // Level names are exact up to 29 and rounded down to the ten from 30 on: 37 gives
    // levelComplete_30 and 123 gives levelComplete_120, while the parameter keeps 37 and 123.
    // logPurchase takes a number or a text as its order. The std::int64_t in the number rows fixes
    // the type, and 4000000000 would not fit in 32 bits. In the last rows one required text is
    // empty, and one is enough to stop the whole event.
    static const std::vector<Case> table = {
        {"open stage", [](auto& a) { a.logOpenStage("SceneBoardJungle"); }, "view",
         text({{"contentType", "SceneBoardJungle"}}), "openStage_SceneBoardJungle"},
        {"open stage with gems", [](auto& a) { a.logOpenStage("SceneBoardJungleUseGem"); }, "view",
         text({{"contentType", "SceneBoardJungleUseGem"}}), "openStage_SceneBoardJungleUseGem"},
        {"level 7", [](auto& a) { a.logLevelUp(7); }, "levelComplete", level(7), "levelComplete_7"},
        {"level 29", [](auto& a) { a.logLevelUp(29); }, "levelComplete", level(29), "levelComplete_29"},
        {"level 30", [](auto& a) { a.logLevelUp(30); }, "levelComplete", level(30), "levelComplete_30"},
        {"level 37", [](auto& a) { a.logLevelUp(37); }, "levelComplete", level(37), "levelComplete_30"},
        {"level 39", [](auto& a) { a.logLevelUp(39); }, "levelComplete", level(39), "levelComplete_30"},
        {"level 40", [](auto& a) { a.logLevelUp(40); }, "levelComplete", level(40), "levelComplete_40"},
        {"level 123", [](auto& a) { a.logLevelUp(123); }, "levelComplete", level(123), "levelComplete_120"},
        {"bonus", [](auto& a) { a.logBonus("MenuFreeCoinsUseGem"); }, "achievement",
         text({{"contentType", "MenuFreeCoinsUseGem"}}), "bonus_MenuFreeCoinsUseGem"},
        {"ad page click", [](auto& a) { a.logAdPageClick("VungleRewardedVideo", "MenuFreeCoins"); }, "view",
         text({{"contentType", "VungleRewardedVideo"}, {"itemAddedFrom", "MenuFreeCoins"}}),
         "clickAdPage_VungleRewardedVideo_FromMenuFreeCoins"},
        {"review answer", [](auto& a) { a.logAdPageClick("Review", "RemindLater"); }, "view",
         text({{"contentType", "Review"}, {"itemAddedFrom", "RemindLater"}}),
         "clickAdPage_Review_FromRemindLater"},
        {"ad page open", [](auto& a) { a.logAdPageOpen("MenuBuyAdStar"); }, "view",
         text({{"contentType", "MenuBuyAdStar"}, {"description", "open"}}), "openAdPage_MenuBuyAdStar"},
        {"ad page close", [](auto& a) { a.logAdPageClose("BuyGems"); }, "view",
         text({{"contentType", "BuyGems"}, {"description", "close"}}), "closeAdPage_BuyGems"},
        {"cross promote", [](auto& a) { a.logCrossPromote("Game9"); }, "clickCrossPromote",
         text({{"contentType", "Game9"}}), "clickCrossPromote_Game9"},
        {"row selected", [](auto& a) { a.logBuySelect(4, "BuyCoins"); }, "checkoutStart",
         text({{"orderId", "4"}, {"itemAddedFrom", "BuyCoins"}}), "checkoutStart_4_FromBuyCoins"},
        {"checkout of a product", [](auto& a) { a.logCheckout("com.example.coins4", "BuyCoins"); },
         "checkoutStart", text({{"orderId", "com.example.coins4"}, {"itemAddedFrom", "BuyCoins"}}),
         "checkoutStart_com.example.coins4_FromBuyCoins"},
        {"purchase", [](auto& a) { a.logPurchase(std::int64_t{12500000}, "BuyCoins"); }, "purchase",
         text({{"orderId", "12500000"}, {"itemAddedFrom", "BuyCoins"}}), "purchase_12500000_FromBuyCoins"},
        {"largest purchase, no separators",
         [](auto& a) { a.logPurchase(std::int64_t{4'000'000'000}, "BuyCoins"); }, "purchase",
         text({{"orderId", "4000000000"}, {"itemAddedFrom", "BuyCoins"}}),
         "purchase_4000000000_FromBuyCoins"},
        // Without their required text nothing is sent to either service.
        {"stage missing", [](auto& a) { a.logOpenStage(""); }, "", {}, ""},
        {"bonus missing", [](auto& a) { a.logBonus(""); }, "", {}, ""},
        {"page missing", [](auto& a) { a.logAdPageClick("", "MenuFreeCoins"); }, "", {}, ""},
        {"open page missing", [](auto& a) { a.logAdPageOpen(""); }, "", {}, ""},
        {"close page missing", [](auto& a) { a.logAdPageClose(""); }, "", {}, ""},
        {"promote missing", [](auto& a) { a.logCrossPromote(""); }, "", {}, ""},
        {"checkout order missing", [](auto& a) { a.logCheckout("", "BuyGems"); }, "", {}, ""},
        {"checkout from missing", [](auto& a) { a.logCheckout("com.example.gems1", ""); }, "", {}, ""},
        {"select from missing", [](auto& a) { a.logBuySelect(3, ""); }, "", {}, ""},
        {"purchase from missing", [](auto& a) { a.logPurchase(std::int64_t{750}, ""); }, "", {}, ""},
        {"purchase order missing", [](auto& a) { a.logPurchase("", "BuyGems"); }, "", {}, ""},
    };
    return table;
}

}  // namespace

TEST(UtilityAnalytics, EveryOperationSendsItsExactEventsOrNothing) {
    for (const Case& c : cases()) {
        // New recorders and a new utility for each row, so no event of an earlier row can be
        // counted in a later one.
        RecordingAttribution attribution;
        RecordingAnalytics analytics;
        UtilityAnalytics utility(&attribution, &analytics);
        c.call(utility);
        // Collected before the branch, because rows that send nothing must also leave this list
        // empty.
        const std::vector<std::string> sent = utility.takeSentEvents();
        // An empty expected type marks a row where neither service may receive anything.
        if (c.type.empty()) {
            EXPECT_TRUE(attribution.events.empty()) << c.what;
            EXPECT_TRUE(analytics.names.empty()) << c.what;
            EXPECT_TRUE(sent.empty()) << c.what;
            continue;
        }
        // Must stop the test on failure, since the next checks read element 0. That leaves the
        // whole function, so the remaining rows are not run.
        ASSERT_EQ(attribution.events.size(), 1u) << c.what;
        EXPECT_EQ(attribution.events[0].type, c.type) << c.what;
        EXPECT_EQ(attribution.events[0].parameters, c.parameters) << c.what;
        EXPECT_EQ(analytics.names, std::vector<std::string>{c.name}) << c.what;
        EXPECT_EQ(sent, std::vector<std::string>{c.name}) << c.what;
    }
}

TEST(UtilityAnalytics, LevelCarriesTheExactLevelAsANumber) {
    RecordingAttribution attribution;
    UtilityAnalytics utility(&attribution, nullptr);
    utility.logLevelUp(39);
    ASSERT_EQ(attribution.events.size(), 1u);
    // get_if gives null when the value holds another type, so the pointer is tested before it is
    // read. Level 39 is used because its event name is rounded to 30: the exact value is found
    // only in the parameter.
    const auto* number = std::get_if<std::int64_t>(&attribution.events[0].parameters[0].value);
    ASSERT_NE(number, nullptr) << "a number, not a text";
    EXPECT_EQ(*number, 39);
}

TEST(UtilityAnalytics, SentNamesAreTakenOnceInOrderAndWithoutServices) {
    UtilityAnalytics utility(nullptr, nullptr);  // a missing service changes nothing
    utility.logAdPageOpen("Review");
    utility.logAdPageClick("Review", "NoThanks");
    // Names are kept in the order of the calls, also when there is no service to send them to.
    EXPECT_EQ(utility.takeSentEvents(),
              (std::vector<std::string>{"openAdPage_Review", "clickAdPage_Review_FromNoThanks"}));
    // The first take emptied the list, so no event is handed out twice.
    EXPECT_TRUE(utility.takeSentEvents().empty());
}

TEST(UtilityAnalytics, UnreadNamesAreBoundedKeepingTheNewest) {
    UtilityAnalytics utility(nullptr, nullptr);
    // Sends five names more than are kept, numbered from 0. Game0 to Game4 are dropped, which
    // leaves Game5 as the oldest and the limit plus 4 as the newest.
    for (std::size_t k = 0; k < UtilityAnalytics::kKeptEvents + 5; ++k) {
        // A number in each name makes it visible which end of the list was cut.
        utility.logCrossPromote("Game" + std::to_string(k));
    }
    const auto sent = utility.takeSentEvents();
    ASSERT_EQ(sent.size(), UtilityAnalytics::kKeptEvents);
    EXPECT_EQ(sent.front(), "clickCrossPromote_Game5");
    EXPECT_EQ(sent.back(), "clickCrossPromote_Game" + std::to_string(UtilityAnalytics::kKeptEvents + 4));
}
