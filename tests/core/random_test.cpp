/*
 * Pins down the seeded generator: equal seeds give equal sequences, and both uniform draws keep
 * their range and spread. The seeds are fixed, so the statistical checks give the same verdict on
 * each run.
 */
#include "core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

TEST(Random, SameSeedSameDrawsAndStateIsComparable) {
    Random a(42), b(42), c(43);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // A copy carries its own state: 100 draws from a leave saved at the first draw of seed 42.
    Random saved = a;
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.next(), b.next());
    EXPECT_NE(a, saved);
    EXPECT_EQ(saved.next(), Random(42).next());
}

TEST(Random, UniformStaysInRangeAndCoversBothEnds) {
    Random random(7);
    std::array<int, 13> seen{};
    for (int i = 0; i < 20000; ++i) {
        const int value = random.uniform(1, 13);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 13);
        ++seen[value - 1];
    }
    // Chi-square with 12 degrees of freedom; 32.9 is the 0.1% critical value.
    double chi = 0;
    // 13 equally likely values share the draws, about 1538.5 each.
    const double expected = 20000.0 / 13;
    for (int count : seen) chi += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chi, 32.9);
    EXPECT_EQ(random.uniform(5, 5), 5);
    EXPECT_EQ(Random(1).uniform(-3, -3), -3);
}

TEST(Random, Uniform01IsAHalfOpenUnitInterval) {
    Random random(9);
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const double x = random.uniform01();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        sum += x;
    }
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}
