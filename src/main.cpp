#include <iostream>
#include <string>
#include <vector>

#include "core/CommandLine.h"
#include "core/GameContext.h"
#include "core/Startup.h"
#include "platform/Runtime.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "slots: " << error << "\n" << CommandLine::usage();
        return 2;
    }
    if (options->help) {
        std::cout << CommandLine::usage();
        return 0;
    }

    Runtime::Options clock;
    if (options->headless) {
        // Headless runs on the virtual clock; the wall clock starts at the real time and moves with it.
        Runtime probe;
        clock.virtualWall = true;
        clock.wallBaseSeconds = probe.wallSeconds();
    }
    Runtime runtime(clock);
    UtilityLoadsave loadsave(options->dataDir ? std::filesystem::path(*options->dataDir) : defaultDocumentsFolder());
    GameContext context(runtime, std::move(loadsave), options->seed.value_or(Random::osSeed()));

    for (const auto& key : loadPlayerRecord(context)) {
        if (key != "totalSpinTimes.Total" && key != "freeCoinsAdNextShowTime" && key != "lastReviewSpinNumber") {
            std::cerr << "slots: gamesettings.json: '" << key << "' was missing or invalid; using its default\n";
        }
    }
    return 0;
}
