/*
 * Compares the fallback number conversions with the standard library's from_chars and to_chars,
 * using the library's answer as the expected one instead of fixed strings. For reading, the error
 * code, the stopping place and the value must agree; for writing, the exact characters. It
 * therefore has to be built with a standard library that offers both functions for double.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "portable/FloatChars.h"

// The stand-in must read and write exactly as the standard library does where it has float charconv:
// the browser build's script numbers, record numbers and shown amounts come out of it.

TEST(FloatChars, TheFallbackReadsAsFromChars) {
    // Among these are texts where from_chars stops early or refuses. "1e" reads as 1 and stops
    // before the e, as an exponent needs digits; "0x10" reads as 0 and stops at the x; "+1" and "
    // 1" are errors, since neither a plus sign nor leading space is accepted.
    for (const std::string text : {"0",
                                   "-0",
                                   "12",
                                   "3.25",
                                   ".5",
                                   "5.",
                                   "-.5",
                                   "1e5",
                                   "1E-3",
                                   "1e",
                                   "1e+",
                                   "2e+3x",
                                   "+1",
                                   " 1",
                                   "",
                                   "-",
                                   ".",
                                   "abc",
                                   "0x10",
                                   "inf",
                                   "-INF",
                                   "infinity",
                                   "infinit",
                                   "nan",
                                   "NaN(12)",
                                   "nan(",
                                   "1e400",
                                   "-1e400",
                                   "1e-400",
                                   "4.9e-324",
                                   "1.7976931348623157e308",
                                   "00012.500",
                                   "1.2.3",
                                   "12 ",
                                   "9007199254740993",
                                   "1000000000000000000000000"}) {
        SCOPED_TRACE("'" + text + "'");
        // None of the texts stands for -7, so finding it afterwards shows that the function did
        // not write a result.
        double expected = -7, got = -7;
        const auto want = std::from_chars(text.data(), text.data() + text.size(), expected);
        const auto have = portable::fallback::fromChars(text.data(), text.data() + text.size(), got);
        EXPECT_EQ(have.ec, want.ec);
        EXPECT_EQ(have.ptr - text.data(), want.ptr - text.data());
        // NaN is unequal even to itself, so an equality check would fail on a correct result; for
        // it, the code and the stopping place have to do.
        if (want.ec == std::errc{} && !std::isnan(expected)) {
            EXPECT_EQ(got, expected);
            // -0.0 == 0.0 holds, so the sign has to be compared separately for "-0".
            EXPECT_EQ(std::signbit(got), std::signbit(expected));
        }
        if (want.ec != std::errc{})
            EXPECT_EQ(got, -7) << "left as it was";
    }
}

TEST(FloatChars, TheFallbackWritesAsToCharsFixed) {
    for (const double d : {0.0, -0.0, 1.0, 0.5, 0.1, 2.0 / 3.0, 123456.789, 1e21, 1e-7, -3.75, 5e-324, 1e300,
                           std::numeric_limits<double>::max(), 0.30000000000000004}) {
        SCOPED_TRACE(d);
        // Fixed notation gets long: the largest double has 309 digits, and 5e-324 needs 326
        // characters with its leading "0.".
        char want[400], have[400];
        const auto w = std::to_chars(want, want + sizeof want, d, std::chars_format::fixed);
        const auto h = portable::fallback::toCharsFixed(have, have + sizeof have, d);
        // Must hold before the strings are built, because ptr marks the end of written text only
        // on success.
        ASSERT_EQ(h.ec, w.ec);
        EXPECT_EQ(std::string(have, h.ptr), std::string(want, w.ptr));
    }
    char tiny[3];
    // "1234.5" needs six characters and three are available, so the call must report this and not
    // write past the end.
    EXPECT_EQ(portable::fallback::toCharsFixed(tiny, tiny + sizeof tiny, 1234.5).ec,
              std::errc::value_too_large);
}
