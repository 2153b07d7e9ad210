/*
 * Checks how reported events end up as JSON lines in one file. UtilityAnalytics passes an event to
 * LocalAttribution, LocalAnalytics or both, and these write to the same AnalyticsLog, so their
 * lines mix in the order of the calls. The tests read the file back and mostly compare parsed
 * JSON, so the order of keys doesn't matter. The clock is virtual and the folder temporary, so
 * times and line counts can be compared exactly.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Runtime.h"
#include "services/AnalyticsLog.h"
#include "services/UtilityAnalytics.h"
#include "support/TempDir.h"

namespace {

// Parses each line by itself. json::parse throws on half a record or an empty line, so a torn
// write fails the test that reads it.
std::vector<nlohmann::json> lines(const std::string& text) {
    std::vector<nlohmann::json> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        result.push_back(nlohmann::json::parse(line));
    }
    return result;
}

// Members are built from top to bottom and destroyed in reverse: the log needs the runtime, the
// folder and errors, the two services need the log, and utility needs both services. Keep this
// order when adding a member.
struct LocalServices : ::testing::Test {
    TempDir dir;
    Runtime runtime{Runtime::Options::virtualClock(1'800'000'000)};
    std::ostringstream errors;
    AnalyticsLog log{runtime, dir.path() / "documents", errors};
    LocalAttribution attribution{log};
    LocalAnalytics analytics{log};
    UtilityAnalytics utility{&attribution, &analytics};
};

}  // namespace

TEST_F(LocalServices, EachEventIsOneJsonLineOfBothServices) {
    runtime.advance(2500);
    utility.logAdPageClick("VungleRewardedVideo", "MenuFreeCoins");
    // Two calls make four lines. The click gives one line to each service; level 37 gives one with
    // the exact level and one named levelComplete_30.
    utility.logLevelUp(37);

    const auto written = lines(dir.read("documents/analytics.jsonl"));
    ASSERT_EQ(written.size(), 4u);
    // The clock starts at 1,800,000,000 s and has moved 2500 ms: time holds whole seconds, so it
    // reads 1800000002, while ms keeps the full 2500.
    EXPECT_EQ(written[0], nlohmann::json::parse(R"({"time": 1800000002, "ms": 2500, "service": "attribution",
        "type": "view", "parameters": {"contentType": "VungleRewardedVideo", "itemAddedFrom": "MenuFreeCoins"}})"));
    EXPECT_EQ(written[1], nlohmann::json::parse(R"({"time": 1800000002, "ms": 2500, "service": "analytics",
        "name": "clickAdPage_VungleRewardedVideo_FromMenuFreeCoins"})"));
    EXPECT_EQ(written[2]["parameters"], nlohmann::json::parse(R"({"level": 37})"));
    EXPECT_EQ(written[3]["name"], "levelComplete_30");
    EXPECT_TRUE(errors.str().empty());
}

TEST_F(LocalServices, LinesAreAppendedAcrossRuns) {
    utility.logBonus("MenuFreeCoins");
    {
        // Opens the same file while the fixture's own log is still alive. It must append, not
        // truncate: two lines of the bonus and one from here make three.
        AnalyticsLog again(runtime, dir.path() / "documents", errors);
        LocalAnalytics next(again);
        next.logEvent("openStage_SceneBoardDeer");
    }
    const auto written = lines(dir.read("documents/analytics.jsonl"));
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[2]["name"], "openStage_SceneBoardDeer");
}

TEST_F(LocalServices, AWriteErrorDropsEventsWithOneLineThenRecovers) {
    // A folder where the file should be: every open fails.
    std::filesystem::create_directories(dir.path() / "documents" / "analytics.jsonl");
    utility.logBonus("MenuFreeCoins");
    utility.logBonus("MenuFreeCoinsUseGem");
    EXPECT_EQ(utility.takeSentEvents().size(), 2u) << "the game goes on as if sent";
    const std::string said = errors.str();
    EXPECT_NE(said.find("analytics.jsonl"), std::string::npos);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    std::filesystem::remove(dir.path() / "documents" / "analytics.jsonl");
    utility.logBonus("MenuFreeCoins");
    // Two lines are this last bonus alone, so the events dropped earlier were not kept back and
    // written late.
    EXPECT_EQ(lines(dir.read("documents/analytics.jsonl")).size(), 2u);
}

TEST_F(LocalServices, AnalyticsReportsItsProviderOnInitAndWritesNoKey) {
    std::string provider;
    analytics.init("SANDBOXANALYTICS0000", [&](std::string_view p) { provider = p; });
    attribution.init("slots-canyon-sandbox", true);
    utility.logOpenStage("SceneBoardCanyon");
    EXPECT_EQ(provider, "local");
    EXPECT_TRUE(attribution.debugLogging());
    const std::string text = dir.read("documents/analytics.jsonl");
    EXPECT_EQ(text.find("SANDBOXANALYTICS0000"), std::string::npos);
    EXPECT_EQ(text.find("slots-canyon-sandbox"), std::string::npos);
}

TEST_F(LocalServices, TheLogIsRotatedAtItsCapAndKeepsWholeLinesAcrossRuns) {
    constexpr std::uintmax_t kCap = 400;
    const auto folder = dir.path() / "documents";
    int written = 0;
    auto writeSome = [&](int count) {
        AnalyticsLog capped(runtime, folder, errors, kCap);  // a run of its own each time
        LocalAnalytics events(capped);
        for (int i = 0; i < count; ++i)
            events.logEvent("event_" + std::to_string(written++));
    };
    // The counter runs on across both runs, so the events are numbered 0 to 36 without a gap, and
    // the second run starts on files that already hold lines.
    writeSome(7);
    writeSome(30);
    EXPECT_LE(std::filesystem::file_size(folder / AnalyticsLog::kFileName), kCap);
    EXPECT_LE(std::filesystem::file_size(folder / AnalyticsLog::kOlderFileName), kCap);
    // The newest lines are in the log and the ones before them in the older file, each line whole.
    const auto newer = lines(dir.read("documents/analytics.jsonl"));
    const auto older = lines(dir.read("documents/analytics.jsonl.1"));
    ASSERT_FALSE(newer.empty());
    ASSERT_FALSE(older.empty());
    EXPECT_EQ(newer.back()["name"], "event_" + std::to_string(written - 1));
    // Skips the six characters of "event_" to compare numbers: if the older file ended with
    // event_31, the log would have to begin with event_32.
    const std::string firstNewer = newer.front()["name"], lastOlder = older.back()["name"];
    EXPECT_EQ(std::stoi(firstNewer.substr(6)), std::stoi(lastOlder.substr(6)) + 1)
        << "no line lost between them";
    EXPECT_TRUE(errors.str().empty());
}
