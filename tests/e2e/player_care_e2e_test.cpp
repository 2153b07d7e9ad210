#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>

#include "SlotsRun.h"

// The board's quick-spin toggle and its one-time hint, the sitting line and the options screen's
// bottom edge, played by the real game at a phone's, a 16:9 and a tablet's shape.

namespace {

struct Shape {
    const char* size;
    int width, height;
};
constexpr Shape kShapes[] = {{"844x390", 844, 390}, {"1280x720", 1280, 720}, {"1024x768", 1024, 768}};

// Window pixels per content unit: the 480 x 320 content area fills the window, cropped on the
// longer side.
double pixelsPerUnit(const Shape& shape) {
    return std::max(shape.width / 480.0, shape.height / 320.0);
}

bool overlap(const nlohmann::json& a, const nlohmann::json& b) {
    return a["left"].get<double>() < b["right"].get<double>() &&
           b["left"].get<double>() < a["right"].get<double>() &&
           a["top"].get<double>() < b["bottom"].get<double>() &&
           b["top"].get<double>() < a["bottom"].get<double>();
}

double side(const nlohmann::json& box, const char* from, const char* to) {
    return box[to].get<double>() - box[from].get<double>();
}

bool inside(const nlohmann::json& inner, const nlohmann::json& outer) {
    return inner["left"].get<double>() >= outer["left"].get<double>() &&
           inner["top"].get<double>() >= outer["top"].get<double>() &&
           inner["right"].get<double>() <= outer["right"].get<double>() &&
           inner["bottom"].get<double>() <= outer["bottom"].get<double>();
}

}  // namespace

// The options screen's More and Show Session stand on the panel's edge either side of the lobby's
// bonus countdown, which they no longer cover, whether it says "now!" or counts the time down.
TEST(PlayerCare, TheOptionsEdgeStandsClearOfTheLobbyCountdownAtEveryShape) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.size);
        // A fresh record's bonus is due ("now!"); one just collected counts its hour down.
        const std::string records[] = {
            "", R"({"menuBonusStartTime":)" + std::to_string(std::time(nullptr)) + "}"};
        const char* countdowns[] = {"now!", "00:5"};
        for (std::size_t i = 0; i < std::size(records); ++i) {
            TempDir work;
            const auto data = work.path() / "data";
            std::filesystem::create_directories(data);
            if (!records[i].empty())
                work.write("data/gamesettings.json", records[i]);
            const auto r = SlotsRun::run(work, data, "wait 3100\ntap Option\nwait 600\nstate\n",
                                         std::string("--size ") + shape.size);
            ASSERT_EQ(r.exitCode, 0) << r.errors;
            ASSERT_EQ(r.states.size(), 1u);
            const nlohmann::json& s = r.states[0];
            EXPECT_NE(s["lobby"]["countdown"].get<std::string>().find(countdowns[i]), std::string::npos)
                << s["lobby"]["countdown"];
            const nlohmann::json& countdown = s["lobby"]["countdownBox"];
            const nlohmann::json& options = s["options"];
            ASSERT_TRUE(options.is_object());
            EXPECT_FALSE(overlap(options["moreBox"], countdown)) << options["moreBox"] << countdown;
            EXPECT_FALSE(overlap(options["sessionBox"], countdown)) << options["sessionBox"] << countdown;
            EXPECT_FALSE(overlap(options["moreBox"], options["sessionBox"]));
            EXPECT_EQ(options["showSession"], "OFF") << "off until chosen";
            EXPECT_EQ(s["overflowingTexts"], nlohmann::json::array());
        }
    }
}

// A tap on the toggle turns quick spin on and lights it; the hint says once that a tap on the reels
// stops them, for a few seconds, and never again: not when quick spin is turned on a second time,
// not after a restart. The choice itself survives the restart, and so does turning it off.
TEST(PlayerCare, TheToggleSwitchesQuickSpinForGoodAndTheHintShowsOnceOnly) {
    TempDir work;
    const auto data = work.path() / "data";
    const auto first =
        SlotsRun::run(work, data,
                      "scene SceneBoardCanyon\nwait 500\nstate\ntap QuickSpin\nwait 300\nstate\n"
                      "wait 4000\nstate\ntap QuickSpin\nwait 100\ntap QuickSpin\nwait 300\nstate\n");
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    ASSERT_EQ(first.states.size(), 4u);
    EXPECT_EQ(first.states[0]["turbo"]["lit"], false);
    EXPECT_EQ(first.states[0]["turbo"]["says"], "OFF") << "in words, not by colour alone";
    EXPECT_EQ(first.states[0]["turbo"]["hint"], nullptr);
    EXPECT_FALSE(first.states[0]["record"].contains("quickSpin")) << "off until chosen";
    EXPECT_EQ(first.states[1]["turbo"]["lit"], true);
    EXPECT_EQ(first.states[1]["turbo"]["says"], "ON");
    EXPECT_EQ(first.states[1]["comfort"]["quickSpin"], true);
    EXPECT_EQ(first.states[1]["turbo"]["hint"], "Tap the reels to stop them");
    EXPECT_EQ(first.states[1]["record"]["quickSpinHintShown"], true);
    EXPECT_EQ(first.states[2]["turbo"]["hint"], nullptr) << "briefly";
    EXPECT_EQ(first.states[3]["turbo"]["lit"], true);
    EXPECT_EQ(first.states[3]["turbo"]["hint"], nullptr) << "once only";

    const auto second =
        SlotsRun::run(work, data, "scene SceneBoardDeer\nwait 500\nstate\ntap QuickSpin\nwait 300\nstate\n");
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    ASSERT_EQ(second.states.size(), 2u);
    EXPECT_EQ(second.states[0]["turbo"]["lit"], true) << "the choice survives a restart";
    EXPECT_EQ(second.states[0]["turbo"]["hint"], nullptr) << "not after a restart";
    EXPECT_EQ(second.states[0]["turbo"]["says"], "ON");
    EXPECT_EQ(second.states[1]["turbo"]["lit"], false);
    EXPECT_EQ(second.states[1]["turbo"]["says"], "OFF");
    EXPECT_EQ(second.states[1]["comfort"]["quickSpin"], false);

    const auto third = SlotsRun::run(work, data, "scene SceneBoardJungle\nwait 500\nstate\n");
    ASSERT_EQ(third.states.size(), 1u);
    EXPECT_EQ(third.states[0]["turbo"]["lit"], false);
}

// Quick spin chosen elsewhere (the More page, here its script command) in the lobby: the hint waits
// for the board.
TEST(PlayerCare, QuickSpinChosenInTheLobbyHintsOnTheNextBoard) {
    TempDir work;
    const auto r =
        SlotsRun::run(work, work.path() / "data",
                      "wait 3100\nquickspin on\nwait 300\nstate\nscene SceneBoardJungle\nwait 300\nstate\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_EQ(r.states.size(), 2u);
    EXPECT_FALSE(r.states[0]["record"].contains("quickSpinHintShown"));
    EXPECT_EQ(r.states[1]["turbo"]["lit"], true);
    EXPECT_EQ(r.states[1]["turbo"]["hint"], "Tap the reels to stop them");
}

// At every shape the toggle's finger area is at least 44 window pixels a side, its two lines (TURBO
// over OFF or ON) lie on its plate, and the sitting line, the toggle and the hint fit their boxes, at
// the caps of the record.
TEST(PlayerCare, TheToggleTakesAFingerAndEveryNewWordFitsAtEveryShape) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.size);
        TempDir work;
        const auto data = work.path() / "data";
        std::filesystem::create_directories(data);
        work.write("data/gamesettings.json",
                   R"({"totalAmount":9223372036854775807,"lineMultiplier":10000000,)"
                   R"("showSitting":true})");
        const auto r = SlotsRun::run(work, data,
                                     "scene SceneBoardDeer\nwait 500\nstate\ntap QuickSpin\nwait 300\n"
                                     "state\ntap Spin\nwait 8000\nstate\n",
                                     std::string("--size ") + shape.size);
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        ASSERT_EQ(r.states.size(), 3u);
        const nlohmann::json& off = r.states[0]["turbo"];
        EXPECT_EQ(off["says"], "OFF");
        EXPECT_TRUE(inside(off["wordsBox"], off["box"])) << off;
        const nlohmann::json& turbo = r.states[1]["turbo"];
        EXPECT_EQ(turbo["says"], "ON");
        EXPECT_TRUE(inside(turbo["wordsBox"], turbo["box"])) << turbo;
        EXPECT_GE(side(turbo["touchBox"], "left", "right") * pixelsPerUnit(shape), 44 - 1e-9);
        EXPECT_GE(side(turbo["touchBox"], "top", "bottom") * pixelsPerUnit(shape), 44 - 1e-9);
        EXPECT_EQ(turbo["hint"], "Tap the reels to stop them");
        EXPECT_EQ(r.states[1]["sitting"]["shown"], true);
        EXPECT_FALSE(overlap(r.states[1]["sitting"]["box"], turbo["box"]));
        for (const nlohmann::json& s : r.states)
            EXPECT_EQ(s["overflowingTexts"], nlohmann::json::array()) << s["sitting"];
        EXPECT_EQ(r.states[2]["sitting"]["paidSpins"], 1);
    }
}
