// slots-sim: plays many spins of a board headless, with the game's own rules, and prints one JSON
// report; `slots-sim merge` combines the reports of a run's shards. See README.md.
#include <signal.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Progress.h"
#include "ReportFiles.h"
#include "RunPlot.h"
#include "SimOptions.h"
#include "SimReport.h"
#include "Simulator.h"
#include "slots/BoardLoader.h"
#include "slots/LineScan.h"

namespace {

// SIGINT or SIGTERM, once one came: the run takes no more chunks and reports what it played.
std::atomic<bool> stopRequested{false};
std::atomic<int> stopSignal{0};

void requestStop(int signal) {
    stopSignal = signal;
    stopRequested = true;
}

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

// Why the dump of options' run cannot fit in the free space of its folder (every dump line is at
// least kMinDumpLineBytes long), or nothing when it may.
std::optional<std::string> dumpRoomRefusal(const SimOptions& options) {
    const std::filesystem::path parent = std::filesystem::path(options.dumpPath).parent_path();
    struct statvfs disk {};
    if (::statvfs(parent.empty() ? "." : parent.c_str(), &disk) != 0)
        return std::nullopt;  // unknown: the writes will tell
    const auto room = static_cast<double>(disk.f_bavail) * static_cast<double>(disk.f_frsize);
    const auto needed = static_cast<double>(shardSpins(options)) * kMinDumpLineBytes;
    if (needed <= room)
        return std::nullopt;
    char words[160];
    std::snprintf(words, sizeof words,
                  "%lld paid spins dump at least %.1f GB, and the folder has %.1f GB free",
                  static_cast<long long>(shardSpins(options)), needed / 1e9, room / 1e9);
    return std::string(words);
}

// Writes the report to the file, or to stdout without one; false when the write fails.
bool writeReport(const nlohmann::ordered_json& report, std::optional<OutputFile>& file) {
    const std::string text = report.dump(2) + "\n";
    if (!file) {
        std::cout << text << std::flush;
        return static_cast<bool>(std::cout);
    }
    return file->write(text);
}

// The file of an --output or --dump path, opened now; nothing for an empty path (stdout), or a
// one-line error naming the option.
std::variant<std::optional<OutputFile>, std::string> openOutput(const char* option, const std::string& path) {
    if (path.empty())
        return std::optional<OutputFile>();
    auto file = OutputFile::open(path);
    if (auto* error = std::get_if<std::string>(&file))
        return std::string(option) + ": '" + path + "' " + *error;
    return std::optional<OutputFile>(std::move(std::get<OutputFile>(file)));
}

// slots-sim merge [--output FILE] [--boards-dir DIR] [--quiet] REPORT...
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
        } else if (arguments[i] == "--boards-dir") {
            // The reports of a board of a data folder name it: it must be loaded to be known.
            if (++i == arguments.size()) {
                std::cerr << "slots-sim merge: --boards-dir: missing value\n";
                return 2;
            }
            if (const std::string refusal = loadBoardFolder(std::string(arguments[i])); !refusal.empty()) {
                std::cerr << "slots-sim merge: --boards-dir: " << refusal << "\n";
                return 2;
            }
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
    auto opened = openOutput("--output", output);
    if (const auto* error = std::get_if<std::string>(&opened)) {
        std::cerr << "slots-sim merge: " << *error << '\n';
        return 2;
    }
    std::vector<nlohmann::json> reports;
    for (const std::string& name : names) {
        auto report = readReport(name);
        if (const auto* error = std::get_if<std::string>(&report)) {
            std::cerr << "slots-sim merge: '" << name << "' " << *error << '\n';
            return 2;
        }
        reports.push_back(std::move(std::get<nlohmann::json>(report)));
    }
    const auto merged = mergeReports(reports, names);
    if (const auto* error = std::get_if<std::string>(&merged)) {
        std::cerr << "slots-sim merge: " << *error << '\n';
        return 2;
    }
    const auto& report = std::get<nlohmann::ordered_json>(merged);
    if (!writeReport(report, std::get<std::optional<OutputFile>>(opened))) {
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

    // Every file is opened before the run, so that one that cannot be written costs no run.
    auto dumpOpened = openOutput("--dump", options.dumpPath);
    auto outputOpened = openOutput("--output", options.outputPath);
    auto plotOpened = openOutput("--plot", options.plotPath);
    for (const auto* opened : {&dumpOpened, &outputOpened, &plotOpened}) {
        if (const auto* error = std::get_if<std::string>(opened)) {
            std::cerr << "slots-sim: " << *error << '\n';
            return 2;
        }
    }
    std::optional<OutputFile>& dumpFile = std::get<std::optional<OutputFile>>(dumpOpened);
    std::optional<OutputFile>& outputFile = std::get<std::optional<OutputFile>>(outputOpened);
    std::optional<OutputFile>& plotFile = std::get<std::optional<OutputFile>>(plotOpened);

    // The dump is streamed to its temporary file as the run goes, and renamed over the file at the
    // end; what it cannot hold is refused first.
    if (dumpFile) {
        if (const auto refused = dumpRoomRefusal(options)) {
            std::cerr << "slots-sim: --dump: " << *refused << '\n';
            return 2;
        }
        if (!dumpFile->begin()) {
            std::cerr << "slots-sim: --dump: writing '" << options.dumpPath << "' failed\n";
            return 1;
        }
    }
    const DumpSink toDumpFile = [&dumpFile](std::string_view text) { return dumpFile->append(text); };
    const DumpSink* dumpSink = dumpFile ? &toDumpFile : nullptr;

    std::atomic<std::int64_t> done{0};
    RunTrace trace;
    RunTrace* traceTarget = options.plotPath.empty() ? nullptr : &trace;
    struct sigaction onStop {};
    onStop.sa_handler = requestStop;
    sigemptyset(&onStop.sa_mask);
    ::sigaction(SIGINT, &onStop, nullptr);
    ::sigaction(SIGTERM, &onStop, nullptr);
    auto run = std::async(std::launch::async, [&] {
        return runSimulation(options, &done, nullptr, nullptr, traceTarget, &stopRequested, dumpSink);
    });
    if (!options.quiet && isatty(STDERR_FILENO))
        showProgress(run, done, std::max<std::int64_t>(1, shardSpins(options)));
    const SimResult result = run.get();

    // A run cut short keeps the dump of the chunks it played whole: the same spins as its report.
    if (dumpFile && (result.dumpFailed || !dumpFile->finish())) {
        std::cerr << "slots-sim: --dump: writing '" << options.dumpPath << "' failed\n";
        return 1;
    }
    nlohmann::ordered_json report = simReport(options, result);
    // Cut short by a signal: the chunks played whole are reported, and marked as a part of the run.
    if (result.stopped)
        report["partial"] = true;
    if (!writeReport(report, outputFile)) {
        std::cerr << "slots-sim: --output: writing '" << options.outputPath << "' failed\n";
        return 1;
    }
    // After the report, so that a picture that cannot be written costs nothing of the run.
    if (traceTarget != nullptr) {
        const auto picture = renderRunPlot(plotFigures(options, result.tally, trace),
                                           plotFormatOf(options.plotPath).value_or(PlotFormat::png));
        if (picture.index() != 0 || !plotFile->write(std::get<0>(picture))) {
            std::cerr << "slots-sim: --plot: writing '" << options.plotPath << "' failed"
                      << (picture.index() != 0 ? ": " + std::get<1>(picture) : std::string()) << '\n';
            return 1;
        }
    }
    if (!options.quiet) {
        std::cerr << reportSummary(report);
        // Which scan the random mode ran on, for timing one against another (SLOTS_SCAN_PATH).
        std::cerr << "scan path: " << scanBackendName(scanBackendInUse(boardModel(options.board))) << '\n';
    }
    return result.stopped ? 128 + stopSignal.load() : 0;
}
