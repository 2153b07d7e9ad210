/*
 * Sorts a JSON value into an in-range 64-bit integer, a value above or below that range, or
 * invalid, testing each range before its cast.
 */
#include "core/WholeNumber.h"

#include <cmath>
#include <limits>

WholeNumber wholeNumber(const nlohmann::json& value) {
    constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
    // The library counts unsigned numbers as integers too, so they are excluded here and get their
    // own range check.
    if (value.is_number_integer() && !value.is_number_unsigned())
        return {WholeNumber::value, value.get<std::int64_t>()};
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue > static_cast<std::uint64_t>(kInt64Max))
            return {WholeNumber::above, 0};
        return {WholeNumber::value, static_cast<std::int64_t>(unsignedValue)};
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (!std::isfinite(d) || d != std::floor(d))
            return {};
        // 2^63 is exact as a double; anything at or past it is out of range.
        constexpr double kTwoTo63 = 9223372036854775808.0;
        if (d >= kTwoTo63)
            return {WholeNumber::above, 0};
        // Strictly less, because -2^63 itself is the smallest std::int64_t and still fits.
        if (d < -kTwoTo63)
            return {WholeNumber::below, 0};
        return {WholeNumber::value, static_cast<std::int64_t>(d)};
    }
    return {};
}
