// What slots-sim refuses: runs whose counts pass 64 bits, reports no run can write, files that are not
// regular files. Each refusal is one line, and nothing blocks, wraps or floods memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ChunkPlan.h"
#include "ReportFiles.h"
#include "SimOptions.h"
#include "SimReport.h"
#include "Simulator.h"
#include "slots/LineScan.h"
#include "support/TempDir.h"

// POSIX leaves the declaration of environ to the program. runSim hands it on so that the child
// gets this process's environment.
extern char** environ;

namespace {

// 9223372036854775807, the top of the range for spins, balances and 64-bit counts.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

void expectNoTemporaryFiles(const TempDir& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
}

TEST(ChunkPlan, ShardSpinsAddUpToTheRunForEveryShape) {
    // Every small shape against the chunks counted one by one.
    for (std::int64_t spins = 0; spins <= 30; ++spins) {
        for (std::int64_t chunk = 1; chunk <= 8; ++chunk) {
            const std::int64_t chunks = chunksOfRun(spins, chunk);
            ASSERT_EQ(chunks, (spins + chunk - 1) / chunk);
            for (std::int64_t shardCount = 1; shardCount <= 7; ++shardCount) {
                std::int64_t total = 0;
                for (std::int64_t shard = 0; shard < shardCount; ++shard) {
                    std::int64_t counted = 0;
                    for (std::int64_t c = shard; c < chunks; c += shardCount)
                        counted += std::min(chunk, spins - c * chunk);
                    ASSERT_EQ(spinsOfShard(spins, chunk, shardCount, shard), counted)
                        << spins << " spins, chunks of " << chunk << ", shard " << shard << "/" << shardCount;
                    total += counted;
                }
                ASSERT_EQ(total, spins);
            }
        }
    }
    // Near the top of the range, where runSpins + chunkSpins - 1 overflows.
    struct Case {
        std::int64_t spins, chunk, shardCount, shard, chunks, shardSpins;
    };
    const Case cases[] = {
        {9223372036854775000, 1000, 1, 0, 9223372036854775, 9223372036854775000},
        {kMax, 1000, 1, 0, kMax / 1000 + 1, kMax},
        {kMax, 1, 1'000'000, 999'999, kMax, kMax / 1'000'000},
        {kMax, kMax, 2, 1, 1, 0},
        {kMax, kMax - 1, 2, 1, 2, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chunksOfRun(c.spins, c.chunk), c.chunks) << c.spins << " / " << c.chunk;
        EXPECT_EQ(spinsOfShard(c.spins, c.chunk, c.shardCount, c.shard), c.shardSpins)
            << c.spins << " / " << c.chunk;
    }

    // A shard of such a run plays its one spin (the chunk count once wrapped and it played none).
    SimOptions o;
    o.board = canyonBoard();
    o.spins = kMax;
    o.chunkSpins = kMax / 2;
    o.shardCount = 3;
    o.shardIndex = 2;
    const nlohmann::json report = simReport(o, runSimulation(o));
    EXPECT_EQ(report["spins"], 1);
    const std::vector<nlohmann::json> reports = {report};
    EXPECT_TRUE(std::holds_alternative<nlohmann::ordered_json>(mergeReports(reports, {})));

    const std::vector<std::string_view> arguments = {
        "--board", "deer", "--mode", "random", "--spins", "9223372036854775000", "--chunk", "1000"};
    const auto parsed = parseSimOptions(arguments);
    ASSERT_TRUE(std::holds_alternative<SimOptions>(parsed));
    EXPECT_EQ(shardSpins(std::get<SimOptions>(parsed)), 9223372036854775000);
}

// A player from a record at the largest balance the game keeps plays on; the sanitizers of the test
// build stop the run at a balance that overflows.
TEST(Simulator, APlayerAtTheBalanceCapPlaysOn) {
    for (const BoardModel* loaded : allBoards()) {
        const BoardModel& board = *loaded;
        SimOptions o;
        o.board = board;
        o.mode = SimMode::player;
        o.spins = 400;
        o.seed = 3;
        o.lineMultiplier = 10000000;
        o.record = GameSettings::fromJson({{"totalAmount", kMax}, {"totalGem", kMax}}, 0);
        ASSERT_EQ(o.record->totalAmount, kMax);
        std::uint64_t digest = 0;
        const SimResult result = runSimulation(o, nullptr, nullptr, &digest);
        EXPECT_EQ(result.tally.paidSpins, 400);
        EXPECT_GT(result.tally.hits, 0);
    }
}

// Two shards of a Jungle player run, with every kind of count in them.
class MergeChecks : public ::testing::Test {
  protected:
    void SetUp() override {
        o_.board = jungleBoard();
        o_.mode = SimMode::player;
        o_.spins = 3000;
        o_.seed = 11;
        o_.chunkSpins = 1000;
        o_.shardCount = 2;
        for (int shard : {0, 1}) {
            o_.shardIndex = shard;
            shards_.push_back(simReport(o_, runSimulation(o_)));
        }
    }

    // The merge's message, or "" when it merged.
    static std::string refusal(const std::vector<nlohmann::json>& reports) {
        const std::vector<std::string> names = {"a.json", "b.json"};
        const auto result = mergeReports(reports, names);
        if (const auto* error = std::get_if<std::string>(&result))
            return *error;
        return "";
    }

    SimOptions o_;
    std::vector<nlohmann::json> shards_;
};

TEST_F(MergeChecks, RefusesAReportNoRunCanWrite) {
    // The untouched reports have to merge first; then a refusal below can be put down to the one
    // value that was changed.
    ASSERT_EQ(refusal(shards_), "");
    const nlohmann::json& tally = shards_[1]["tally"];
    const std::int64_t spins = tally["paidSpins"];
    const std::int64_t hits = tally["hits"];
    // Several cases need more than one hit to be impossible: two hits of at least one coin each
    // cannot add up to a total of 1.
    ASSERT_GT(hits, 1);
    ASSERT_GT(tally["bigWins"].get<std::int64_t>(), 0);

    struct Case {
        const char* pointer;
        nlohmann::json value;
        const char* message;
    };
    // Most values have the right type but contradict another field. One more in a histogram bucket
    // breaks its sum with the paid spins, and a largest win of 1 cannot explain the coins won.
    // Shard list {0} fails since shard 0 owns 2000 spins and this tally holds 1000. The shorter
    // row of nines is read and then found too large for the wins, while the longer one is refused
    // on reading.
    const Case cases[] = {
        {"/tally/hits", spins + 1, "hits"},
        {"/tally/bigWins", spins + 1, "big wins"},
        {"/tally/histogram/3", tally["histogram"][3].get<std::int64_t>() + 1, "histogram"},
        {"/tally/histogram/7", kMax, "histogram"},
        {"/tally/maxWin", 0, "largest win"},
        {"/tally/maxWin", kMax, "largest win"},
        {"/tally/maxWin", 1, "coins won"},
        {"/tally/coinsWon", "1", "coins won"},
        {"/tally/coinsWon", "99999999999999999999999999999999999999", "coins won"},
        {"/tally/coinsWon", "999999999999999999999999999999999999999", "tally"},
        {"/tally/coinsWonSquared", "1", "squared"},
        {"/tally/coinsWonSquared", "99999999999999999999999999999999999999", "squared"},
        {"/tally/paidSpins", -20, "tally"},
        {"/spins", -20, "spins"},
        {"/threads", -2, "threads"},
        {"/threads", 0, "threads"},
        {"/threads", 1e300, "threads"},
        {"/threads", 5000, "threads"},
        {"/seconds", -1, "seconds"},
        {"/seconds", "1", "seconds"},
        {"/seed", -1, "seed"},
        {"/seed", 1.5, "seed"},
        {"/boost", 9, "boost"},
        {"/lineMultiplier", 150, "lineMultiplier"},
        {"/lineMultiplier", kMax, "lineMultiplier"},
        {"/shards", nlohmann::json::array(), "shards"},
        {"/shards", {1, 1}, "shards"},
        {"/shards", {0}, "paid spins"},
        {"/shards", {1.0}, "shard"},
        {"/record", "0123", "record"},
        {"/board", std::string(100000, 'x') + "\n", "board"},
    };
    // Merged alone, so that a key both reports share is checked as well.
    for (const Case& c : cases) {
        nlohmann::json changed = shards_[1];
        // Replaces one value in a fresh copy, so the cases cannot affect each other.
        changed[nlohmann::json::json_pointer(c.pointer)] = c.value;
        const std::string error = refusal({changed});
        SCOPED_TRACE(std::string(c.pointer) + " = " + c.value.dump().substr(0, 40) + ": " +
                     error.substr(0, 200));
        ASSERT_NE(error, "");
        // rfind with position 0 tests for a prefix: the message must open with the name of the
        // report at fault.
        EXPECT_EQ(error.rfind("'a.json': ", 0), 0u);
        EXPECT_NE(error.find(c.message), std::string::npos);
        EXPECT_EQ(error.find('\n'), std::string::npos);
        // Together with the newline check this keeps a refusal to one short line, even for the
        // board name of 100000 characters, which must not be echoed in full.
        EXPECT_LT(error.size(), 300u);
    }
}

// Sums that each fit but pass their range when added are refused, not wrapped.
TEST_F(MergeChecks, RefusesSumsThatPassTheirRange) {
    // Two hits a shard: the largest 64-bit win and a smaller one; the squares fit 38 digits alone.
    const std::int64_t second = 3'000'000'000'000'000'000;
    SimResult huge;
    huge.tally.paidSpins = 1000;
    huge.tally.hits = 2;
    huge.tally.maxWin = kMax;
    // The buckets add up to the 1000 paid spins, and the two hits sit in the last one, so the
    // report agrees with itself.
    huge.tally.histogram = {998, 0, 0, 0, 0, 0, 0, 2};
    huge.tally.coinsWon = static_cast<ExactSum>(kMax) + second;
    // Widened before multiplying, as kMax * kMax would overflow in 64 bits. The sum is about
    // 9.4e37 and fits 38 digits; two such shards make about 1.9e38, which does not.
    huge.tally.coinsWonSquared = static_cast<ExactSum>(kMax) * kMax + static_cast<ExactSum>(second) * second;
    std::vector<nlohmann::json> reports;
    for (int shard : {0, 2}) {
        // With three shards each owns one chunk of 1000 spins, matching the tally made by hand.
        // The two indexes differ, so the merge is not refused for a repeated shard.
        o_.shardCount = 3;
        o_.shardIndex = shard;
        reports.push_back(simReport(o_, huge));
    }
    EXPECT_EQ(refusal({reports[0]}), "") << "one alone is a report a run can write";
    EXPECT_NE(refusal(reports).find("range"), std::string::npos) << refusal(reports);

    // Counts of features have no bound in the paid spins.
    std::vector<nlohmann::json> features = shards_;
    for (nlohmann::json& report : features)
        report["tally"]["freeSpinAwards"] = kMax / 2 + 1;
    EXPECT_EQ(refusal({features[0]}), "");
    EXPECT_NE(refusal(features).find("range"), std::string::npos) << refusal(features);
}

TEST(ReportFiles, ReadsOnlyARegularReportWithinTheCap) {
    TempDir dir;
    const std::string fifo = (dir.path() / "fifo").string();
    // Nothing ever writes to this FIFO. A plain open for reading would wait for a writer, so a
    // reader that opens before checking would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = (dir.path() / "large.json").string();
    dir.write("large.json", "{}");
    // Extends the file to one byte past the cap without writing the contents out.
    std::filesystem::resize_file(large, kMaxReportBytes + 1);
    // Valid JSON, but a thousand arrays deep: it must be refused for its nesting and not for its
    // syntax.
    dir.write("deep.json", std::string(1000, '[') + std::string(1000, ']'));
    dir.write("text.json", "not a report");
    dir.write("report.json", R"({"board": "deer"})");

    struct Case {
        std::string path;
        const char* message;
    };
    const Case cases[] = {
        {fifo, "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {dir.path().string(), "is a folder"},
        {large, "larger than"},
        {(dir.path() / "deep.json").string(), "nests deeper"},
        {(dir.path() / "text.json").string(), "is not JSON"},
        {(dir.path() / "missing.json").string(), "no such file"},
    };
    for (const Case& c : cases) {
        const auto read = readReport(c.path);
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.path;
        EXPECT_NE(std::get<std::string>(read).find(c.message), std::string::npos)
            << std::get<std::string>(read);
    }
    // A report with nothing but a board is accepted, since reading checks the file and its JSON;
    // whether the figures make sense is left to mergeReports.
    const auto read = readReport((dir.path() / "report.json").string());
    ASSERT_TRUE(std::holds_alternative<nlohmann::json>(read));
    EXPECT_EQ(std::get<nlohmann::json>(read)["board"], "deer");
}

TEST(ReportFiles, WritesOnlyARegularFileAndKeepsItUntilTheWrite) {
    TempDir dir;
    const std::string fifo = (dir.path() / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A FIFO with a reader would take the write; it is refused all the same.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    for (const std::string& path : {fifo, std::string("/dev/null"), dir.path().string()}) {
        auto file = OutputFile::open(path);
        EXPECT_TRUE(std::holds_alternative<std::string>(file)) << path;
    }
    ::close(reader);
    auto unread = OutputFile::open(fifo);
    ASSERT_TRUE(std::holds_alternative<std::string>(unread));
    EXPECT_EQ(std::get<std::string>(unread), "is not a regular file");

    dir.write("report.json", "an older and longer report");
    auto file = OutputFile::open((dir.path() / "report.json").string());
    ASSERT_TRUE(std::holds_alternative<OutputFile>(file));
    EXPECT_EQ(dir.read("report.json"), "an older and longer report");
    EXPECT_TRUE(std::get<OutputFile>(file).write("new"));
    EXPECT_EQ(dir.read("report.json"), "new");

    auto fresh = OutputFile::open((dir.path() / "new.json").string());
    ASSERT_TRUE(std::holds_alternative<OutputFile>(fresh));
    EXPECT_FALSE(dir.exists("new.json"))
        << "nothing is made before the write: a run cut short leaves no empty file";
    EXPECT_TRUE(std::get<OutputFile>(fresh).write("{}\n"));
    EXPECT_EQ(dir.read("new.json"), "{}\n");
    {
        // Streamed and never finished (the run failed): the file stays as it was.
        auto streamed = OutputFile::open((dir.path() / "new.json").string());
        ASSERT_TRUE(std::holds_alternative<OutputFile>(streamed));
        EXPECT_TRUE(std::get<OutputFile>(streamed).begin());
        EXPECT_TRUE(std::get<OutputFile>(streamed).append("half a dump"));
    }
    EXPECT_EQ(dir.read("new.json"), "{}\n");
    auto streamed = OutputFile::open((dir.path() / "new.json").string());
    ASSERT_TRUE(std::holds_alternative<OutputFile>(streamed));
    OutputFile& out = std::get<OutputFile>(streamed);
    EXPECT_TRUE(out.begin() && out.append("one ") && out.append("two\n") && out.finish());
    EXPECT_EQ(dir.read("new.json"), "one two\n");
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos)
            << "no temporary file left";
}

// slots-sim's exit status and its stderr; stdout is dropped.
struct SimRun {
    int status = -1;
    std::string err;
    int signal = SIGTERM;  // sent when runSim is given a delay
    long peakKb = 0;       // the largest resident memory the process had
};

SimRun runSim(std::vector<std::string> arguments, const TempDir& dir, int signalAfterMs = 0,
              int signal = SIGTERM) {
    const std::string err = (dir.path() / "stderr").string();
    arguments.insert(arguments.begin(), SLOTS_SIM_PATH);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    SimRun run;
    run.signal = signal;
    if (posix_spawn(&pid, SLOTS_SIM_PATH, &actions, nullptr, argv.data(), environ) == 0) {
        if (signalAfterMs > 0) {
            // A real process stopped the way a shell stops it: the wait lets its run get going.
            std::this_thread::sleep_for(std::chrono::milliseconds(signalAfterMs));
            ::kill(pid, run.signal);
        }
        int status = 0;
        struct rusage usage {};
        wait4(pid, &status, 0, &usage);
        run.peakKb = usage.ru_maxrss;
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.err = dir.read("stderr");
    return run;
}

// Every scan path this processor has gives the same report (timing aside) and the same dump, bit for
// bit, on every board in both modes: slots-sim run with SLOTS_SCAN_PATH naming each path in turn.
TEST(SlotsSim, EveryScanPathGivesTheSameReportAndDump) {
    struct Mode {
        const char* name;
        const char* spins;
    };
    const Mode modes[] = {{"random", "8000"}, {"player", "500"}};
    for (const char* board : {"canyon", "deer", "jungle"}) {
        for (const Mode& mode : modes) {
            std::string firstReport, firstDump, firstPath;
            for (ScanBackend backend : kScanBackends) {
                if (!scanBackendAvailable(backend))
                    continue;
                const std::string path(scanBackendName(backend));
                SCOPED_TRACE(std::string(board) + " " + mode.name + " " + path);
                TempDir dir;
                ::setenv("SLOTS_SCAN_PATH", path.c_str(), 1);
                const SimRun run = runSim(
                    {"--board", board, "--mode", mode.name, "--spins", mode.spins, "--seed", "31", "--output",
                     (dir.path() / "report.json").string(), "--dump", (dir.path() / "dump.jsonl").string()},
                    dir);
                ::unsetenv("SLOTS_SCAN_PATH");
                ASSERT_EQ(run.status, 0) << run.err;
                EXPECT_NE(run.err.find("scan path: " + path), std::string::npos) << run.err;
                nlohmann::json report = nlohmann::json::parse(dir.read("report.json"));
                for (const char* timing : {"seconds", "spinsPerSecond"})
                    report.erase(timing);
                if (firstPath.empty()) {
                    firstReport = report.dump();
                    firstDump = dir.read("dump.jsonl");
                    firstPath = path;
                    continue;
                }
                EXPECT_EQ(report.dump(), firstReport) << "against " << firstPath;
                EXPECT_TRUE(dir.read("dump.jsonl") == firstDump)
                    << "the dump differs from " << firstPath << "'s";
            }
        }
    }
}

// A FIFO or a device as a file of slots-sim is refused at once (it used to block for ever).
TEST(SlotsSim, RefusesFilesThatAreNotRegularWithOneLine) {
    TempDir dir;
    const std::string fifo = (dir.path() / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::vector<std::string> run = {"--board", "deer", "--mode", "random", "--spins", "10", "--quiet"};
    const auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> all = run;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    struct Case {
        std::vector<std::string> arguments;
        const char* startsWith;
    };
    // The last case gives two files that are not regular. The message must name --output, so the
    // output is checked before the reports are read.
    const Case cases[] = {
        {with({"--output", fifo}), "slots-sim: --output: '"},
        {with({"--dump", fifo}), "slots-sim: --dump: '"},
        {{"merge", fifo}, "slots-sim merge: '"},
        {{"merge", "/dev/zero"}, "slots-sim merge: '"},
        {{"merge", "--output", fifo, "/dev/null"}, "slots-sim merge: --output: '"},
    };
    for (const Case& c : cases) {
        const SimRun result = runSim(c.arguments, dir);
        EXPECT_EQ(result.status, 2) << result.err;
        EXPECT_EQ(result.err.rfind(c.startsWith, 0), 0u) << result.err;
        EXPECT_NE(result.err.find("is not a regular file\n"), std::string::npos) << result.err;
        // The first newline is also the last character, so stderr holds exactly one line.
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    }

    // The counterpart with regular files: the same options run, and merging the single report
    // keeps its 10 spins.
    const std::string report = (dir.path() / "report.json").string();
    ASSERT_EQ(runSim(with({"--output", report}), dir).status, 0);
    const SimRun merged =
        runSim({"merge", "--quiet", "--output", (dir.path() / "merged.json").string(), report}, dir);
    EXPECT_EQ(merged.status, 0) << merged.err;
    EXPECT_EQ(nlohmann::json::parse(dir.read("merged.json"))["spins"], 10);
}

// SIGINT or SIGTERM in the middle of a long run: the chunks under way finish and the report of the
// spins played is written, marked partial, with the shell's exit status for the signal. A merge
// refuses it: it is not a shard of the run.
TEST(SlotsSim, ASignalEndsTheRunWithAPartialReportOfTheSpinsPlayed) {
    for (const auto& [signal, status] : {std::pair{SIGTERM, 143}, std::pair{SIGINT, 130}}) {
        SCOPED_TRACE(signal);
        TempDir dir;
        const std::string report = (dir.path() / "report.json").string();
        const SimRun run = runSim({"--board", "deer", "--mode", "random", "--spins", "1000000000000",
                                   "--chunk", "20000", "--threads", "2", "--quiet", "--output", report},
                                  dir, 700, signal);
        EXPECT_EQ(run.status, status) << run.err;
        const nlohmann::json written = nlohmann::json::parse(dir.read("report.json"));
        EXPECT_EQ(written["partial"], true);
        const std::int64_t spins = written["spins"];
        EXPECT_LT(spins, 1'000'000'000'000);
        EXPECT_EQ(spins % 20000, 0) << "whole chunks only";
        const SimRun merged = runSim({"merge", "--quiet", report}, dir);
        EXPECT_EQ(merged.status, 2);
        EXPECT_NE(merged.err.find("cut short"), std::string::npos) << merged.err;
    }
}

// A dump bigger than the disk can hold is refused with one line before any file is made.
TEST(SlotsSim, ADumpThatCannotFitIsRefusedBeforeAnyFileIsMade) {
    TempDir dir;
    const std::string output = (dir.path() / "report.json").string();
    const std::string dump = (dir.path() / "d.jsonl").string();
    const SimRun run =
        runSim({"--board", "deer", "--mode", "random", "--spins", "9223372036854775807", "--chunk",
                "9223372036854775807", "--quiet", "--output", output, "--dump", dump},
               dir);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(run.err.rfind("slots-sim: --dump: ", 0), 0u) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_FALSE(std::filesystem::exists(dump));
    expectNoTemporaryFiles(dir);
}

// A run of any length with a picture or a dump starts, holds its memory bounded, and stopped by
// SIGTERM writes the partial report, the picture of the spins played and the dump of exactly them.
TEST(SlotsSim, AHugeRunWithAPictureOrADumpIsStoppedWithBoundedMemory) {
    struct Case {
        const char* option;
        const char* file;
        const char* spins;
    };
    const Case cases[] = {{"--plot", "p.png", "1000000000000000"}, {"--dump", "d.jsonl", "20000000"}};
    // The drawing library's font cache lives as long as the process: not a leak of the picture.
    ::setenv("LSAN_OPTIONS",
             "suppressions=" SLOTS_SOURCE_DIR "/tests/slots/plot_lsan.supp:print_suppressions=0", 1);
    // The address sanitizer holds up to 256 MB of freed memory back by default, which would hide
    // what the run itself holds.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    ::setenv("ASAN_OPTIONS",
             ((sanitizer != nullptr ? std::string(sanitizer) + ":" : std::string()) + "quarantine_size_mb=8")
                 .c_str(),
             1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        TempDir dir;
        const std::string report = (dir.path() / "report.json").string();
        const std::string file = (dir.path() / c.file).string();
        const SimRun run = runSim({"--board", "deer", "--mode", "random", "--spins", c.spins, "--chunk",
                                   "3000", "--threads", "3", "--quiet", "--output", report, c.option, file},
                                  dir, 1500);
        EXPECT_EQ(run.status, 143) << run.err;
        // Far below what the whole run would take: the sanitizers' own share and a few blocks.
        EXPECT_LT(run.peakKb, 200 * 1024) << "KB at the peak";
        std::printf("%s: %ld KB at the peak\n", c.option, run.peakKb);
        const nlohmann::json written = nlohmann::json::parse(dir.read("report.json"));
        EXPECT_EQ(written["partial"], true);
        const std::int64_t spins = written["spins"];
        EXPECT_GT(spins, 0);
        EXPECT_EQ(spins % 3000, 0) << "whole chunks only";
        ASSERT_TRUE(std::filesystem::exists(file));
        if (std::string(c.option) == "--dump") {
            const std::string lines = dir.read(c.file);
            EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), spins) << "one line a spin played";
            const std::size_t last = lines.rfind('\n', lines.size() - 2);
            EXPECT_EQ(nlohmann::json::parse(lines.substr(last + 1))["spin"], spins);
        } else {
            EXPECT_GT(std::filesystem::file_size(file), 1000u);
        }
        expectNoTemporaryFiles(dir);
    }
}

}  // namespace

// A board that exists only as a data file of the tests plays in both modes of slots-sim, loaded by
// --boards-dir; a folder with a broken file is refused with its one line before anything runs.
TEST(SlotsSim, ABoardOfADataFileAloneRunsInBothModesAndABrokenOneIsRefused) {
    TempDir dir;
    for (const char* mode : {"random", "player"}) {
        const std::string report = (dir.path() / (std::string(mode) + ".json")).string();
        const SimRun run = runSim({"--boards-dir", SLOTS_TEST_BOARDS_DIR, "--board", "reef", "--mode", mode,
                                   "--spins", "20000", "--seed", "3", "--quiet", "--output", report},
                                  dir);
        ASSERT_EQ(run.status, 0) << run.err;
        const nlohmann::json figures = nlohmann::json::parse(dir.read(std::string(mode) + ".json"));
        EXPECT_EQ(figures["board"], "reef") << mode;
        EXPECT_GT(figures["rtp"].get<double>(), 0.0) << mode;
        EXPECT_GT(figures["freeSpinsAwardedRate"].get<double>(), 0.0) << mode;
        EXPECT_GT(figures["superSpinRate"].get<double>(), 0.0) << mode << ": the fire column";
    }
    // Its shards merge once the merge knows the board from the same folder.
    for (const char* shard : {"0/2", "1/2"}) {
        const std::string report = (dir.path() / ("shard" + std::string(1, shard[0]) + ".json")).string();
        ASSERT_EQ(runSim({"--boards-dir", SLOTS_TEST_BOARDS_DIR, "--board", "reef", "--mode", "random",
                          "--spins", "20000", "--chunk", "5000", "--shard", shard, "--seed", "3", "--quiet",
                          "--output", report},
                         dir)
                      .status,
                  0);
    }
    const std::vector<std::string> shards = {(dir.path() / "shard0.json").string(),
                                             (dir.path() / "shard1.json").string()};
    EXPECT_EQ(runSim({"merge", "--quiet", shards[0], shards[1]}, dir).status, 2)
        << "reef is not a shipped board";
    const SimRun merged =
        runSim({"merge", "--quiet", "--boards-dir", SLOTS_TEST_BOARDS_DIR, shards[0], shards[1]}, dir);
    EXPECT_EQ(merged.status, 0) << merged.err;

    std::filesystem::create_directory(dir.path() / "boards");
    dir.write("boards/reef.json", R"({"like": "deer", "symbols": {"wild": null}})");
    const SimRun refused = runSim({"--boards-dir", (dir.path() / "boards").string(), "--board", "reef",
                                   "--mode", "random", "--spins", "10", "--quiet"},
                                  dir);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "slots-sim: --boards-dir: " + (dir.path() / "boards" / "reef.json").string() +
                               ": symbols.wild: the fireColumn feature needs a wild symbol\n");
}
