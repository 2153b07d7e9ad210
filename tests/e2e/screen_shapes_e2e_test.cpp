#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SlotsRun.h"

// Every screen at a phone, a 16:9 and a tablet shape, from a record at the caps the record keeps:
// the frame keeps its shape (the same factor on both axes), and no shown text runs out of its box.

namespace {

struct Shape {
    const char* size;
    int width, height;
};
constexpr Shape kShapes[] = {{"844x390", 844, 390}, {"1280x720", 1280, 720}, {"1024x768", 1024, 768}};

// Each step opens one screen and ends with a state line, named by the comment after it.
constexpr const char* kScript = R"(wait 3100
state
tap Option
wait 600
state
tap More
wait 600
state
tap Back
wait 600
tap Back
wait 600
tap Buy
wait 600
state
tap Back
wait 600
tap Buy2
wait 600
state
tap Back
wait 600
scene SceneBoardCanyon
wait 300
state
tap PayTable
wait 600
state
tap Back
wait 600
overlay SceneBonusFreeSpinTotalWin {"freeSpinTotalWin":999999999999999}
wait 700
state
wait 4000
overlay SceneBonusFreeSpin {"freeSpinNumber":888}
wait 700
state
wait 4000
overlay SceneBonusLevelClear {"levelUpBonus":300000}
wait 700
state
wait 6000
scene SceneBoardDeer
wait 300
state
scene SceneBoardJungle
wait 300
state
overlay SceneMiniJungle {"miniGameMinBonus":50000000000}
wait 1300
tap 1
tap 3
wait 200
state
)";
constexpr const char* kScreens[] = {"lobby",  "options",  "More",      "coin shop",  "gem shop",
                                    "Canyon", "paytable", "total win", "free spins", "level clear",
                                    "Deer",   "Jungle",   "mini game"};

}  // namespace

TEST(ScreenShapes, EveryScreenKeepsItsShapeAndEveryTextFitsAtTheCaps) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.size);
        TempDir work;
        const auto data = work.path() / "data";
        std::filesystem::create_directories(data);
        work.write("data/gamesettings.json", kRecordAtTheCaps);
        const auto r = SlotsRun::run(work, data, kScript, std::string("--size ") + shape.size);
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        ASSERT_EQ(r.states.size(), std::size(kScreens));
        for (std::size_t i = 0; i < r.states.size(); ++i) {
            SCOPED_TRACE(kScreens[i]);
            const nlohmann::json& screen = r.states[i]["screen"];
            EXPECT_EQ(screen["width"], shape.width);
            EXPECT_EQ(screen["height"], shape.height);
            EXPECT_EQ(screen["fit"], "keepShapes");
            EXPECT_DOUBLE_EQ(screen["xScale"].get<double>(), screen["yScale"].get<double>());
            EXPECT_EQ(r.states[i]["overflowingTexts"], nlohmann::json::array());
        }
        EXPECT_EQ(r.states[1]["overlay"], "SceneOption");
        EXPECT_EQ(r.states[2]["overlay"], "SceneMore");
        EXPECT_EQ(r.states[12]["overlay"], "SceneMiniJungle");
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
