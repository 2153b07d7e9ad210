#include "core/GlobalVariable.h"

#include <gtest/gtest.h>

#include <numeric>

TEST(GlobalVariable, MeasuresBoardFrameFromViewableSize) {
    const auto table = GlobalVariable::measure(480, 270);
    EXPECT_DOUBLE_EQ(table.xScale, 0.75);
    EXPECT_DOUBLE_EQ(table.yScale, 0.75);
    EXPECT_DOUBLE_EQ(table.mScale, 0.75);
    EXPECT_DOUBLE_EQ(table.xCenter, 240);
    EXPECT_DOUBLE_EQ(table.yCenter, 160);

    const auto tall = GlobalVariable::measure(480, 320);
    EXPECT_DOUBLE_EQ(tall.yScale, 320.0 / 360);
    EXPECT_DOUBLE_EQ(tall.mScale, 0.75);
}

TEST(GlobalVariable, ContentAreaFillsTheWindowAndCropsTheRest) {
    struct Case {
        int width, height;
        double viewWidth, viewHeight;
    };
    for (const Case c : {Case{1280, 720, 480, 270}, Case{960, 640, 480, 320}, Case{1024, 768, 426.666666, 320},
                         Case{2400, 1080, 480, 216}}) {
        const auto view = viewableContentFor(c.width, c.height);
        EXPECT_NEAR(view.width, c.viewWidth, 1e-4) << c.width << "x" << c.height;
        EXPECT_NEAR(view.height, c.viewHeight, 1e-4) << c.width << "x" << c.height;
        // The cropped band is shared equally by both edges, so the content centre stays centred.
        EXPECT_NEAR(view.originX + view.width / 2, 240, 1e-9);
        EXPECT_NEAR(view.originY + view.height / 2, 160, 1e-9);
    }
}

TEST(GlobalVariable, BetGridAndWeightListsAreWellFormed) {
    const auto& grid = GlobalVariable::LineMultiplierGrid;
    EXPECT_EQ(grid.front(), 100);
    EXPECT_EQ(grid.back(), 10000000);
    EXPECT_TRUE(std::is_sorted(grid.begin(), grid.end()));
    EXPECT_EQ(std::adjacent_find(grid.begin(), grid.end()), grid.end());

    auto sum = [](const auto& list) { return std::accumulate(list.begin(), list.end(), 0); };
    EXPECT_EQ(sum(GlobalVariable::canyonBigWinDistribution), 100);
    EXPECT_EQ(sum(GlobalVariable::canyonBigWinChange), 100);
    EXPECT_EQ(sum(GlobalVariable::newGameDistribution), 100);
    EXPECT_EQ(sum(GlobalVariable::newGameRightDistribution), 100);
}

TEST(GlobalVariable, WorldsUnlockByScene) {
    EXPECT_EQ(GlobalVariable::world("SceneBoardJungle")->stageUnlock, 15);
    EXPECT_EQ(GlobalVariable::world("SceneBoardJungle")->gemNumberToUnlock, 20);
    EXPECT_EQ(GlobalVariable::world("SceneBoardDeer")->stageUnlock, 0);
    EXPECT_EQ(GlobalVariable::world("SceneMenu"), nullptr);
}
