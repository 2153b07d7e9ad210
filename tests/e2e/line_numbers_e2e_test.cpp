// A win line is told by its number as well as its colour: on every board, played as a player would at
// a phone's size on auto spin, each line drawn carries its own number at both its ends, the numbers are those
// of the lines the spin paid, and they are live text shown at the size they were made.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "e2e/SharpText.h"
#include "e2e/SlotsRun.h"

namespace {

// Auto spin, looked at every 300 ms for a minute: lines, features and overlays as they come.
std::string autoSpin() {
    std::string script = "press Spin\nwait 1100\nrelease Spin\n";
    for (int i = 0; i < 200; ++i)
        script += "wait 300\nstate\n";
    return script;
}

int countText(const nlohmann::json& state, const std::string& text) {
    int n = 0;
    for (const nlohmann::json& shown : state["shownScales"])
        n += shown.value("text", std::string()) == text ? 1 : 0;
    return n;
}

}  // namespace

TEST(LineNumbers, EachDrawnLineShowsItsNumberAtBothEndsOnEveryBoard) {
    for (const char* board : {"SceneBoardCanyon", "SceneBoardDeer", "SceneBoardJungle"}) {
        SCOPED_TRACE(board);
        TempDir work;
        const std::string script = "wait 3100\nscene " + std::string(board) + "\nwait 300\n" + autoSpin();
        const SlotsRun r = SlotsRun::run(work, work.path() / "data", script, "--size 844x390");
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        int drawn = 0;
        for (const nlohmann::json& s : r.states) {
            const nlohmann::json& b = s["board"];
            if (b["shownLine"].is_null()) {
                EXPECT_EQ(b["lineNumbers"], nlohmann::json::array()) << "no line, no numbers";
                continue;
            }
            ++drawn;
            const std::string number = std::to_string(b["shownLine"].get<int>());
            EXPECT_EQ(b["lineNumbers"], (nlohmann::json{number, number}));
            const std::set<int> paying = b["winningLineIndex"].get<std::set<int>>();
            EXPECT_EQ(paying.count(b["shownLine"].get<int>()), 1u) << "a line the spin paid";
            // (shownScales lists the screen on top: a celebration over the board hides the board's.)
            if (s["overlay"].is_null())
                EXPECT_GE(countText(s, number), 2) << "both ends are drawn as live text";
            for (const nlohmann::json& shown : s["shownScales"]) {
                if (shown.value("text", std::string()) == number)
                    EXPECT_LE(shown["scale"].get<double>(), SharpText::kSharpScale);
            }
            EXPECT_EQ(s["overflowingTexts"], nlohmann::json::array());
        }
        EXPECT_GT(drawn, 0) << "some spin paid a line";
    }
}
