#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Store.h"

// The options of the `slots` executable.
struct CommandLine {
    bool headless = false;
    bool simulator = false;              // behave as the development simulator
    std::optional<std::string> dataDir;  // documents folder instead of the per-user one
    std::optional<std::uint64_t> seed;   // random seed instead of one from the OS
    int width = 1280;                    // window (or headless frame) size in pixels
    int height = 720;
    std::optional<std::string> script;  // headless script file, "-" for standard input
    std::optional<std::string> settingsFile;
    std::optional<std::string> assetsDir;  // where "assets/..." is found
    std::optional<std::string> boardsDir;  // a folder of board files loaded after the shipped ones
    StoreKind store = StoreKind::apple;    // the sandbox store played: --store apple, android or none
    bool help = false;

    // Parses argv; on a bad option returns nothing and sets error to one line naming it.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
    // The usage text printed by --help.
    static std::string usage();
};
