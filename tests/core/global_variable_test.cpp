/*
 * Checks the numbers the boards are laid out and paid by: the scales and margins measure() derives
 * from a view's size, the bet grid with the weight lists, and the lookup of worlds by scene name.
 * The expected scales come from a frame of 640 x 360 units, which the view's width and height are
 * divided by. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "core/GlobalVariable.h"

TEST(GlobalVariable, MeasuresBoardFrameFromViewableSize) {
    const auto table = GlobalVariable::measure(240, 160, 480, 270);
    EXPECT_DOUBLE_EQ(table.xScale, 0.75);
    EXPECT_DOUBLE_EQ(table.yScale, 0.75);
    EXPECT_DOUBLE_EQ(table.mScale, 0.75);
    EXPECT_DOUBLE_EQ(table.xCenter, 240);
    EXPECT_DOUBLE_EQ(table.yCenter, 160);

    // The taller view raises only yScale, to 320 / 360 = 0.889; mScale stays at 480 / 640 = 0.75,
    // the smaller of the two.
    const auto tall = GlobalVariable::measure(240, 160, 480, 320);
    EXPECT_DOUBLE_EQ(tall.yScale, 320.0 / 360);
    EXPECT_DOUBLE_EQ(tall.mScale, 0.75);
}

TEST(GlobalVariable, BetGridAndWeightListsAreWellFormed) {
    const auto& grid = GlobalVariable::LineMultiplierGrid;
    EXPECT_EQ(grid.front(), 100);
    EXPECT_EQ(grid.back(), 10000000);
    EXPECT_TRUE(std::is_sorted(grid.begin(), grid.end()));
    // adjacent_find returns end() when no two neighbours are equal, so together with the sort
    // check each bet must be strictly larger than the one before.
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

// Keeping shapes: one factor on both axes, the smaller; margins on the longer side; bars move by the
// whole margin, across the rows spread by their share of the half width. At 16:9 both fits agree.
TEST(GlobalVariable, KeepShapesScalesAlikeAndMovesTheEdgesOut) {
    // The fits are 480 / 640 = 0.75 and 221.8 / 360 = 0.616, so the height decides; 480 - 394.3
    // leaves 85.7 of width, a margin of about 42.8 on either side.
    const auto phone = GlobalVariable::measure(240, 160, 480, 221.8, ScreenFit::keepShapes);
    EXPECT_DOUBLE_EQ(phone.xScale, 221.8 / 360);
    EXPECT_DOUBLE_EQ(phone.yScale, phone.xScale);
    EXPECT_NEAR(phone.xMargin, (480 - 640 * phone.mScale) / 2, 1e-9);
    EXPECT_DOUBLE_EQ(phone.yMargin, 0);
    EXPECT_NEAR(phone.edgeShift(-320, -167.85).x, -phone.xMargin, 1e-9);
    EXPECT_NEAR(phone.edgeShift(160, 0).x, phone.xMargin / 2, 1e-9);
    EXPECT_DOUBLE_EQ(phone.edgeShift(0, 0).x, 0);

    const auto tablet = GlobalVariable::measure(240, 160, 426.67, 320, ScreenFit::keepShapes);
    EXPECT_DOUBLE_EQ(tablet.yScale, 426.67 / 640);
    EXPECT_NEAR(tablet.yMargin, (320 - 360 * tablet.mScale) / 2, 1e-9);
    EXPECT_NEAR(tablet.edgeShift(0, -167.85).y, -tablet.yMargin, 1e-9);
    EXPECT_NEAR(tablet.edgeShift(0, 159.75).y, tablet.yMargin, 1e-9);
    EXPECT_DOUBLE_EQ(tablet.edgeShift(264, 126).y, 0) << "the side columns stay";
    // To cover this view the single factor must reach the larger fit, 320 / 360 = 0.889, so the
    // width runs past the edges.
    const AxisPair cover = tablet.coverScale();
    EXPECT_DOUBLE_EQ(cover.x, cover.y);
    EXPECT_GE(640 * cover.x, 426.67 - 1e-9);
    EXPECT_GE(360 * cover.y, 320 - 1e-9);

    const auto kept = GlobalVariable::measure(240, 160, 480, 270, ScreenFit::keepShapes);
    const auto stretched = GlobalVariable::measure(240, 160, 480, 270, ScreenFit::stretch);
    EXPECT_DOUBLE_EQ(kept.xScale, stretched.xScale);
    EXPECT_DOUBLE_EQ(kept.yScale, stretched.yScale);
    EXPECT_DOUBLE_EQ(kept.edgeShift(-296, -167.85).x, 0);
    EXPECT_DOUBLE_EQ(kept.edgeShift(-296, -167.85).y, 0);
    EXPECT_DOUBLE_EQ(stretched.edgeShift(-296, 200).y, 0);
}
