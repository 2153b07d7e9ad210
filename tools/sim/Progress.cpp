/*
 * Turns a spin count and the seconds gone into a line of terminal text, with the time left worded
 * by the duration formatter.
 */
#include "Progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string durationText(double seconds) {
    // Rounds before choosing units, so 59.6 becomes 60 and reads "1 min 0 s"; a negative time
    // counts as 0.
    const auto whole = static_cast<std::int64_t>(std::llround(std::max(0.0, seconds)));
    char text[48];
    if (whole < 60) {
        std::snprintf(text, sizeof text, "%lld s", static_cast<long long>(whole));
    } else if (whole < 3600) {
        std::snprintf(text, sizeof text, "%lld min %lld s", static_cast<long long>(whole / 60),
                      static_cast<long long>(whole % 60));
    } else {
        std::snprintf(text, sizeof text, "%lld h %lld min", static_cast<long long>(whole / 3600),
                      static_cast<long long>(whole % 3600 / 60));
    }
    return text;
}

std::string progressLine(std::int64_t done, std::int64_t total, double seconds) {
    constexpr int kWidth = 20;
    const double fraction = std::clamp(static_cast<double>(done) / static_cast<double>(total), 0.0, 1.0);
    // Cut down, not rounded, like the percentage below: 0.999 gives 19 marks and 99%.
    const int filled = static_cast<int>(fraction * kWidth);
    std::string line = "[";
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(kWidth - filled), ' ');
    line += ']';
    char text[64];
    std::snprintf(text, sizeof text, " %3d%%", static_cast<int>(fraction * 100));
    line += text;
    if (done > 0 && seconds > 0) {
        // The average rate so far gives the time left: 25 of 100 spins in 10 s is 2.5 a second, so
        // 75 more take 30 s.
        const double rate = static_cast<double>(done) / seconds;
        std::snprintf(text, sizeof text, "  %.1f M spins/s", rate / 1e6);
        line += text;
        line += "  " + durationText(static_cast<double>(total - done) / rate) + " left";
    }
    return line;
}
