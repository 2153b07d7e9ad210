#include "app/Startup.h"

#include <gtest/gtest.h>

#include "app/GameContext.h"
#include "platform/Runtime.h"
#include "support/TempDir.h"
#include "support/RecordEdit.h"

using nlohmann::json;

namespace {

constexpr std::int64_t kNow = 1'800'000'000;

struct StartupFixture : ::testing::Test {
    TempDir dir;
    Runtime runtime{Runtime::Options::virtualClock(kNow)};
    GameContext context{runtime, UtilityLoadsave(dir.path()), 1};

    json savedRecord() const { return json::parse(dir.read("gamesettings.json")); }
};

}  // namespace

TEST_F(StartupFixture, FirstStartWritesTheDefaultRecord) {
    loadPlayerRecord(context);
    EXPECT_EQ(savedRecord(), GameSettings::createDefault(kNow).toJson());
    EXPECT_FALSE(dir.exists("gamesettings.json.tmp"));
}

TEST_F(StartupFixture, OlderRecordGainsTheMigratedKeysAndKeepsTheRest) {
    json older = GameSettings::createDefault(kNow - 99999).toJson();
    older["totalAmount"] = 1234;
    older["totalSpinTimes"] = {{"SceneBoardCanyon", 3}, {"SceneBoardDeer", 4}, {"SceneBoardJungle", 5}};
    older.erase("freeCoinsAdNextShowTime");
    older.erase("lastReviewSpinNumber");
    dir.write("gamesettings.json", older.dump());

    loadPlayerRecord(context);

    json expected = older;
    expected["totalSpinTimes"]["Total"] = 0;
    expected["freeCoinsAdNextShowTime"] = kNow;
    expected["lastReviewSpinNumber"] = 0;
    EXPECT_EQ(savedRecord(), expected);
}

TEST_F(StartupFixture, CompleteRecordIsSavedUnchanged) {
    GameSettings record = GameSettings::createDefault(kNow - 100);
    record.totalGem = 77;
    dir.write("gamesettings.json", record.toJson().dump());
    loadPlayerRecord(context);
    EXPECT_EQ(savedRecord(), record.toJson());
}

TEST_F(StartupFixture, CorruptRecordIsKeptAsideAndReplaced) {
    for (const std::string garbage : {"{\"totalAmount\": 12", "", "[1, 2, 3]", "\"text\""}) {
        dir.write("gamesettings.json", garbage);
        loadPlayerRecord(context);
        EXPECT_EQ(savedRecord(), GameSettings::createDefault(kNow).toJson()) << garbage;
        EXPECT_EQ(dir.read("gamesettings.json.corrupt"), garbage);
    }
}

TEST_F(StartupFixture, InterruptedSaveLeavesThePreviousFile) {
    loadPlayerRecord(context);
    const std::string before = dir.read("gamesettings.json");

    context.player.file().interruptWrite = [] { return false; };
    editRecord(context, [&](GameSettings& s) { s.totalAmount = 1; });
    testing::internal::CaptureStderr();
    EXPECT_FALSE(context.saveSettings());
    EXPECT_FALSE(context.saveSettings());
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_EQ(dir.read("gamesettings.json"), before);
    EXPECT_FALSE(dir.exists("gamesettings.json.tmp"));
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_EQ(context.gameSettings.totalAmount, 1);  // the game goes on with the record in memory

    context.player.file().interruptWrite = nullptr;
    EXPECT_TRUE(context.saveSettings());
    EXPECT_EQ(savedRecord()["totalAmount"], 1);
}

TEST_F(StartupFixture, SaveIntoAMissingFolderCreatesIt) {
    TempDir parent;
    GameContext nested(runtime, UtilityLoadsave(parent.path() / "a" / "b"), 1);
    loadPlayerRecord(nested);
    EXPECT_TRUE(parent.exists("a/b/gamesettings.json"));
}
