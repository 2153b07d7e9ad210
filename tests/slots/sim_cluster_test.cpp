// scripts/sim-cluster.sh on this machine: a small run split into shards with GNU parallel and merged
// gives the run played in one piece, whatever characters its options hold.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SimReport.h"
#include "Simulator.h"

// POSIX leaves the declaration of environ to the program; runScript passes it on, so the script
// runs with the test's own environment.
extern char** environ;

namespace {

// The script's exit status and what it wrote on stdout; no shell comes between.
struct ScriptRun {
    // Stays -1 when the script can't be started or a signal ends it. A real exit status lies
    // between 0 and 255, so the two can't be confused.
    int status = -1;
    std::string out;
};

// Hands bash a vector of arguments, so a string arrives as one argument whatever it holds. Stdout
// goes to a file that is read once the script has ended; stderr isn't redirected and shows in the
// test's own output.
ScriptRun runScript(std::vector<std::string> arguments) {
    // ctest runs the tests side by side, each in a process of its own.
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("sim_cluster_test." + std::to_string(getpid()) + ".out");
    // The first element becomes argv[0], so bash comes before the script's path.
    arguments.insert(arguments.begin(), {"bash", SLOTS_SOURCE_DIR "/scripts/sim-cluster.sh"});
    // These pointers lead into the strings of arguments, so that vector must not change again
    // before the spawn. The null pointer added last marks the end of the list.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    ScriptRun run;
    if (posix_spawnp(&pid, "bash", &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is asked first.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream file(out);
    std::stringstream text;
    text << file.rdbuf();
    run.out = text.str();
    std::filesystem::remove(out);
    return run;
}

// Looks in three fixed folders and not along PATH: a copy installed elsewhere counts as missing,
// and the tests are skipped.
bool haveParallel() {
    for (const char* folder : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        if (access((std::string(folder) + "/parallel").c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

// Drops the keys that tell how a run was spread and how long it took; what is left must be equal
// between a merged report and a run played in this process.
nlohmann::json figures(nlohmann::json report) {
    for (const char* key : {"threads", "seconds", "spinsPerSecond", "shardCount", "shards"})
        report.erase(key);
    return report;
}

class SimCluster : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!haveParallel())
            GTEST_SKIP() << "GNU parallel is not installed";
    }
};

TEST_F(SimCluster, ShardsMergedAreTheWholeRun) {
    // 30000 spins in chunks of 4000 make eight chunks, the last of 2000, so three shards can't
    // have equal shares.
    const ScriptRun run =
        runScript({"--shards", "3", "--jobs", "2", "--sim", SLOTS_SIM_PATH, "--", "--board", "jungle",
                   "--mode", "random", "--spins", "30000", "--chunk", "4000", "--seed", "12"});
    ASSERT_EQ(run.status, 0) << run.out;
    const nlohmann::json merged = nlohmann::json::parse(run.out);
    EXPECT_EQ(merged["shards"], (nlohmann::json{0, 1, 2}));

    // The mode isn't set here, so the comparison rests on SimOptions starting in the random mode
    // that the script is told to play.
    SimOptions options;
    options.board = jungleBoard();
    options.spins = 30000;
    options.chunkSpins = 4000;
    options.seed = 12;
    EXPECT_EQ(figures(merged), figures(simReport(options, runSimulation(options))));
}

// The options reach every shard as they are: a record whose path holds spaces, quotes, a dollar and
// a semicolon.
TEST_F(SimCluster, OptionsPassThroughUnchanged) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("sim cluster $HOME; it's \"here\" " + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path record = folder / "record.json";
    // The unnamed stream closes at the end of this statement, so the record is complete before the
    // script starts.
    std::ofstream(record) << R"({"totalAmount": 800000, "totalScore": 450, "deerBigWinFrequency": 12})";

    const ScriptRun run =
        runScript({"--shards", "2", "--sim", SLOTS_SIM_PATH, "--", "--board", "deer", "--mode", "player",
                   "--spins", "2000", "--chunk", "300", "--seed", "5", "--record", record.string()});
    ASSERT_EQ(run.status, 0) << run.out;
    const nlohmann::json merged = nlohmann::json::parse(run.out);

    // The argument list below holds views, so the path needs a named string that outlives them.
    const std::string recordPath = record.string();
    const std::vector<std::string_view> arguments = {"--board", "deer", "--mode",   "player",
                                                     "--spins", "2000", "--chunk",  "300",
                                                     "--seed",  "5",    "--record", recordPath};
    // The same arguments go through the simulator's own parser, so the comparison run plays from
    // the same record file.
    const auto parsed = parseSimOptions(arguments);
    ASSERT_TRUE(std::holds_alternative<SimOptions>(parsed));
    const SimOptions& options = std::get<SimOptions>(parsed);
    EXPECT_EQ(figures(merged), figures(simReport(options, runSimulation(options))));
    std::filesystem::remove_all(folder);
}

TEST_F(SimCluster, AFailingShardFailsTheRun) {
    const ScriptRun run = runScript({"--shards", "2", "--sim", SLOTS_SIM_PATH, "--", "--board", "deer",
                                     "--mode", "random", "--spins", "0"});
    EXPECT_NE(run.status, 0);
    // An empty stdout keeps a reader of the output from taking a partial merge for a report.
    EXPECT_EQ(run.out, "");
}

}  // namespace
