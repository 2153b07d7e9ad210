/*
 * Pins down the arithmetic that spreads n x n bursts over the frame and over time. Cells are
 * counted from 0 and copies from 1. The first test fixes the cell bounds as plain numbers, and the
 * second relies on those same bounds to judge random placements. A fixed seed makes the draws
 * repeat from run to run.
 */
#include <gtest/gtest.h>

#include <set>

#include "bonus/BurstGrid.h"
#include "core/Random.h"

TEST(BurstGrid, CellRangesCutTheFrameIntoTwoNPlusThreeSteps) {
    struct Case {
        double length;
        int n;
        std::vector<std::pair<int, int>> ranges;  // by cell index from 0
    };
    // Positions count from the middle of the frame. For 640 and n = 3 a step is 640 / 9 = 71.1;
    // cell 0 runs from -3 to -1 steps, -213.3 to -71.1, with the fractions cut off toward zero.
    // That leaves one and a half steps free at either edge.
    const Case cases[] = {
        {640, 3, {{-213, -71}, {-71, 71}, {71, 213}}},
        {640, 4, {{-232, -116}, {-116, 0}, {0, 116}, {116, 232}}},
        {360, 3, {{-120, -40}, {-40, 40}, {40, 120}}},
        {360, 4, {{-130, -65}, {-65, 0}, {0, 65}, {65, 130}}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < c.n; ++i) {
            const BurstGrid::Range r = BurstGrid::range(c.length, c.n, i);
            EXPECT_EQ(std::make_pair(r.low, r.high), c.ranges[static_cast<std::size_t>(i)])
                << c.length << " " << c.n << "x" << c.n << " cell " << i;
        }
    }
}

TEST(BurstGrid, CopyKLiesInColumnKModNAndRowKMinusOneOverN) {
    for (const int n : {3, 4}) {
        std::vector<std::set<int>> xs(static_cast<std::size_t>(n * n)), ys(xs.size());
        Random random(11);
        for (int draw = 0; draw < 3000; ++draw) {
            const auto points = BurstGrid::positions(random, n);
            ASSERT_EQ(points.size(), xs.size());
            for (std::size_t k = 0; k < points.size(); ++k) {
                // With n = 3, copy 3 lands in column 0 of row 0 and copy 4 in column 1 of row 1.
                const int copy = static_cast<int>(k) + 1;
                const auto x = BurstGrid::range(640, n, copy % n),
                           y = BurstGrid::range(360, n, (copy - 1) / n);
                EXPECT_EQ(points[k].x, std::floor(points[k].x));
                EXPECT_GE(points[k].x, x.low);
                EXPECT_LE(points[k].x, x.high);
                EXPECT_GE(points[k].y, y.low);
                EXPECT_LE(points[k].y, y.high);
                xs[k].insert(static_cast<int>(points[k].x));
                ys[k].insert(static_cast<int>(points[k].y));
            }
        }
        // Both ends can come up: the ranges are inclusive.
        EXPECT_TRUE(xs[0].count(BurstGrid::range(640, n, 1).low) &&
                    xs[0].count(BurstGrid::range(640, n, 1).high))
            << "copy 1 sits in the second column";
        EXPECT_TRUE(xs[static_cast<std::size_t>(n - 1)].count(BurstGrid::range(640, n, 0).low))
            << "copy n sits in the first column";
    }
}

TEST(BurstGrid, StartTimesSpreadOverTheSpan) {
    struct Case {
        double span;
        int firstStep, n, k;
        double start;
    };
    // The start is span * (firstStep + k - 1) / (n * n). For 1700, 0, 3 and copy 2 that is 1700 /
    // 9 = 188.9; with firstStep 1 the last copy starts exactly at the end of the span.
    const Case cases[] = {
        {1700, 0, 3, 1, 0},
        {1700, 0, 3, 2, 188.888888888889},
        {1700, 0, 3, 9, 1511.11111111111},
        {2550, 0, 4, 2, 159.375},
        {2550, 0, 4, 16, 2390.625},
        {1800, 1, 4, 1, 112.5},
        {1800, 1, 4, 2, 225},
        {1800, 1, 4, 16, 1800},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(BurstGrid::startMs(c.span, c.firstStep, c.n, c.k), c.start, 1e-9)
            << c.span << " k " << c.k;
}
