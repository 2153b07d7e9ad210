#include "core/GameSettings.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {
constexpr std::int64_t kNow = 1'800'000'000;
}

TEST(GameSettings, NewRecordHoldsTheDefaults) {
    const json saved = GameSettings::createDefault(kNow).toJson();
    EXPECT_EQ(saved["totalAmount"], 300000);
    EXPECT_EQ(saved["totalGem"], 10);
    EXPECT_EQ(saved["totalScore"], 1.0);
    EXPECT_EQ(saved["soundOn"], true);
    EXPECT_EQ(saved["startTime"], kNow - 3600);
    EXPECT_EQ(saved["menuBonusStartTime"], kNow - 3600);
    EXPECT_EQ(saved["showReview"], true);
    EXPECT_EQ(saved["showBuyAd"], true);
    EXPECT_EQ(saved["buyAdFrequency"], 10);
    EXPECT_EQ(saved["lineMultiplier"], 100);
    EXPECT_EQ(saved["totalBoostTimes"], 0);
    EXPECT_EQ(saved["newGameBonus"], true);
    EXPECT_EQ(saved["firstStartTime"], kNow);
    EXPECT_EQ(saved["lastReviewSpinNumber"], 0);
    EXPECT_EQ(saved["freeCoinsAdNextShowTime"], kNow);
    EXPECT_EQ(saved["canyonBigWinFrequency"], 5);
    EXPECT_EQ(saved["deerBigWinFrequency"], 4);
    EXPECT_EQ(saved["jungleBigWinFrequency"], 5);
    EXPECT_EQ(saved["totalSpinTimes"],
              (json{{"SceneBoardCanyon", 0}, {"SceneBoardDeer", 0}, {"SceneBoardJungle", 0}, {"Total", 0}}));
    EXPECT_EQ(saved["unlockStage"],
              (json{{"SceneBoardCanyon", false}, {"SceneBoardDeer", false}, {"SceneBoardJungle", false}}));
    EXPECT_EQ(saved.size(), 20u);
}

TEST(GameSettings, FullRecordRoundTripsUnchanged) {
    GameSettings record = GameSettings::createDefault(kNow - 5000);
    record.totalAmount = 4'000'000'123;  // beyond 32 bits
    record.totalScore = 1234.5678;
    record.lineMultiplier = 5000000;
    record.totalSpinTimes.SceneBoardDeer = 17;
    record.totalSpinTimes.Total = 17;
    record.unlockStage.SceneBoardJungle = true;
    record.storeTransactions = {{"sandbox-1-1", "com.Kestrelplay.slots.coins19.99"}, {"gpa.12", "x"}};
    std::vector<std::string> repaired;
    const GameSettings read = GameSettings::fromJson(record.toJson(), kNow, &repaired);
    EXPECT_TRUE(repaired.empty());
    EXPECT_EQ(read, record);
    EXPECT_EQ(read.toJson(), record.toJson());
}

TEST(GameSettings, WrongOrMissingKeysTakeTheirDefaults) {
    struct Case {
        const char* key;
        json value;
    };
    const std::vector<Case> cases = {
        {"totalAmount", "lots"},        {"totalAmount", -5},          {"totalGem", json::array()},
        {"totalScore", "1"},            {"soundOn", 1},               {"lineMultiplier", 150},
        {"lineMultiplier", -100},       {"lineMultiplier", 100.5},    {"canyonBigWinFrequency", 0},
        {"totalSpinTimes", "none"},     {"unlockStage", 3},           {"startTime", nullptr},
        {"storeTransactions", "t1"},    {"storeTransactions", json::array({"t1"})},
        {"storeTransactions", json::array({{{"id", 7}, {"product", "p"}}})},
    };
    const GameSettings defaults = GameSettings::createDefault(kNow);
    for (const auto& c : cases) {
        json stored = GameSettings::createDefault(kNow).toJson();
        stored[c.key] = c.value;
        std::vector<std::string> repaired;
        const GameSettings read = GameSettings::fromJson(stored, kNow, &repaired);
        EXPECT_EQ(read.toJson(), defaults.toJson()) << c.key << " = " << c.value.dump();
        ASSERT_FALSE(repaired.empty()) << c.key;
        EXPECT_EQ(repaired.front().rfind(c.key, 0), 0u) << repaired.front();
    }
}

TEST(GameSettings, WholeNumbersWrittenAsRealsAreAccepted) {
    json stored = GameSettings::createDefault(kNow).toJson();
    stored["totalAmount"] = 250000.0;
    stored["lineMultiplier"] = 2000.0;
    const GameSettings read = GameSettings::fromJson(stored, kNow);
    EXPECT_EQ(read.totalAmount, 250000);
    EXPECT_EQ(read.lineMultiplier, 2000);
}

TEST(GameSettings, KeysOfANewerVersionAreKept) {
    json stored = GameSettings::createDefault(kNow).toJson();
    stored["vipTier"] = {{"level", 3}};
    const json saved = GameSettings::fromJson(stored, kNow).toJson();
    EXPECT_EQ(saved["vipTier"], (json{{"level", 3}}));
    EXPECT_EQ(saved, stored);
}

TEST(GameSettings, ARecordWithoutHandledTransactionsNeedsNoRepair) {
    std::vector<std::string> repaired;
    const GameSettings read =
        GameSettings::fromJson(GameSettings::createDefault(kNow).toJson(), kNow, &repaired);
    EXPECT_TRUE(repaired.empty()) << repaired.front();
    EXPECT_TRUE(read.storeTransactions.empty());
}
