#pragma once

// Reading and writing doubles as std::from_chars and std::to_chars do, also on standard libraries
// that have those only for integers (the browser build's): the same grammar, the same results.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace portable {

// Built on strtod and snprintf (the "C" locale's, as the game never changes it); used where the
// standard library has no floating-point charconv, and tested against it where it has.
namespace fallback {

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

inline bool startsWithNoCase(const char* first, const char* last, const char* word) {
    for (; *word != '\0'; ++first, ++word) {
        if (first == last || (*first | 0x20) != *word)
            return false;
    }
    return true;
}

// The end of the longest prefix that std::from_chars (general format) reads, or first when none.
inline const char* numberEnd(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-')
        ++p;
    if (startsWithNoCase(p, last, "infinity"))
        return p + 8;
    if (startsWithNoCase(p, last, "inf"))
        return p + 3;
    if (startsWithNoCase(p, last, "nan")) {
        p += 3;
        // nan(chars)
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (isDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_'))
                ++q;
            if (q != last && *q == ')')
                return q + 1;
        }
        return p;
    }
    const char* digits = p;
    while (p != last && isDigit(*p))
        ++p;
    bool any = p != digits;
    if (p != last && *p == '.') {
        const char* fraction = ++p;
        while (p != last && isDigit(*p))
            ++p;
        any = any || p != fraction;
    }
    if (!any)
        return first;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e != last && (*e == '+' || *e == '-'))
            ++e;
        const char* exponent = e;
        while (e != last && isDigit(*e))
            ++e;
        if (e != exponent)
            p = e;
    }
    return p;
}

// From the fallback: like std::from_chars(first, last, value).
inline std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    const char* end = numberEnd(first, last);
    if (end == first)
        return {first, std::errc::invalid_argument};
    const std::string text(first, end);
    errno = 0;
    const double read = std::strtod(text.c_str(), nullptr);
    // strtod flags subnormal results too; from_chars refuses only overflow and underflow to zero.
    if (errno == ERANGE && (read == 0 || std::isinf(read)))
        return {end, std::errc::result_out_of_range};
    value = read;
    return {end, std::errc{}};
}

// From the fallback: like std::to_chars(first, last, d, std::chars_format::fixed).
inline std::to_chars_result toCharsFixed(char* first, char* last, double d) {
    std::string text;
    for (int decimals = 0; decimals <= 1100; ++decimals) {
        char buffer[1500];
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, d);
        if (std::strtod(buffer, nullptr) == d) {
            text = buffer;
            break;
        }
    }
    if (text.size() > static_cast<std::size_t>(last - first))
        return {last, std::errc::value_too_large};
    for (char c : text)
        *first++ = c;
    return {first, std::errc{}};
}

}  // namespace fallback

// Reads a double from [first, last) like std::from_chars: no leading space or '+'; on an error value
// is left as it was (result_out_of_range past the range of a double, either way).
inline std::from_chars_result fromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return fallback::fromChars(first, last, value);
#endif
}

// Writes d in fixed notation with the fewest digits that read back as d, like std::to_chars with
// std::chars_format::fixed; value_too_large when it does not fit.
inline std::to_chars_result toCharsFixed(char* first, char* last, double d) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, d, std::chars_format::fixed);
#else
    return fallback::toCharsFixed(first, last, d);
#endif
}

}  // namespace portable
