/*
 * Exercises how the auto spin limits travel between a settings record and its JSON, and how one
 * setting moves from choice to choice. Saving goes through toJson and loading through fromJson,
 * which puts defaults in place of bad values and adds their names to a list the caller passes in.
 * The last test leaves JSON aside: it looks a setting up by id, asks for the next value and stores
 * it.
 */
#include <gtest/gtest.h>

#include "core/AutoSpinChoices.h"
#include "core/GameSettings.h"

using nlohmann::json;

namespace {

constexpr std::int64_t kNow = 1'800'000'000;

TEST(AutoSpinChoices, ARecordWithoutTheKeyLoadsTheDefaultsAndWritesNone) {
    const GameSettings fresh = GameSettings::createDefault(kNow);
    json stored = fresh.toJson();
    EXPECT_FALSE(stored.contains("autoSpinLimits")) << "a record that never chose keeps its old form";
    std::vector<std::string> repaired;
    const GameSettings read = GameSettings::fromJson(stored, kNow, &repaired);
    EXPECT_TRUE(repaired.empty());
    EXPECT_EQ(read.autoSpinLimits, AutoSpinChoices{});
    EXPECT_EQ(read.autoSpinLimits.spins, 0) << "until stopped, as auto spin always played";
}

TEST(AutoSpinChoices, ChosenLimitsSurviveTheRecordWithOnlyTheChangedMembers) {
    GameSettings record = GameSettings::createDefault(kNow);
    // Members run spins, lossPercent, winTimes, stopOnFeature, askFirst.
    record.autoSpinLimits = {25, 10, 0, true, false};
    const json stored = record.toJson();
    // The whole object is compared, so writing winTimes 0 or askFirst false would fail here.
    EXPECT_EQ(stored["autoSpinLimits"], (json{{"spins", 25}, {"lossPercent", 10}, {"stopOnFeature", true}}));
    std::vector<std::string> repaired;
    EXPECT_EQ(GameSettings::fromJson(stored, kNow, &repaired), record);
    EXPECT_TRUE(repaired.empty());

    record.autoSpinLimits = {100, 50, 100, false, true};
    EXPECT_EQ(GameSettings::fromJson(record.toJson(), kNow, &repaired).autoSpinLimits, record.autoSpinLimits);
}

// A bad value falls back to its default alone and is named; the other members and keys load as saved.
TEST(AutoSpinChoices, EachBadValueFallsBackToItsDefaultAlone) {
    struct Case {
        json saved;
        AutoSpinChoices expected;
        std::vector<std::string> named;
    };
    // Values must match a listed choice and its JSON type: 30 is no spin count, and 10.0 is
    // refused although it equals 10. An unknown member such as somethingNewer is passed over
    // without being named.
    const Case cases[] = {
        {json{{"spins", 30}, {"lossPercent", 25}}, {0, 25, 0, false, false}, {"autoSpinLimits.spins"}},
        {json{{"spins", "10"}}, {}, {"autoSpinLimits.spins"}},
        {json{{"spins", 10.0}}, {}, {"autoSpinLimits.spins"}},
        {json{{"lossPercent", -10}, {"winTimes", 50}},
         {0, 0, 50, false, false},
         {"autoSpinLimits.lossPercent"}},
        {json{{"winTimes", 21}}, {}, {"autoSpinLimits.winTimes"}},
        {json{{"stopOnFeature", 1}, {"askFirst", true}},
         {0, 0, 0, false, true},
         {"autoSpinLimits.stopOnFeature"}},
        {json{{"askFirst", nullptr}}, {}, {"autoSpinLimits.askFirst"}},
        {json{{"somethingNewer", 3}, {"spins", 50}}, {50, 0, 0, false, false}, {}},
        {json::array({10}), {}, {"autoSpinLimits"}},
        {json(true), {}, {"autoSpinLimits"}},
    };
    for (const Case& c : cases) {
        json stored = GameSettings::createDefault(kNow).toJson();
        // Differs from the default 300000, so a fallback that reset the whole record would show.
        stored["totalAmount"] = 12345;
        stored["autoSpinLimits"] = c.saved;
        std::vector<std::string> named;
        const GameSettings read = GameSettings::fromJson(stored, kNow, &named);
        EXPECT_EQ(read.autoSpinLimits, c.expected) << c.saved;
        EXPECT_EQ(named, c.named) << c.saved;
        EXPECT_EQ(read.totalAmount, 12345) << c.saved;
    }
}

TEST(AutoSpinChoices, ATapStepsThroughEachSettingsChoicesAndWrapsAround) {
    AutoSpinChoices choices;
    const AutoSpinSetting& spins = *findAutoSpinSetting("spins");
    std::vector<std::string_view> shown;
    // Six reads cover the five choices and the wrap: 0, 10, 25, 50, 100, then 0 again. The sixth
    // step leaves spins at 10.
    for (int k = 0; k < 6; ++k) {
        shown.push_back(autoSpinText(choices, spins));
        ASSERT_TRUE(setAutoSpinValue(choices, spins, nextAutoSpinValue(choices, spins)));
    }
    // The views are compared after choices has moved on, so the text must not live inside it.
    EXPECT_EQ(shown,
              (std::vector<std::string_view>{"Until Stopped", "10", "25", "50", "100", "Until Stopped"}));

    const AutoSpinSetting& feature = *findAutoSpinSetting("feature");
    EXPECT_EQ(autoSpinText(choices, feature), "Off");
    EXPECT_TRUE(setAutoSpinValue(choices, feature, nextAutoSpinValue(choices, feature)));
    EXPECT_TRUE(choices.stopOnFeature);
    EXPECT_FALSE(setAutoSpinValue(choices, *findAutoSpinSetting("loss"), 20)) << "not a choice";
    EXPECT_EQ(findAutoSpinSetting("speed"), nullptr);
}

}  // namespace
