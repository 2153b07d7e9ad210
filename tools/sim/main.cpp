// slots-sim: plays many spins of a board headless, with the game's own rules, and prints one JSON
// report. See README.md for the command line and the report.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <iostream>
#include <string>
#include <vector>

#include "SimOptions.h"
#include "Simulator.h"

namespace {

// Draws the bar on stderr once the run has taken a second, while the run goes on elsewhere.
void showProgress(std::future<SimResult>& run, const std::atomic<std::int64_t>& done, std::int64_t total) {
    using namespace std::chrono_literals;
    const auto start = std::chrono::steady_clock::now();
    bool shown = false;
    while (run.wait_for(100ms) != std::future_status::ready) {
        if (std::chrono::steady_clock::now() - start < 1s)
            continue;
        const double fraction =
            static_cast<double>(done.load(std::memory_order_relaxed)) / static_cast<double>(total);
        const int width = 40;
        const int filled = static_cast<int>(fraction * width);
        std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(static_cast<std::size_t>(filled), '#').c_str(),
                     std::string(static_cast<std::size_t>(width - filled), ' ').c_str(),
                     static_cast<int>(fraction * 100));
        std::fflush(stderr);
        shown = true;
    }
    if (shown)
        std::fprintf(stderr, "\r%*s\r", 48, "");
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto parsed = parseSimOptions(arguments);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "slots-sim: " << *error << '\n';
        return 2;
    }
    const SimOptions& options = std::get<SimOptions>(parsed);
    if (options.help) {
        std::cout << simUsage();
        return 0;
    }

    std::ofstream dumpFile;
    if (!options.dumpPath.empty()) {
        dumpFile.open(options.dumpPath);
        if (!dumpFile) {
            std::cerr << "slots-sim: --dump: cannot write '" << options.dumpPath << "'\n";
            return 2;
        }
    }

    std::atomic<std::int64_t> done{0};
    std::string dump;
    std::string* dumpTarget = dumpFile.is_open() ? &dump : nullptr;
    auto run = std::async(std::launch::async, [&] { return runSimulation(options, &done, dumpTarget); });
    if (isatty(STDERR_FILENO))
        showProgress(run, done, options.spins);
    const SimResult result = run.get();

    if (dumpTarget != nullptr) {
        dumpFile << dump;
        if (!dumpFile.flush()) {
            std::cerr << "slots-sim: --dump: writing '" << options.dumpPath << "' failed\n";
            return 1;
        }
    }
    std::cout << simReport(options, result).dump(2) << '\n';
    return 0;
}
