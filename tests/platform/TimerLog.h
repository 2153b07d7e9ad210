#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Runtime.h"

// A runtime on the virtual clock and a log of what its timers did, each entry "what@ms".
struct TimerLogTest : ::testing::Test {
    Runtime runtime{Runtime::Options::virtualClock(1000)};
    std::vector<std::string> log;

    // A callback that logs what, with the time it runs at.
    auto note(std::string what) {
        return [this, what] {
            log.push_back(what + "@" + std::to_string(static_cast<int>(runtime.msSinceStart())));
        };
    }
};
