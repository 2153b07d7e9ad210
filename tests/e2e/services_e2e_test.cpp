/*
 * Plays short scripts through the headless game and checks what it asks of its ad service, how it
 * refuses ad commands that cannot apply, and that service ids stay out of everything it writes.
 * Each test works in its own temporary directory, with the player's files under data. The checks
 * read the printed states, the exit code and the error text.
 */
#include <gtest/gtest.h>

#include "e2e/SlotsRun.h"

TEST(HeadlessServices, TheLoadingPageAsksForOneVideoOfEachKind) {
    TempDir work;
    const auto r = SlotsRun::run(work, work.path() / "data", "wait 100\nstate\nwait 3000\nstate\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_EQ(r.states.size(), 2u);
    // Reading a state also empties its list of requests, so the two loads belong to the state at
    // 100 ms and the one 3000 ms later must be empty.
    EXPECT_EQ(r.states[0]["ads"], nlohmann::json::parse(R"([
        {"kind": "load", "placement": "rewarded", "label": ""},
        {"kind": "load", "placement": "interstitial", "label": ""}])"));
    EXPECT_EQ(r.states[1]["ads"], nlohmann::json::array()) << "once per launch, and read once";
    EXPECT_TRUE(r.states[1]["analytics"].is_array());
}

TEST(HeadlessServices, EndingAVideoWhenNoneShowsIsAScriptError) {
    TempDir work;
    for (const char* script : {"ad close\n", "ad complete\n", "ad\n", "ad skip\n"}) {
        const auto r = SlotsRun::run(work, work.path() / "data", script);
        EXPECT_EQ(r.exitCode, 2) << script;
        EXPECT_NE(r.errors.find("script line 1"), std::string::npos) << r.errors;
    }
}

TEST(HeadlessServices, TheServiceIdsNeverReachTheOutput) {
    TempDir work;
    // Unusable settings are reported but not fatal: this run must still exit with 0.
    work.write("settings.json", R"({"analyticsKey": "bad key", "vungleAppID": 5})");
    const auto r = SlotsRun::run(work, work.path() / "data", "wait 4000\nstate\n",
                                 "--settings '" + (work.path() / "settings.json").string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_NE(r.errors.find("analyticsKey"), std::string::npos) << "the bad key is named";
    EXPECT_EQ(r.errors.find("bad key"), std::string::npos) << "but its value is not shown";

    // Nor do the shipped ids and key, in the output, the errors or the files the game writes.
    std::ifstream shipped(SlotsRun::binary().parent_path().parent_path() / "settings.json");
    const auto settings = nlohmann::json::parse(shipped);
    std::string written = r.errors + work.read("out.txt");
    for (const auto& entry : std::filesystem::directory_iterator(work.path() / "data"))
        written += work.read(("data" / entry.path().filename()).string());
    for (const char* key : {"vungleAppID", "vunglePlacementInterstitial", "vunglePlacementRewarded",
                            "attributionAppID", "analyticsKey"}) {
        const std::string secret = settings.at(key).get<std::string>();
        EXPECT_EQ(written.find(secret), std::string::npos) << key;
    }
}
