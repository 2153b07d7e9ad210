#pragma once

#include <cstdint>
#include <string>

// The progress line drawn on a terminal: a bar, the share done, the rate and the time left, e.g.
// "[##########          ]  50%  41.2 M spins/s  12 s left". Needs total >= 1; before anything is
// done, and with no time gone, the rate and time left are left out.
std::string progressLine(std::int64_t done, std::int64_t total, double seconds);

// A duration for people: "45 s", "12 min 5 s", "3 h 2 min".
std::string durationText(double seconds);
