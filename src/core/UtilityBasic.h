#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class Random;

// Small stateless helpers shared by the scenes: texts, level, bet steps and weighted draws.
namespace UtilityBasic {

// The number with thousands separators in its leading run of digits: 1234567 -> "1,234,567".
std::string comma(std::int64_t number);
// The same for a real number, written as the shortest plain decimal (1234.5 -> "1,234.5").
std::string comma(double number);

// Outside text as it may go to a terminal: printable ASCII as it is, every other byte as \xNN (so no
// control sequence gets through), cut after maxBytes with "..." after it.
std::string printable(std::string_view text, std::size_t maxBytes = 200);
// How many lines of one kind of notice stderr gets before the rest are counted in one closing line.
inline constexpr int kMaxNoticeLines = 20;

// Hours, minutes and seconds, each at least two digits: 3661 -> "01:01:01".
std::string printTime(std::int64_t seconds);

// The level of a score: max(1, ceiling of totalScore / scoreToLevelRatio).
int calculateLevel(double totalScore);

// balance + amount for an amount owed or credited: a non-positive amount adds nothing, and the sum
// stops at the largest 64-bit value instead of wrapping.
std::int64_t saturatingAdd(std::int64_t balance, std::int64_t amount);

// The level bar's fill, 0.1 for an empty level up to 1 for a full one.
double setFillRatio(double score, int level);

// The next larger step of LineMultiplierGrid, or the same value at the top. A value that is not on
// the grid steps to the nearest grid value above it.
std::int64_t increaseLineMultiplier(std::int64_t lineMultiplier);
// The next smaller step, or the same value at the bottom. Off-grid values step to the nearest below.
std::int64_t decreaseLineMultiplier(std::int64_t lineMultiplier);

// An index from 1 to n drawn by percent weights: r uniform in [1, 100], the first index whose running
// sum of weights reaches r, or 1 when none does. Uses the first n weights (n <= weights.size()).
int skewedRandom(Random& random, int n, std::span<const int> weights);
// The same with the draw r given, so the rule can be checked for every r.
int skewedPick(int r, int n, std::span<const int> weights);

// The largest element of a non-empty list; ties keep the first.
double max(std::span<const double> numbers);

// The straight-line distance between (x1, y1) and (x2, y2).
double distBetween(double x1, double y1, double x2, double y2);

// 1 for a positive number, -1 for a negative one, 0 for zero.
int getSign(double number);

}  // namespace UtilityBasic
