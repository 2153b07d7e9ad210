/*
 * Compares the board frame geometry, the bet grid, the weighted lists and the per-scene unlock
 * data of GlobalVariable with literal values.
 */
#include "core/GlobalVariable.h"

#include <gtest/gtest.h>

#include <numeric>

TEST(GlobalVariable, MeasuresBoardFrameFromViewableSize) {
    const auto table = GlobalVariable::measure(240, 160, 480, 270);
    EXPECT_DOUBLE_EQ(table.xScale, 0.75);
    EXPECT_DOUBLE_EQ(table.yScale, 0.75);
    EXPECT_DOUBLE_EQ(table.mScale, 0.75);
    EXPECT_DOUBLE_EQ(table.xCenter, 240);
    EXPECT_DOUBLE_EQ(table.yCenter, 160);

    // Only the height grows here: the vertical scale becomes 320 / 360, about 0.889, while mScale
    // stays at 0.75.
    const auto tall = GlobalVariable::measure(240, 160, 480, 320);
    EXPECT_DOUBLE_EQ(tall.yScale, 320.0 / 360);
    EXPECT_DOUBLE_EQ(tall.mScale, 0.75);
}

TEST(GlobalVariable, BetGridAndWeightListsAreWellFormed) {
    const auto& grid = GlobalVariable::LineMultiplierGrid;
    EXPECT_EQ(grid.front(), 100);
    EXPECT_EQ(grid.back(), 10000000);
    EXPECT_TRUE(std::is_sorted(grid.begin(), grid.end()));
    // is_sorted accepts equal neighbours, so this second check is what makes the grid strictly
    // rising.
    EXPECT_EQ(std::adjacent_find(grid.begin(), grid.end()), grid.end());

    // Each list has to total 100, because its entries are used as percentage weights.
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
    // A scene without a board yields a null pointer, so callers must test the result before using
    // it.
    EXPECT_EQ(GlobalVariable::world("SceneMenu"), nullptr);
}
