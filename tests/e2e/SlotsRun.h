#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

// A player record at the largest values it holds: balances, bet, score and the latest start time.
inline constexpr const char* kRecordAtTheCaps =
    R"({"totalAmount":9223372036854775807,"totalGem":9223372036854775807,)"
    R"("lineMultiplier":10000000,"totalScore":1e11,"firstStartTime":4000000000})";

// Runs the real slots binary headless with a script, as a player checking the game would.
struct SlotsRun {
    int exitCode = -1;
    std::vector<nlohmann::json> states;  // the state lines, in order
    std::string errors;                  // standard error

    static std::filesystem::path binary() {
        const char* dir = std::getenv("SLOTS_BINARY_DIR");
        return std::filesystem::path(dir ? dir : ".") / "bin" / "slots";
    }

    // Runs slots --headless --data-dir data [extra] --script FILE with script as FILE. Without a
    // --seed in extra the run is seeded with 1, so that every run of a test plays the same spins.
    static SlotsRun run(const TempDir& work, const std::filesystem::path& data, const std::string& script,
                        std::string extra = "") {
        if (extra.find("--seed") == std::string::npos)
            extra = "--seed 1 " + extra;
        work.write("script.txt", script);
        const auto out = work.path() / "out.txt", err = work.path() / "err.txt";
        const std::string command = "'" + binary().string() + "' --headless --data-dir '" + data.string() +
                                    "' " + extra + " --script '" + (work.path() / "script.txt").string() +
                                    "' > '" + out.string() + "' 2> '" + err.string() + "'";
        SlotsRun r;
        const int status = std::system(command.c_str());
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty())
                r.states.push_back(nlohmann::json::parse(line));
        }
        r.errors = work.read("err.txt");
        return r;
    }
};
