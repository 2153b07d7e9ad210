// The real game killed with SIGKILL at random instants of a long auto-spin run on a board (free spins,
// super spins, sweeps and their celebrations among it), then started again. An uninterrupted run of
// the same seed and script dumps the record every frame; from it, the balance once each paid spin's
// chain is over. After every kill the next start must give exactly that balance for the spin the kill
// interrupted, and a second start must change nothing. The record's previous copy
// (gamesettings.json.previous) is held to the same: after every kill it is a whole saved record no
// newer than the record, and a start that finds the record spoilt restores it and pays what it owed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/GameSettings.h"
#include "support/TempDir.h"

#ifndef SLOTS_BINARY_KILLS_PER_BOARD
#define SLOTS_BINARY_KILLS_PER_BOARD 3
#endif

extern char** environ;

namespace {

using nlohmann::json;

constexpr int kFrames = 7200;  // four minutes of virtual time after auto spin starts

std::filesystem::path binary() {
    const char* dir = std::getenv("SLOTS_BINARY_DIR");
    return std::filesystem::path(dir != nullptr ? dir : ".") / "bin" / "slots";
}

// A player who can bet 1000 a line for the whole run; the score keeps every level-up out of it.
std::string startingRecord() {
    GameSettings record = GameSettings::createDefault(std::time(nullptr));
    record.totalAmount = 1'000'000'000;
    record.lineMultiplier = 1000;
    record.totalScore = 20001;
    return record.toJson().dump();
}

// The lobby first (its loading page leads there), then the board on auto spin, frame by frame;
// withState: the state after every frame; quick: with quick spin turned on first.
std::string script(const std::string& board, bool withState, bool quick) {
    std::string text = "wait 3100\nscene " + board + "\nwait 100\n";
    if (quick)
        text += "quickspin on\n";
    text += "press Spin\nwait 1100\nrelease Spin\n";
    for (int frame = 0; frame < kFrames; ++frame)
        text += withState ? "wait 33\nstate\n" : "wait 33\n";
    return text;
}

// Starts slots headless on data with the script file (none: start-up only), stdout to out.
pid_t start(const std::filesystem::path& data, const std::filesystem::path& scriptFile,
            const std::filesystem::path& out, const std::filesystem::path& err) {
    std::vector<std::string> args = {binary().string(), "--headless", "--seed", "11",
                                     "--data-dir",      data.string()};
    if (!scriptFile.empty()) {
        args.push_back("--script");
        args.push_back(scriptFile.string());
    }
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return error == 0 ? pid : -1;
}

// The exit code of pid; -1 when it did not start or did not exit by itself.
int waitFor(pid_t pid) {
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

json recordIn(const std::filesystem::path& data, const char* name = "gamesettings.json") {
    std::ifstream file(data / name);
    return json::parse(file);
}

// A record the game saved: an object the game reads back as it is, with nothing to repair.
void expectWholeRecord(const json& record, const std::string& what) {
    ASSERT_TRUE(record.is_object()) << what;
    std::vector<std::string> repaired;
    const GameSettings read = GameSettings::fromJson(record, std::time(nullptr), &repaired);
    EXPECT_TRUE(repaired.empty()) << what << ": repaired " << repaired.front();
    EXPECT_EQ(read.totalAmount, record["totalAmount"].get<std::int64_t>()) << what;
    EXPECT_EQ(read.totalSpinTimes.Total, record["totalSpinTimes"]["Total"].get<std::int64_t>()) << what;
}

class KillTheGame : public testing::TestWithParam<const char*> {};

// The run on board (quick: at quick spin's pace) killed at random instants, each kill started again.
void killAndStartAgain(const std::string& board, bool quick) {
    TempDir work;
    const std::string record = startingRecord();
    work.write("dump.txt", script(board, true, quick));
    work.write("run.txt", script(board, false, quick));

    // The uninterrupted run: the balance whenever nothing is owed, by paid spins so far. A frame
    // falls in every gap between a chain's last count-up step and the next paid spin.
    std::filesystem::create_directories(work.path() / "reference");
    work.write("reference/gamesettings.json", record);
    ASSERT_EQ(waitFor(start(work.path() / "reference", work.path() / "dump.txt", work.path() / "states.txt",
                            work.path() / "err.txt")),
              0)
        << work.read("err.txt");
    // The same run without the dump, as the killed ones play it: it takes the time to kill within,
    // and ends where the dumped one did.
    std::filesystem::create_directories(work.path() / "plain");
    work.write("plain/gamesettings.json", startingRecord());
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(
        waitFor(start(work.path() / "plain", work.path() / "run.txt", "/dev/null", work.path() / "err.txt")),
        0);
    const auto runTime = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(recordIn(work.path() / "plain")["totalAmount"],
              recordIn(work.path() / "reference")["totalAmount"]);
    EXPECT_EQ(recordIn(work.path() / "plain")["totalSpinTimes"],
              recordIn(work.path() / "reference")["totalSpinTimes"]);
    std::map<std::int64_t, std::int64_t> settled = {{0, 1'000'000'000}};
    std::ifstream states(work.path() / "states.txt");
    for (std::string line; std::getline(states, line);) {
        const json r = json::parse(line)["record"];
        if (!r.contains("unsettledSpin"))
            settled[r["totalSpinTimes"]["Total"]] = r["totalAmount"];
    }
    const std::int64_t paidSpins = settled.rbegin()->first;
    ASSERT_GE(paidSpins, 10);
    ASSERT_EQ(static_cast<std::int64_t>(settled.size()), paidSpins + 1) << "a chain's end was not seen";

    std::mt19937_64 instants(std::random_device{}());
    // Kills in the last fifth could land in the chain the reference leaves unfinished. The run's speed
    // varies with the machine's load, so a kill that lands there anyway is tried again earlier.
    std::int64_t window = std::chrono::duration_cast<std::chrono::microseconds>(runTime).count() * 4 / 5;
    int owing = 0, pastTheReference = 0, copies = 0;
    for (int kill = 0; kill < SLOTS_BINARY_KILLS_PER_BOARD; ++kill) {
        std::filesystem::path data;
        json left;
        std::int64_t delay = 0, spins = 0;
        for (int attempt = 0;; ++attempt) {
            const std::string name = "kill" + std::to_string(kill) + "." + std::to_string(attempt);
            data = work.path() / name;
            std::filesystem::create_directories(data);
            // Made again for each run: a first start over a minute old would bring the lobby's interstitial.
            work.write(name + "/gamesettings.json", startingRecord());
            const pid_t game = start(data, work.path() / "run.txt", "/dev/null", work.path() / "err.txt");
            ASSERT_GT(game, 0);
            delay = std::uniform_int_distribution<std::int64_t>(0, window)(instants);
            std::this_thread::sleep_for(std::chrono::microseconds(delay));
            ::kill(game, SIGKILL);
            waitFor(game);
            left = recordIn(data);  // a torn file would not parse
            spins = left["totalSpinTimes"]["Total"];
            if (spins <= paidSpins || attempt == 8)
                break;
            ++pastTheReference;  // killed in the chain the reference left unfinished: nothing to compare
            window /= 2;
        }
        owing += left.contains("unsettledSpin");
        expectWholeRecord(left, "the record");
        // The copy kept before the last save: whole, and never ahead of the record.
        std::int64_t copySpins = -1;
        if (std::filesystem::exists(data / "gamesettings.json.previous")) {
            const json copy = recordIn(data, "gamesettings.json.previous");  // a torn copy would not parse
            expectWholeRecord(copy, "the previous copy");
            copySpins = copy["totalSpinTimes"]["Total"];
            EXPECT_LE(copySpins, spins) << "the copy is newer than the record";
            ++copies;
            // The same folder with the record spoilt, as a disk or a sync tool can leave it: the next
            // start restores the copy and pays what the copy owed.
            const std::filesystem::path spoilt = data.string() + ".spoilt";
            std::filesystem::create_directories(spoilt);
            for (const char* name : {"gamesettings.json", "gamesettings.json.previous"})
                std::filesystem::copy_file(data / name, spoilt / name);
            std::filesystem::resize_file(spoilt / "gamesettings.json",
                                         std::filesystem::file_size(spoilt / "gamesettings.json") / 2);
            ASSERT_EQ(waitFor(start(spoilt, {}, "/dev/null", work.path() / "err.txt")), 0)
                << work.read("err.txt");
            const json restored = recordIn(spoilt);
            EXPECT_TRUE(std::filesystem::exists(spoilt / "gamesettings.json.corrupt"));
            EXPECT_EQ(restored["totalSpinTimes"]["Total"], copySpins);
            EXPECT_FALSE(restored.contains("unsettledSpin"));
            if (copySpins <= paidSpins) {
                EXPECT_EQ(restored["totalAmount"], settled.at(copySpins))
                    << "restored from a copy of " << copySpins << " paid spins, which left " << copy.dump();
            }
        }
        ASSERT_EQ(waitFor(start(data, {}, "/dev/null", work.path() / "err.txt")), 0) << work.read("err.txt");
        const std::string said = work.read("err.txt");
        const json restarted = recordIn(data);
        ASSERT_LE(spins, paidSpins) << "every kill landed past the reference's last whole chain";
        EXPECT_EQ(restarted["totalAmount"], settled.at(spins))
            << "killed after " << delay << " us, " << spins << " paid spins, left " << left.dump();
        EXPECT_FALSE(restarted.contains("unsettledSpin"));
        // A line says what was paid; a spin that owed only its score says nothing.
        const bool owedCoins = left.contains("unsettledSpin") && (left["unsettledSpin"]["coins"] != 0 ||
                                                                  left["unsettledSpin"]["countingUp"] != 0);
        EXPECT_EQ(said.find("was interrupted") != std::string::npos, owedCoins) << said;

        ASSERT_EQ(waitFor(start(data, {}, "/dev/null", work.path() / "err.txt")), 0);
        EXPECT_EQ(recordIn(data)["totalAmount"], restarted["totalAmount"]) << "paid twice";
    }
    std::cout << board << ": kills " << SLOTS_BINARY_KILLS_PER_BOARD << ", with a spin owing " << owing
              << ", with a previous copy " << copies << ", of " << paidSpins
              << " paid spins, tried again after landing past them " << pastTheReference << "\n";
}

}  // namespace

TEST_P(KillTheGame, TheNextStartPaysWhatTheInterruptedSpinStillOwed) {
    killAndStartAgain(GetParam(), false);
}

TEST_P(KillTheGame, UnderQuickSpinTheNextStartPaysWhatTheInterruptedSpinStillOwed) {
    killAndStartAgain(GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(Boards, KillTheGame, testing::Values("SceneBoardCanyon", "SceneBoardDeer"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });
