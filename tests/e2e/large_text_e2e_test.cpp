// Large Text, played by the real game headless: chosen on the More page it is saved and survives a
// restart, and with it on every text still fits its box on a phone, a 16:9 window and a tablet, from
// a record at its caps (the HUD's largest numbers) to the play reminder's dialog and the More page.

#include <gtest/gtest.h>

#include <string>

#include "e2e/SlotsRun.h"

namespace {

constexpr const char* kShapes[] = {"844x390", "1280x720", "1024x768"};

// A record at the caps with Large Text on.
std::string largeRecordAtTheCaps() {
    std::string record = kRecordAtTheCaps;
    record.insert(record.size() - 1, R"(,"largeText":true)");
    return record;
}

}  // namespace

TEST(LargeText, ChosenOnTheMorePageItIsSavedAndSurvivesARestart) {
    TempDir work;
    const auto data = work.path() / "data";
    const std::string openMore =
        "wait 3100\ntap Option\nwait 600\ntap More\nwait 600\ntap MorePage.next\nwait 100\n";
    const SlotsRun first = SlotsRun::run(work, data, openMore + "state\ntap LargeTextOff\nwait 100\nstate\n");
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    ASSERT_EQ(first.states.size(), 2u);
    EXPECT_EQ(first.states[0]["more"]["largeText"], "OFF") << "off until chosen";
    EXPECT_FALSE(first.states[0]["record"].contains("largeText")) << "absent until chosen";
    EXPECT_EQ(first.states[1]["more"]["largeText"], "ON");
    EXPECT_EQ(first.states[1]["record"]["largeText"], true);

    const SlotsRun again = SlotsRun::run(work, data, openMore + "state\ntap LargeTextOn\nwait 100\nstate\n");
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    ASSERT_EQ(again.states.size(), 2u);
    EXPECT_EQ(again.states[0]["more"]["largeText"], "ON") << "kept over the restart";
    EXPECT_EQ(again.states[1]["more"]["largeText"], "OFF");
    EXPECT_FALSE(again.states[1]["record"].contains("largeText")) << "off again: the key goes";
}

TEST(LargeText, EveryTextStillFitsItsBoxAtEachShape) {
    const char* screens[] = {"Canyon", "Deer", "Jungle", "the reminder's dialog", "More page"};
    const std::string script =
        "wait 3100\n"
        "scene SceneBoardCanyon\nwait 300\nstate\n"
        "scene SceneBoardDeer\nwait 300\nstate\n"
        "scene SceneBoardJungle\nwait 300\nstate\n"
        "reminder 30\nwait 1800000\nstate\n"
        "answer 1\nwait 300\ntap Option\nwait 600\ntap More\nwait 600\nstate\n";
    for (const char* shape : kShapes) {
        SCOPED_TRACE(shape);
        TempDir work;
        const auto data = work.path() / "data";
        std::filesystem::create_directories(data);
        work.write("data/gamesettings.json", largeRecordAtTheCaps());
        const SlotsRun r = SlotsRun::run(work, data, script, std::string("--size ") + shape);
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        ASSERT_EQ(r.states.size(), std::size(screens));
        for (std::size_t i = 0; i < r.states.size(); ++i) {
            SCOPED_TRACE(screens[i]);
            EXPECT_EQ(r.states[i]["overflowingTexts"], nlohmann::json::array());
            EXPECT_EQ(r.states[i]["record"]["largeText"], true);
        }
        EXPECT_TRUE(r.states[3]["alert"].is_object()) << "the dialog is up";
        EXPECT_EQ(r.states[4]["overlay"], "SceneMore");
    }
}
