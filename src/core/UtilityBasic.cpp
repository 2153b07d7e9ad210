/*
 * Turns numbers, times and raw bytes into display text, and does the small arithmetic behind
 * levels, bet steps and weighted draws. Nothing here keeps state, so the calls need no order; the
 * level and bet functions take their constants from GlobalVariable. Both comma overloads end in
 * groupLeadingDigits, and skewedRandom supplies the draw that skewedPick resolves. saturatingAdd
 * and calculateLevel stop at the limit of their type instead of reporting an error.
 */
#include "core/UtilityBasic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/GlobalVariable.h"
#include "core/Random.h"

namespace UtilityBasic {

std::int64_t saturatingAdd(std::int64_t balance, std::int64_t amount) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    if (amount <= 0)
        return balance;
    // Compares against kMax - amount because balance + amount could itself overflow; the
    // subtraction cannot, as amount is positive here.
    return balance > kMax - amount ? kMax : balance + amount;
}

std::string printable(std::string_view text, std::size_t maxBytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    // maxBytes limits the input, not the output: an escaped byte takes four characters, so 200
    // newlines give 800.
    for (const char c : text.substr(0, maxBytes)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            shown.push_back(c);
        } else {
            shown += "\\x";
            shown.push_back(kHex[byte >> 4]);
            shown.push_back(kHex[byte & 0xf]);
        }
    }
    if (text.size() > maxBytes)
        shown += "...";
    return shown;
}

namespace {

// Groups the leading run of digits (after an optional minus sign) in threes.
std::string groupLeadingDigits(const std::string& text) {
    const std::size_t start = (!text.empty() && text[0] == '-') ? 1 : 0;
    std::size_t end = start;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
        ++end;
    }
    std::string grouped = text.substr(0, start);
    for (std::size_t i = start; i < end; ++i) {
        // A comma goes where a multiple of three digits remains: "-1234567" has end 8, so at i = 2
        // and i = 5, giving "-1,234,567". The i > start test keeps "123" from becoming ",123".
        if (i > start && (end - i) % 3 == 0)
            grouped += ',';
        grouped += text[i];
    }
    grouped += text.substr(end);
    return grouped;
}

}  // namespace

std::string comma(std::int64_t number) {
    return groupLeadingDigits(std::to_string(number));
}

std::string comma(double number) {
    // Below 1e15 a whole double converts to an integer exactly. Larger values go through %.14g,
    // where 1e15 becomes "1e+15", and "inf" has no leading digits to group.
    if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e15) {
        return comma(static_cast<std::int64_t>(number));
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14g", number);
    return groupLeadingDigits(buffer);
}

std::string printTime(std::int64_t seconds) {
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = (seconds - 3600 * hours) / 60;
    const std::int64_t rest = seconds - 3600 * hours - 60 * minutes;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(rest));
    return buffer;
}

int calculateLevel(double totalScore) {
    // Clamped before the cast: a score past the int range (or NaN) must not be an undefined conversion.
    const double level = std::ceil(totalScore / GlobalVariable::scoreToLevelRatio);
    // Negated so that NaN, which fails every comparison, also gives level 1.
    if (!(level > 1))
        return 1;
    return level >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                         : static_cast<int>(level);
}

double setFillRatio(double score, int level) {
    const double ratio = GlobalVariable::scoreToLevelRatio;
    // Level n starts at (n - 1) * ratio, so a score halfway through its level gives 0.9 * 0.5 +
    // 0.1 = 0.55. Only the lower end is clamped: a score beyond the given level returns more than
    // 1.
    const double reached = std::max(score - (level - 1) * ratio, 0.0) / ratio;
    return 0.9 * reached + 0.1;
}

std::int64_t increaseLineMultiplier(std::int64_t lineMultiplier) {
    const auto& grid = GlobalVariable::LineMultiplierGrid;
    // The first step strictly above the value; the binary search needs the grid sorted ascending
    // and not empty.
    const auto it = std::upper_bound(grid.begin(), grid.end(), lineMultiplier);
    return it == grid.end() ? grid.back() : *it;
}

std::int64_t decreaseLineMultiplier(std::int64_t lineMultiplier) {
    const auto& grid = GlobalVariable::LineMultiplierGrid;
    // The first step not below the value, so the one before it is strictly smaller.
    const auto it = std::lower_bound(grid.begin(), grid.end(), lineMultiplier);
    return it == grid.begin() ? grid.front() : *(it - 1);
}

int skewedPick(int r, int n, std::span<const int> weights) {
    int sum = 0;
    for (int index = 1; index <= n && index <= static_cast<int>(weights.size()); ++index) {
        // With weights 50, 30, 20 and r = 60 the sums run 50, 80, so index 2 is returned.
        sum += weights[index - 1];
        if (sum >= r) {
            return index;
        }
    }
    return 1;
}

int skewedRandom(Random& random, int n, std::span<const int> weights) {
    return skewedPick(random.uniform(1, 100), n, weights);
}

double max(std::span<const double> numbers) {
    // The list must not be empty: front() has no defined result on an empty span.
    double best = numbers.front();
    for (double value : numbers) {
        if (value > best)
            best = value;
    }
    return best;
}

double distBetween(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

int getSign(double number) {
    return number > 0 ? 1 : (number < 0 ? -1 : 0);
}

}  // namespace UtilityBasic
