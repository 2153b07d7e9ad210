/*
 * Checks the stateless helpers of UtilityBasic: number and time text, level and bar arithmetic,
 * bet steps and weighted picks. Exact results come from tables of cases, while the weighted draw
 * is sampled with a fixed seed. The bet steps and the draw take their data from GlobalVariable, so
 * changes to its grid or its weights reach these tests.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "core/GlobalVariable.h"
#include "core/Random.h"
#include "core/UtilityBasic.h"

TEST(UtilityBasic, CommaGroupsTheLeadingDigits) {
    // Digits are grouped from the right and the sign is not counted as one. The last value does
    // not fit in 32 bits.
    const std::vector<std::pair<std::int64_t, const char*>> whole = {
        {0, "0"},
        {100, "100"},
        {999, "999"},
        {1000, "1,000"},
        {300000, "300,000"},
        {1234567, "1,234,567"},
        {-1234, "-1,234"},
        {4000000000, "4,000,000,000"},
    };
    for (const auto& [number, text] : whole)
        EXPECT_EQ(UtilityBasic::comma(number), text);
    // For reals only the whole part is grouped, a zero fraction is not printed, and -0.5 keeps its
    // sign although its whole part is zero.
    EXPECT_EQ(UtilityBasic::comma(1234.5), "1,234.5");
    EXPECT_EQ(UtilityBasic::comma(3000.0), "3,000");
    EXPECT_EQ(UtilityBasic::comma(-0.5), "-0.5");
}

TEST(UtilityBasic, PrintTimeWritesHoursMinutesSeconds) {
    // Hours are not wrapped into days: 360000 / 3600 = 100, which takes three digits.
    const std::vector<std::pair<std::int64_t, const char*>> cases = {
        {0, "00:00:00"}, {1800, "00:30:00"}, {3599, "00:59:59"}, {3661, "01:01:01"}, {360000, "100:00:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(UtilityBasic::printTime(seconds), text);
}

TEST(UtilityBasic, LevelAndFillRatio) {
    // Level n ends at a score of 100 * n inclusive, so 100 is still level 1, just above it is
    // level 2, and 1401 is level 15. A score of 0 also gives level 1.
    EXPECT_EQ(UtilityBasic::calculateLevel(0), 1);
    EXPECT_EQ(UtilityBasic::calculateLevel(1), 1);
    EXPECT_EQ(UtilityBasic::calculateLevel(100), 1);
    EXPECT_EQ(UtilityBasic::calculateLevel(100.001), 2);
    EXPECT_EQ(UtilityBasic::calculateLevel(200), 2);
    EXPECT_EQ(UtilityBasic::calculateLevel(1401), 15);
    // Scores no int level can hold stop at the largest level instead of an undefined cast.
    EXPECT_EQ(UtilityBasic::calculateLevel(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(UtilityBasic::calculateLevel(std::numeric_limits<double>::infinity()),
              std::numeric_limits<int>::max());
    // NaN fails every ordered comparison, so limits alone may not catch it; it has to come out as
    // level 1.
    EXPECT_EQ(UtilityBasic::calculateLevel(std::numeric_limits<double>::quiet_NaN()), 1);
    EXPECT_EQ(UtilityBasic::calculateLevel(-1e300), 1);

    // The bar runs from 0.1 to 1 across the 100 points of a level: a score of 150 at level 2 is
    // halfway, 0.1 + 0.9 * 50 / 100 = 0.55.
    EXPECT_NEAR(UtilityBasic::setFillRatio(1, 1), 0.109, 1e-12);
    EXPECT_NEAR(UtilityBasic::setFillRatio(150, 2), 0.55, 1e-12);
    EXPECT_NEAR(UtilityBasic::setFillRatio(200, 2), 1.0, 1e-12);
    EXPECT_NEAR(UtilityBasic::setFillRatio(50, 3), 0.1, 1e-12);  // below the level's start: empty bar
}

TEST(UtilityBasic, BetStepsAlongTheGridAndStopAtItsEnds) {
    const auto& grid = GlobalVariable::LineMultiplierGrid;
    // Stops one short of the end because each pass also reads the following grid value.
    for (std::size_t i = 0; i + 1 < grid.size(); ++i) {
        EXPECT_EQ(UtilityBasic::increaseLineMultiplier(grid[i]), grid[i + 1]);
        EXPECT_EQ(UtilityBasic::decreaseLineMultiplier(grid[i + 1]), grid[i]);
    }
    EXPECT_EQ(UtilityBasic::increaseLineMultiplier(10000000), 10000000);
    EXPECT_EQ(UtilityBasic::decreaseLineMultiplier(100), 100);
    // Off-grid values (a hand-edited record) step onto the grid.
    EXPECT_EQ(UtilityBasic::increaseLineMultiplier(150), 200);
    EXPECT_EQ(UtilityBasic::decreaseLineMultiplier(150), 100);
}

TEST(UtilityBasic, SkewedPickFollowsRunningSums) {
    struct Case {
        std::vector<int> weights;
        int r, expected;
    };
    // The pick is the first index, counted from 1, whose running sum reaches r. The first list
    // sums to 25, 75, 95, 100, so 26 gives 2. A weight of zero adds nothing and is passed over: in
    // the second list 31 skips from index 2 to 9.
    const std::vector<Case> cases = {
        {{25, 50, 20, 5}, 1, 1},
        {{25, 50, 20, 5}, 25, 1},
        {{25, 50, 20, 5}, 26, 2},
        {{25, 50, 20, 5}, 75, 2},
        {{25, 50, 20, 5}, 76, 3},
        {{25, 50, 20, 5}, 95, 3},
        {{25, 50, 20, 5}, 96, 4},
        {{25, 50, 20, 5}, 100, 4},
        {{0, 30, 0, 0, 0, 0, 0, 0, 70}, 1, 2},
        {{0, 30, 0, 0, 0, 0, 0, 0, 70}, 30, 2},
        {{0, 30, 0, 0, 0, 0, 0, 0, 70}, 31, 9},
        {{0, 30, 0, 0, 0, 0, 0, 0, 70}, 100, 9},
        {{10, 10}, 50, 1},  // weights short of r: index 1
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UtilityBasic::skewedPick(c.r, static_cast<int>(c.weights.size()), c.weights), c.expected)
            << "r=" << c.r;
    }
}

TEST(UtilityBasic, SkewedRandomDrawsByWeight) {
    Random random(3);
    std::array<int, 4> counts{};
    constexpr int kDraws = 40000;
    for (int i = 0; i < kDraws; ++i) {
        // The draw counts from 1, the array from 0.
        ++counts[UtilityBasic::skewedRandom(random, 4, GlobalVariable::canyonBigWinDistribution) - 1];
    }
    const std::array<double, 4> expected = {0.25, 0.50, 0.20, 0.05};
    // For the share of 0.50 the standard error over 40,000 draws is 0.0025, so the tolerance is
    // nearly five times that.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(counts[i] / double(kDraws), expected[i], 0.012) << i + 1;
}

TEST(UtilityBasic, ArithmeticHelpers) {
    // The largest value occurs twice and at neither end of the list.
    const std::array<double, 5> delays = {0, 1, 4, 4, 2};
    EXPECT_EQ(UtilityBasic::max(delays), 4);
    EXPECT_DOUBLE_EQ(UtilityBasic::distBetween(0, 0, 3, 4), 5);
    EXPECT_EQ(UtilityBasic::getSign(-0.1), -1);
    EXPECT_EQ(UtilityBasic::getSign(0), 0);
    EXPECT_EQ(UtilityBasic::getSign(7), 1);
}
