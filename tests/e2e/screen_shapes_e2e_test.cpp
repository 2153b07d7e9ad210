#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SlotsRun.h"

// Every screen at a phone, a 16:9 and a tablet shape, in both screen fits, from a record at the caps
// the record keeps: the frame keeps its shape where shapes are kept, no shown text runs out of its
// box, nothing shown is cut by the screen's edges, and the panels over a board leave the HUD's bars
// clear.

namespace {

struct Shape {
    const char* size;
    int width, height;
    const char* fit;  // the script's fit command
};
// At 16:9 both fits are the same frame.
constexpr Shape kShapes[] = {{"844x390", 844, 390, "keep"},
                             {"844x390", 844, 390, "stretch"},
                             {"1280x720", 1280, 720, "keep"},
                             {"1024x768", 1024, 768, "keep"},
                             {"1024x768", 1024, 768, "stretch"}};

// One screen: the steps that open it from the one before, ending where its state line is read, and
// whether a panel (a paytable page, the spin history) lies over a board's HUD there.
struct Screen {
    const char* name;
    const char* steps;
    bool panelOverHud = false;
};
constexpr Screen kScreens[] = {
    {"lobby", "wait 3100\n"},
    {"options", "tap Option\nwait 600\n"},
    {"More", "tap More\nwait 600\n"},
    {"coin shop", "tap Back\nwait 600\ntap Back\nwait 600\ntap Buy\nwait 600\n"},
    {"gem shop", "tap Back\nwait 600\ntap Buy2\nwait 600\n"},
    {"lobby history", "tap Back\nwait 600\noverlay SceneHistory {}\nwait 600\n"},
    {"Canyon", "tap Back\nwait 600\nscene SceneBoardCanyon\nwait 300\n"},
    {"boost panel", "tap Boost\nwait 600\n"},
    {"Canyon pays", "tap Boost\nwait 600\ntap PayTable\nwait 600\n", true},
    {"Canyon paylines", "tap next\nwait 300\n", true},
    {"Canyon features", "tap next\nwait 300\n", true},
    {"board history", "tap Back\nwait 600\noverlay SceneHistory {}\nwait 600\n", true},
    {"Deer", "tap Back\nwait 600\nscene SceneBoardDeer\nwait 300\n"},
    {"Deer pays", "tap PayTable\nwait 600\n", true},
    {"Deer paylines", "tap next\nwait 300\n", true},
    {"Deer features", "tap next\nwait 300\n", true},
    {"Jungle", "tap Back\nwait 600\nscene SceneBoardJungle\nwait 300\n"},
    {"Jungle pays", "tap PayTable\nwait 600\n", true},
    {"Jungle paylines", "tap next\nwait 300\n", true},
    {"Jungle features", "tap next\nwait 300\n", true},
    {"Jungle history", "tap Back\nwait 600\noverlay SceneHistory {}\nwait 600\n", true},
    {"total win",
     "tap Back\nwait 600\noverlay SceneBonusFreeSpinTotalWin {\"freeSpinTotalWin\":999999999999999}\nwait "
     "700\n"},
    {"free spins", "wait 4000\noverlay SceneBonusFreeSpin {\"freeSpinNumber\":888}\nwait 700\n"},
    {"mega win", "wait 4000\noverlay SceneBonusMegaWin {}\nwait 900\n"},
    {"level clear", "wait 8000\noverlay SceneBonusLevelClear {\"levelUpBonus\":300000}\nwait 700\n"},
    // The largest prize a stone shows at these stakes: 5 x 50,000,000,000.
    {"mini game",
     "wait 6000\noverlay SceneMiniJungle {\"miniGameMinBonus\":50000000000}\nwait 1300\n"
     "tap 1\ntap 3\ntap 5\nwait 200\n"},
};

std::string script(const Shape& shape) {
    std::string s = std::string("fit ") + shape.fit + "\n";
    for (const Screen& screen : kScreens)
        s += std::string(screen.steps) + "state\n";
    return s;
}

// The HUD's bars as a state line names them: the texts of its top and bottom bars and the bottom
// bar's labels.
std::vector<nlohmann::json> hudBarThings(const nlohmann::json& state) {
    std::vector<nlohmann::json> things = {{{"picture", "assets/graphics/totalBet.png"}},
                                          {{"picture", "assets/graphics/lastWin.png"}}};
    for (const char* key : {"coins", "gems", "totalBet", "lastWin", "level"})
        things.push_back({{"text", state["board"]["hud"][key]}});
    return things;
}

}  // namespace

TEST(ScreenShapes, EveryScreenKeepsItsShapeFitsItsTextsAndStaysOnTheScreenAtTheCaps) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(std::string(shape.size) + " " + shape.fit);
        TempDir work;
        const auto data = work.path() / "data";
        std::filesystem::create_directories(data);
        work.write("data/gamesettings.json", kRecordAtTheCaps);
        const auto r = SlotsRun::run(work, data, script(shape), std::string("--size ") + shape.size);
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        ASSERT_EQ(r.states.size(), std::size(kScreens));
        for (std::size_t i = 0; i < r.states.size(); ++i) {
            SCOPED_TRACE(kScreens[i].name);
            const nlohmann::json& state = r.states[i];
            const nlohmann::json& screen = state["screen"];
            EXPECT_EQ(screen["width"], shape.width);
            EXPECT_EQ(screen["height"], shape.height);
            if (std::string(shape.fit) == "keep") {
                EXPECT_EQ(screen["fit"], "keepShapes");
                EXPECT_DOUBLE_EQ(screen["xScale"].get<double>(), screen["yScale"].get<double>());
            } else {
                EXPECT_EQ(screen["fit"], "stretch");
            }
            EXPECT_EQ(state["overflowingTexts"], nlohmann::json::array());
            EXPECT_EQ(state["outsideScreen"], nlohmann::json::array());
            if (!kScreens[i].panelOverHud)
                continue;
            ASSERT_FALSE(state["overlay"].is_null());
            for (const nlohmann::json& thing : hudBarThings(state)) {
                for (const nlohmann::json& covered : state["underOverlay"]) {
                    const char* key = thing.contains("text") ? "text" : "picture";
                    EXPECT_FALSE(covered.contains(key) && covered[key] == thing[key])
                        << "the panel covers " << covered.dump();
                }
            }
        }
        EXPECT_EQ(r.states[1]["overlay"], "SceneOption");
        EXPECT_EQ(r.states[2]["overlay"], "SceneMore");
        EXPECT_EQ(r.states[5]["overlay"], "SceneHistory");
        EXPECT_EQ(r.states[7]["board"]["panelOpen"], true);
        EXPECT_EQ(r.states[11]["overlay"], "SceneHistory");
        const nlohmann::json& mini = r.states.back()["overlayState"];
        EXPECT_EQ(mini["picksMade"], 3);
        EXPECT_EQ(mini["prizes"][0]["coins"], 250000000000) << "the largest prize shows";
    }
}

// Stretch, chosen by script as on the More page, is the design's own frame: each axis by its own
// factor, saved in the record, and back to the kept shapes on the next choice.
TEST(ScreenShapes, StretchIsTheDesignsFrameAndIsSaved) {
    TempDir work;
    const auto data = work.path() / "data";
    const auto r = SlotsRun::run(work, data, "fit stretch\nstate\nfit keep\nstate\n", "--size 844x390");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    ASSERT_EQ(r.states.size(), 2u);
    const nlohmann::json& stretched = r.states[0]["screen"];
    EXPECT_EQ(stretched["fit"], "stretch");
    // The content area fills 844 x 390 at 844 / 480 pixels a unit: 480 x 221.9 units.
    EXPECT_NEAR(stretched["xScale"].get<double>(), 480.0 / 640, 1e-9);
    EXPECT_NEAR(stretched["yScale"].get<double>(), 390.0 / (844.0 / 480) / 360, 1e-9);
    EXPECT_EQ(r.states[0]["record"]["stretchScreen"], true);
    EXPECT_EQ(r.states[1]["screen"]["fit"], "keepShapes");
    EXPECT_EQ(r.states[1]["screen"]["xScale"], stretched["yScale"]);
    EXPECT_FALSE(r.states[1]["record"].contains("stretchScreen"));
}
