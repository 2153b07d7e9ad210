/*
 * Plays scripts through SlotsRun and checks the JSON that comes back. Each state command in a
 * script adds one entry to the run's states, in script order, so the tests read entries by index
 * once the exit code and the count have passed. The saved game lives in the data folder of a
 * TempDir: two runs on one TempDir share it, and a new TempDir starts afresh.
 */
#include <gtest/gtest.h>

#include <string>

#include "e2e/SlotsRun.h"

// A player sets the limits by script and through the More page, plays auto spin to a limit on the
// Deer board, then asks to be asked: a long press opens the panel, and its Start begins auto spin.
TEST(AutoSpinLimits, SetByScriptAndPanelStoppedAtALimitAndStartedFromThePanel) {
    TempDir work;
    // Holding Spin for 1100 ms makes the long press. The three Back taps leave the panel, the More
    // page and the options in turn, so that the second long press lands on the board. A state
    // added or removed here shifts the indexes checked below.
    const std::string script =
        "scene SceneBoardDeer\n"
        "wait 500\n"
        "autospin feature on\n"
        "autospin spins 10\n"
        "state\n"  // 0: the limits
        "press Spin\n"
        "wait 1100\n"
        "release Spin\n"
        "wait 300\n"
        "state\n"  // 1: auto spin, one bet taken
        "wait 20000\n"
        "state\n"  // 2: the first spin's super spin stopped it
        "tap Option\n"
        "wait 300\n"
        "tap More\n"
        "wait 300\n"
        "tap MorePage.next\n"
        "wait 100\n"
        "tap AutoSpin\n"
        "wait 300\n"
        "tap AutoSpin.ask\n"
        "wait 100\n"
        "state\n"  // 3: the panel, asking first
        "tap Back\n"
        "wait 300\n"
        "tap Back\n"
        "wait 300\n"
        "tap Back\n"
        "wait 300\n"
        "press Spin\n"
        "wait 1100\n"
        "release Spin\n"
        "wait 300\n"
        "state\n"  // 4: the panel with Start instead of a spin
        "tap AutoSpinStart\n"
        "wait 300\n"
        "state\n";  // 5: auto spin
    const SlotsRun r = SlotsRun::run(work, work.path() / "data", script, "--size 320x180");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_EQ(r.states.size(), 6u);

    // Limits the script left alone are still reported, as 0 or false.
    EXPECT_EQ(r.states[0]["autoSpinLimits"], (nlohmann::json{{"spins", 10},
                                                             {"lossPercent", 0},
                                                             {"winTimes", 0},
                                                             {"stopOnFeature", true},
                                                             {"askFirst", false}}));
    // The saved record is sparser: it holds the two limits that were set and no entry for those
    // left off. The comparison is exact, so an extra zero would fail it.
    EXPECT_EQ(r.states[0]["record"]["autoSpinLimits"],
              (nlohmann::json{{"spins", 10}, {"stopOnFeature", true}}));
    EXPECT_EQ(r.states[0]["board"]["autoSpin"]["stoppedBy"], nullptr);

    // The bet is counted when the spin begins: 10 - 1 = 9 left while the first spin is still
    // running.
    const nlohmann::json& running = r.states[1]["board"];
    EXPECT_EQ(running["isAutospin"], true);
    EXPECT_EQ(running["autoSpin"]["spinsLeft"], 9);
    EXPECT_EQ(running["autoSpin"]["balanceAtStart"], 300000);
    EXPECT_EQ(running["hud"]["autoSpinsLeft"], "9");

    // Nine spins were still allowed, so the stop must come from the feature limit and not from the
    // count.
    const nlohmann::json& stopped = r.states[2]["board"];
    EXPECT_EQ(stopped["isAutospin"], false);
    EXPECT_EQ(stopped["autoSpin"]["stoppedBy"], "feature");
    EXPECT_EQ(stopped["hud"]["autoSpinsLeft"], nullptr);
    EXPECT_EQ(stopped["markers"]["spinButton"], true);
    EXPECT_EQ(r.states[2]["record"]["totalSpinTimes"]["Total"], 1) << "no bet after the feature";

    EXPECT_EQ(r.states[3]["overlay"], "SceneAutoSpin");
    EXPECT_EQ(r.states[3]["autoSpinPanel"]["values"]["ask"], "On");
    // The choice is already in the record while the panel is still open; no closing step is needed
    // to save it.
    EXPECT_EQ(r.states[3]["record"]["autoSpinLimits"]["askFirst"], true);

    EXPECT_EQ(r.states[4]["overlay"], "SceneAutoSpin");
    EXPECT_EQ(r.states[4]["autoSpinPanel"]["start"], true);
    EXPECT_EQ(r.states[4]["board"]["isAutospin"], false);
    EXPECT_EQ(r.states[4]["record"]["totalSpinTimes"]["Total"], 1) << "the long press spun nothing";

    // Start begins a new count from the limit: 10 - 1 = 9 again, not one less than the 9 left by
    // the stopped run. The total of 2 is one bet from each run.
    EXPECT_EQ(r.states[5]["overlay"], nullptr);
    EXPECT_EQ(r.states[5]["board"]["isAutospin"], true);
    EXPECT_EQ(r.states[5]["board"]["autoSpin"]["spinsLeft"], 9);
    EXPECT_EQ(r.states[5]["record"]["totalSpinTimes"]["Total"], 2);
}

TEST(AutoSpinLimits, AValueThatIsNotAChoiceIsAScriptError) {
    // In turn: a number that is not offered, a word where a number belongs, a number where on or
    // off belongs, an unknown limit, and a limit with no value.
    for (const char* line : {"autospin spins 7", "autospin loss on", "autospin feature 1",
                             "autospin speed 10", "autospin win"}) {
        SCOPED_TRACE(line);
        TempDir work;
        const SlotsRun r =
            SlotsRun::run(work, work.path() / "data", std::string(line) + "\nstate\n", "--size 320x180");
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.errors.find("autospin takes spins"), std::string::npos) << r.errors;
        // The script's state line comes after the bad one, so an empty list shows that nothing was
        // reported despite it.
        EXPECT_TRUE(r.states.empty());
    }
}

TEST(AutoSpinLimits, TheLimitsSurviveARestart) {
    TempDir work;
    const SlotsRun first =
        SlotsRun::run(work, work.path() / "data", "autospin spins 50\nautospin win 100\nautospin ask on\n",
                      "--size 320x180");
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    // This script sets nothing, so the values below can come only from what the first run saved.
    const SlotsRun second = SlotsRun::run(work, work.path() / "data", "state\n", "--size 320x180");
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    ASSERT_EQ(second.states.size(), 1u);
    EXPECT_EQ(second.states[0]["autoSpinLimits"], (nlohmann::json{{"spins", 50},
                                                                  {"lossPercent", 0},
                                                                  {"winTimes", 100},
                                                                  {"stopOnFeature", false},
                                                                  {"askFirst", true}}));
}
