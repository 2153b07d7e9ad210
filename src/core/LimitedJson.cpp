#include "core/LimitedJson.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "core/RegularFile.h"
#include "portable/FloatChars.h"

namespace {

bool isNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// True when the number literal is at least 1 in magnitude. Worked out from its digits and exponent,
// since a literal of a thousand digits is beyond any number type.
bool atLeastOne(std::string_view number) {
    if (!number.empty() && number.front() == '-')
        number.remove_prefix(1);
    const std::size_t e = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, e);
    std::int64_t exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = number.substr(e + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
            digits.remove_prefix(1);
        for (const char c : digits) {
            if (c < '0' || c > '9')
                break;
            exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), 1'000'000'000);
        }
        if (negative)
            exponent = -exponent;
    }
    // The power of ten of the leading digit: digits before the point less one, or minus the zeros
    // after it less one.
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::string_view whole = mantissa.substr(0, point);
    const std::size_t firstNonZero = whole.find_first_not_of('0');
    std::int64_t power = 0;
    if (firstNonZero != std::string_view::npos) {
        power = static_cast<std::int64_t>(whole.size() - firstNonZero) - 1;
    } else {
        const std::string_view fraction = point < mantissa.size() ? mantissa.substr(point + 1) : "";
        const std::size_t digit = fraction.find_first_not_of('0');
        if (digit == std::string_view::npos)
            return false;  // zero
        power = -static_cast<std::int64_t>(digit) - 1;
    }
    return power + exponent >= 0;
}

// The number literal as the parser should see it: itself, or the largest double of its sign when it
// lies past the range of a double (which the parser would refuse, and the whole text with it).
std::string_view tameNumber(std::string_view number) {
    double value = 0;
    const auto [end, error] = portable::fromChars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (error != std::errc::result_out_of_range || !atLeastOne(number))
        return number;  // in range, a harmless underflow to 0, or not a number: the parser decides
    return number.front() == '-' ? "-1.7976931348623157e308" : "1.7976931348623157e308";
}

}  // namespace

nlohmann::json parseLimitedJson(std::string_view text, int maxDepth) {
    std::string tamed;
    tamed.reserve(text.size());
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (inString) {
            if (c == '\\' && i + 1 < text.size()) {
                tamed.append(text.substr(i, 2));
                i += 2;
                continue;
            }
            inString = c != '"';
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                return nlohmann::json::value_t::discarded;
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = i;
            while (end < text.size() && isNumberChar(text[end]))
                ++end;
            tamed.append(tameNumber(text.substr(i, end - i)));
            i = end;
            continue;
        }
        tamed.push_back(c);
        ++i;
    }
    return nlohmann::json::parse(tamed, nullptr, /*allow_exceptions=*/false);
}

JsonObjectFile readJsonObject(const std::filesystem::path& path, const JsonLimits& limits) {
    using Outcome = JsonObjectFile::Outcome;
    JsonObjectFile file;
    FileText text = readRegularFile(path, limits.maxBytes);
    switch (text.state) {
        case FileState::read:
            break;
        case FileState::missing:
            file.outcome = Outcome::missing;
            file.problem = "does not exist";
            return file;
        case FileState::tooLarge:
            file.outcome = Outcome::undecodable;
            file.problem = text.error;
            return file;
        case FileState::notRegular:
        case FileState::failed:
            file.outcome = Outcome::unreadable;
            file.problem = text.error;
            return file;
    }
    file.object = parseLimitedJson(text.text, limits.maxDepth);
    if (file.object.is_discarded() || !file.object.is_object()) {
        file.outcome = Outcome::undecodable;
        file.problem = file.object.is_discarded() ? "is not JSON or is nested deeper than " +
                                                        std::to_string(limits.maxDepth) + " levels"
                                                  : "is not a JSON object";
        file.object = nlohmann::json();
        return file;
    }
    file.outcome = Outcome::object;
    return file;
}
