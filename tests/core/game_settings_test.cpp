/*
 * Covers the saved form of the player's settings: the defaults of a new record, the round trip
 * through toJson and fromJson, and what loading does with damaged, oversized or unknown data. Most
 * tests start from a default record turned to JSON, overwrite one key, load it again and compare
 * both the resulting record and the list of repaired names. That pairing matters, because a value
 * replaced without being named, or a neighbour changed along with it, is as much a failure as a
 * wrong value. Time is passed in as a fixed number, which keeps clock limits exact.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/GameSettings.h"
#include "core/LimitedJson.h"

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
    // Both bonus clocks start 3600 behind now, the same span that limits how far ahead a loaded
    // clock may be.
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
    // The checks above name exactly 20 keys, so a default record that also wrote an optional one,
    // such as storeTransactions or unsettledSpin, fails here.
    EXPECT_EQ(saved.size(), 20u);
}

TEST(GameSettings, FullRecordRoundTripsUnchanged) {
    // Created 5000 earlier than the time used for loading, so a clock rebuilt from now instead of
    // read from the record would break the equality.
    GameSettings record = GameSettings::createDefault(kNow - 5000);
    record.totalAmount = 4'000'000'123;  // beyond 32 bits
    record.totalScore = 1234.5678;
    record.lineMultiplier = 5000000;
    (*record.totalSpinTimes.forBoard("SceneBoardDeer")) = 17;
    // Total is a stored member of its own, set here by hand to agree with the one board that has
    // spins.
    record.totalSpinTimes.Total = 17;
    (*record.unlockStage.forBoard("SceneBoardJungle")) = true;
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
    // Each value has the wrong type or breaks a rule for its key. Range alone does not settle
    // lineMultiplier: 150 is refused although 100 and 2000 are both accepted. A 1 does not count
    // as true for soundOn.
    const std::vector<Case> cases = {
        {"totalAmount", "lots"},
        {"totalAmount", -5},
        {"totalGem", json::array()},
        {"totalScore", "1"},
        {"soundOn", 1},
        {"lineMultiplier", 150},
        {"lineMultiplier", -100},
        {"lineMultiplier", 100.5},
        {"canyonBigWinFrequency", 0},
        {"totalSpinTimes", "none"},
        {"unlockStage", 3},
        {"startTime", nullptr},
        {"storeTransactions", "t1"},
        {"storeTransactions", json::array({"t1"})},
        {"storeTransactions", json::array({{{"id", 7}, {"product", "p"}}})},
    };
    const GameSettings defaults = GameSettings::createDefault(kNow);
    for (const auto& c : cases) {
        json stored = GameSettings::createDefault(kNow).toJson();
        stored[c.key] = c.value;
        std::vector<std::string> repaired;
        const GameSettings read = GameSettings::fromJson(stored, kNow, &repaired);
        EXPECT_EQ(read.toJson(), defaults.toJson()) << c.key << " = " << c.value.dump();
        // Must be an ASSERT, since front() on an empty list is undefined.
        ASSERT_FALSE(repaired.empty()) << c.key;
        // rfind from position 0 is a prefix test, so a longer name that adds a member after the
        // key also passes.
        EXPECT_EQ(repaired.front().rfind(c.key, 0), 0u) << repaired.front();
    }
}

TEST(GameSettings, WholeNumbersWrittenAsRealsAreAccepted) {
    json stored = GameSettings::createDefault(kNow).toJson();
    // The literal is stored as a JSON real. It loads because it has no fraction, unlike the 100.5
    // refused above.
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
    // Comparing the whole record shows that the unknown key came back and that nothing else was
    // added or lost.
    EXPECT_EQ(saved, stored);
}

TEST(GameSettings, ARecordWithoutHandledTransactionsNeedsNoRepair) {
    std::vector<std::string> repaired;
    const GameSettings read =
        GameSettings::fromJson(GameSettings::createDefault(kNow).toJson(), kNow, &repaired);
    // The message is only built on failure, when the list has an entry for front() to return.
    EXPECT_TRUE(repaired.empty()) << repaired.front();
    EXPECT_TRUE(read.storeTransactions.empty());
}

TEST(GameSettings, EachNumberOutOfItsRangeIsRepairedAloneAndNeverWraps) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const GameSettings defaults = GameSettings::createDefault(kNow);
    struct Case {
        const char* key;   // a top-level key, or "totalSpinTimes.X"
        std::string text;  // the value as written in the file
        json expected;     // the value read
    };
    // 18446744073709551615 is the largest unsigned 64-bit number and would turn into -1 if
    // squeezed into a signed one. Too large and too small are treated differently: a huge
    // totalAmount is capped, while a negative one returns to the default 300000. Likewise a clock
    // at kNow + 3601 becomes kNow, but one at -1 becomes the default kNow - 3600.
    const std::vector<Case> cases = {
        // Balances saturate at the largest 64-bit value, from any number past it.
        {"totalAmount", "18446744073709551615", kMax},
        {"totalAmount", "1e400", kMax},
        {"totalGem", "1e30", kMax},
        {"totalAmount", "-1e400", defaults.totalAmount},
        {"totalGem", "-9223372036854775808", defaults.totalGem},
        // Bonus clocks at most one interval ahead of now; past it, or wrapped round, they read now.
        {"startTime", "18446744073709551615", kNow},
        {"startTime", std::to_string(kNow + 10LL * 365 * 86400), kNow},
        {"menuBonusStartTime", std::to_string(kNow + 3601), kNow},
        {"firstStartTime", "1e400", kNow},
        {"startTime", "-9223372036854775808", defaults.startTime},
        {"menuBonusStartTime", "-1", defaults.menuBonusStartTime},
        // Counters and frequencies stay within what the rules can add to.
        {"totalSpinTimes.Total", "9223372036854775807", 1'000'000'000'000'000},
        {"totalSpinTimes.SceneBoardDeer", "18446744073709551615", 1'000'000'000'000'000},
        {"totalBoostTimes", "1e19", 1'000'000'000'000'000},
        {"canyonBigWinFrequency", "1000", 40},
        {"deerBigWinFrequency", "9223372036854775807", 60},
        {"jungleBigWinFrequency", "-5", defaults.bigWinFrequency[2]},
        // The score stays where its level fits an int.
        {"totalScore", "1e300", 1e11},
        {"totalScore", "1e400", 1e11},
        {"totalScore", "-3", defaults.totalScore},
        {"lineMultiplier", "1e400", defaults.lineMultiplier},
    };
    for (const Case& c : cases) {
        json stored = GameSettings::createDefault(kNow).toJson();
        const std::string key = c.key;
        // For "totalSpinTimes.Total" the dot is at 14, giving the outer key "totalSpinTimes" and
        // the member "Total".
        const auto dot = key.find('.');
        json& slot = dot == std::string::npos ? stored[key] : stored[key.substr(0, dot)][key.substr(dot + 1)];
        // The number goes in as text because a json value could not hold 1e400: it is beyond a
        // double. The marker is dumped with its quotes, six characters in all, and those are what
        // gets replaced.
        slot = "HERE";
        std::string text = stored.dump();
        text.replace(text.find("\"HERE\""), 6, c.text);
        // An overflowing number has to survive parsing, or fromJson would have nothing to repair.
        const json parsed = parseLimitedJson(text, kJsonFileLimits.maxDepth);
        ASSERT_FALSE(parsed.is_discarded()) << text;

        std::vector<std::string> repaired;
        const json read = GameSettings::fromJson(parsed, kNow, &repaired).toJson();
        const json& value =
            dot == std::string::npos ? read[key] : read[key.substr(0, dot)][key.substr(dot + 1)];
        EXPECT_EQ(value, c.expected) << c.key << " = " << c.text;
        EXPECT_EQ(repaired, std::vector<std::string>{c.key}) << c.key << " = " << c.text;
        // Every other key is as it was.
        json others = read;
        // Setting the tested slot to 0 in both copies leaves the rest to be compared as a whole.
        json expectedOthers = defaults.toJson();
        (dot == std::string::npos ? others[key] : others[key.substr(0, dot)][key.substr(dot + 1)]) = 0;
        (dot == std::string::npos ? expectedOthers[key]
                                  : expectedOthers[key.substr(0, dot)][key.substr(dot + 1)]) = 0;
        EXPECT_EQ(others, expectedOthers) << c.key;
    }
}

TEST(GameSettings, ABonusClockAFewMinutesAheadIsKept) {
    json stored = GameSettings::createDefault(kNow).toJson();
    // Both offsets are under the 3600 limit, so they load unchanged and unnamed; 3601 is the first
    // to be repaired.
    stored["startTime"] = kNow + 1800;
    stored["menuBonusStartTime"] = kNow + 600;
    std::vector<std::string> repaired;
    const GameSettings read = GameSettings::fromJson(stored, kNow, &repaired);
    EXPECT_EQ(read.startTime, kNow + 1800);
    EXPECT_EQ(read.menuBonusStartTime, kNow + 600);
    EXPECT_TRUE(repaired.empty());
}

TEST(GameSettings, AnUnknownKeyNestedTooDeeplyIsDroppedNotCopied) {
    // Copying or saving this value would recurse a hundred thousand times.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    json stored = GameSettings::createDefault(kNow).toJson();
    stored["fromTheFuture"] = json::parse(deep);
    // A shallow unknown key beside the deep one shows that depth, not being unknown, is what gets
    // a value dropped.
    stored["vipTier"] = {{"level", 3}};
    std::vector<std::string> repaired;
    const json saved = GameSettings::fromJson(stored, kNow, &repaired).toJson();
    EXPECT_FALSE(saved.contains("fromTheFuture"));
    EXPECT_EQ(saved["vipTier"], (json{{"level", 3}}));
    EXPECT_EQ(repaired, std::vector<std::string>{"fromTheFuture"});
}

TEST(GameSettings, AnUnsettledSpinIsKeptOnlyWhileSomethingIsOwedAndRepairedMemberByMember) {
    // A record that owes nothing has no such key, and reading one without it repairs nothing.
    EXPECT_FALSE(GameSettings::createDefault(kNow).toJson().contains("unsettledSpin"));

    struct Case {
        json value;
        std::optional<UnsettledSpin> read;
        std::vector<std::string> repaired;
    };
    // Damage to one member leaves the debt standing: a refused board becomes an empty name while
    // its 7 coins are kept. Oversized coins are capped, and a countingUp of -4 becomes 0. A
    // missing totalScore is simply unset, whereas "high" is unset and named too. Only a value that
    // is no object loses the whole entry.
    const std::vector<Case> cases = {
        {{{"board", "SceneBoardJungle"}, {"coins", 500}, {"countingUp", 20}, {"totalScore", 12.5}},
         UnsettledSpin{"SceneBoardJungle", 500, 20, 12.5},
         {}},
        {{{"board", "SceneBoardDeer"}, {"coins", 18446744073709551615ULL}, {"countingUp", -4}},
         UnsettledSpin{"SceneBoardDeer", std::numeric_limits<std::int64_t>::max(), 0, std::nullopt},
         {"unsettledSpin.coins", "unsettledSpin.countingUp"}},
        {{{"board", "\u001b[31m"}, {"coins", 7}, {"countingUp", 0}, {"totalScore", "high"}},
         UnsettledSpin{"", 7, 0, std::nullopt},
         {"unsettledSpin.board", "unsettledSpin.totalScore"}},
        {json::array({1, 2}), std::nullopt, {"unsettledSpin"}},
    };
    for (const Case& c : cases) {
        json stored = GameSettings::createDefault(kNow).toJson();
        stored["unsettledSpin"] = c.value;
        std::vector<std::string> repaired;
        const GameSettings read = GameSettings::fromJson(stored, kNow, &repaired);
        EXPECT_EQ(read.unsettledSpin, c.read) << c.value.dump();
        EXPECT_EQ(repaired, c.repaired) << c.value.dump();
    }
}

TEST(GameSettings, ComfortChoicesRoundTripAndEachBadOneIsRepairedAlone) {
    GameSettings chosen = GameSettings::createDefault(kNow);
    chosen.quickSpin = true;
    chosen.calmMode = false;  // chosen off is not the same as never chosen
    // Zero is the lowest volume and a real choice, so it must not be mistaken for a missing value.
    chosen.musicVolume = 0;
    chosen.effectsVolume = 35;
    chosen.playReminderMinutes = 60;
    chosen.largeText = true;
    std::vector<std::string> repaired;
    EXPECT_EQ(GameSettings::fromJson(chosen.toJson(), kNow, &repaired), chosen);
    EXPECT_TRUE(repaired.empty());

    struct Case {
        const char* key;
        json value;
        GameSettings expected;  // the record the bad value leaves
    };
    const GameSettings fresh = GameSettings::createDefault(kNow);
    // A volume above the range is cut to 100 instead of returning to the default, so the 250 case
    // needs its own expected record.
    GameSettings loudest = fresh;
    loudest.effectsVolume = 100;
    // A reminder of 45 is refused though 60 loads, and the text "60" is not converted. A volume of
    // -1 or 12.5 takes the default, not the nearest valid number.
    const Case cases[] = {
        {"quickSpin", "yes", fresh},          {"calmMode", 1, fresh},
        {"musicVolume", -1, fresh},           {"musicVolume", 12.5, fresh},
        {"effectsVolume", 250, loudest},      {"playReminderMinutes", 45, fresh},
        {"playReminderMinutes", "60", fresh}, {"largeText", "on", fresh},
    };
    for (const Case& c : cases) {
        json stored = fresh.toJson();
        stored[c.key] = c.value;
        std::vector<std::string> named;
        EXPECT_EQ(GameSettings::fromJson(stored, kNow, &named), c.expected) << c.key << " " << c.value;
        EXPECT_EQ(named, std::vector<std::string>{c.key}) << c.key << " " << c.value;
    }
}
