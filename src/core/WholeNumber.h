#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

// A whole number as read from a JSON file: its value, or which side of the 64-bit range it lies
// past. "12400", "12400.0" and "1.24e4" all read as 12400; a fraction, a non-number or a non-finite
// value is invalid. Every reader of the game's files takes whole numbers through this one rule.
struct WholeNumber {
    enum Kind { value, above, below, invalid } kind = invalid;
    std::int64_t number = 0;
};

// The whole number value holds (see WholeNumber).
WholeNumber wholeNumber(const nlohmann::json& value);
