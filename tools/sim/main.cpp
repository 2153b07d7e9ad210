// slots-sim: plays many spins of a board headless, with the game's own rules, and prints one JSON
// report; `slots-sim merge` combines the reports of a run's shards. See README.md.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Progress.h"
#include "RunPlot.h"
#include "SimOptions.h"
#include "SimReport.h"
#include "Simulator.h"

namespace {

// Draws the progress line on stderr once the run has taken a second, while the run goes on
// elsewhere, and wipes it when the run is done.
void showProgress(std::future<SimResult>& run, const std::atomic<std::int64_t>& done, std::int64_t total) {
    using namespace std::chrono_literals;
    const auto start = std::chrono::steady_clock::now();
    std::size_t shown = 0;
    while (run.wait_for(250ms) != std::future_status::ready) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds < 1)
            continue;
        const std::string line = progressLine(done.load(std::memory_order_relaxed), total, seconds);
        std::fprintf(stderr, "\r%s%*s", line.c_str(),
                     static_cast<int>(shown > line.size() ? shown - line.size() : 0), "");
        std::fflush(stderr);
        shown = std::max(shown, line.size());
    }
    if (shown > 0)
        std::fprintf(stderr, "\r%*s\r", static_cast<int>(shown), "");
}

// Writes the report to the file, or to stdout for an empty path; false when the file fails.
bool writeReport(const nlohmann::ordered_json& report, const std::string& path) {
    const std::string text = report.dump(2) + "\n";
    if (path.empty()) {
        std::cout << text << std::flush;
        return static_cast<bool>(std::cout);
    }
    std::ofstream file(path);
    file << text;
    return static_cast<bool>(file.flush());
}

// slots-sim merge [--output FILE] [--quiet] REPORT...
int mergeCommand(const std::vector<std::string_view>& arguments) {
    std::string output;
    bool quiet = false;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--quiet") {
            quiet = true;
        } else if (arguments[i] == "--output") {
            if (++i == arguments.size()) {
                std::cerr << "slots-sim merge: --output: missing value\n";
                return 2;
            }
            output = arguments[i];
        } else if (arguments[i].starts_with("--")) {
            std::cerr << "slots-sim merge: unknown option '" << arguments[i] << "'\n";
            return 2;
        } else {
            names.emplace_back(arguments[i]);
        }
    }
    if (names.empty()) {
        std::cerr << "slots-sim merge: no reports given (slots-sim merge REPORT...)\n";
        return 2;
    }
    std::vector<nlohmann::json> reports;
    for (const std::string& name : names) {
        std::ifstream file(name);
        std::stringstream text;
        text << file.rdbuf();
        if (!file) {
            std::cerr << "slots-sim merge: cannot read '" << name << "'\n";
            return 2;
        }
        reports.push_back(nlohmann::json::parse(text.str(), nullptr, false));
        if (reports.back().is_discarded()) {
            std::cerr << "slots-sim merge: '" << name << "' is not JSON\n";
            return 2;
        }
    }
    const auto merged = mergeReports(reports, names);
    if (const auto* error = std::get_if<std::string>(&merged)) {
        std::cerr << "slots-sim merge: " << *error << '\n';
        return 2;
    }
    const auto& report = std::get<nlohmann::ordered_json>(merged);
    if (!writeReport(report, output)) {
        std::cerr << "slots-sim merge: --output: writing '" << output << "' failed\n";
        return 1;
    }
    if (!quiet)
        std::cerr << reportSummary(report);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (!arguments.empty() && arguments.front() == "merge")
        return mergeCommand({arguments.begin() + 1, arguments.end()});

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
    RunTrace trace;
    RunTrace* traceTarget = options.plotPath.empty() ? nullptr : &trace;
    auto run = std::async(std::launch::async,
                          [&] { return runSimulation(options, &done, dumpTarget, nullptr, traceTarget); });
    if (!options.quiet && isatty(STDERR_FILENO))
        showProgress(run, done, std::max<std::int64_t>(1, shardSpins(options)));
    const SimResult result = run.get();

    if (dumpTarget != nullptr) {
        dumpFile << dump;
        if (!dumpFile.flush()) {
            std::cerr << "slots-sim: --dump: writing '" << options.dumpPath << "' failed\n";
            return 1;
        }
    }
    const nlohmann::ordered_json report = simReport(options, result);
    if (!writeReport(report, options.outputPath)) {
        std::cerr << "slots-sim: --output: writing '" << options.outputPath << "' failed\n";
        return 1;
    }
    // After the report, so that a picture that cannot be written costs nothing of the run.
    if (traceTarget != nullptr) {
        const auto picture = renderRunPlot(plotFigures(options, result.tally, trace),
                                           plotFormatOf(options.plotPath).value_or(PlotFormat::png));
        std::ofstream plotFile(options.plotPath, std::ios::binary);
        if (picture.index() == 0)
            plotFile << std::get<0>(picture);
        if (picture.index() != 0 || !plotFile.flush()) {
            std::cerr << "slots-sim: --plot: writing '" << options.plotPath << "' failed"
                      << (picture.index() != 0 ? ": " + std::get<1>(picture) : std::string()) << '\n';
            return 1;
        }
    }
    if (!options.quiet)
        std::cerr << reportSummary(report);
    return 0;
}
