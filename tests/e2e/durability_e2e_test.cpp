// The real game's guards of the player's data: one game per data folder, screenshots that never hang
// or report a failed write as done, and a clean end on SIGTERM and SIGINT.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "core/GameSettings.h"
#include "e2e/SlotsRun.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the game
// inherits the test's environment.
extern char** environ;

namespace {

// slots --headless on data reading its script from the returned pipe's write end (kept open, the
// game waits for more); stderr to err.
struct Game {
    // Stays -1 when the start failed, which the callers check with ASSERT_GT(pid, 0).
    pid_t pid = -1;
    // A plain descriptor with no destructor behind it: the caller closes it, and must also collect
    // pid with statusOf.
    int script = -1;
};

// Returns a default Game on failure. On success the game reads its script from the pipe as
// standard input, named "-" on its command line.
Game startOnPipe(const std::filesystem::path& data, const std::filesystem::path& err,
                 const std::string& extra = "") {
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    std::vector<std::string> args = {SlotsRun::binary().string(),
                                     "--headless",
                                     "--seed",
                                     "1",
                                     "--data-dir",
                                     data.string(),
                                     "--script",
                                     "-"};
    // Passed on as a single argument; spaces in it do not split it.
    if (!extra.empty())
        args.push_back(extra);
    // argv points into the strings of args, so args must be complete by now: a later push_back
    // could move the strings and leave the pointers dangling.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, fds[0], 0);
    // The child must not keep the write end, or it would itself hold the pipe open and never see
    // the end of its script after the test closes its side.
    posix_spawn_file_actions_addclose(&files, fds[1]);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Game game;
    // posix_spawn returns the error number itself and does not report through errno. argv[0] is
    // used as a path, with no search of PATH.
    const int error = posix_spawn(&game.pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    ::close(fds[0]);
    if (error != 0) {
        ::close(fds[1]);
        return {};
    }
    game.script = fds[1];
    return game;
}

// The exit status of pid as waitpid gives it.
int statusOf(pid_t pid) {
    // waitpid blocks until the process has ended and also reaps it. The result is the raw status,
    // to be taken apart with WIFEXITED and WEXITSTATUS.
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// Waits (a few seconds at most) until the game on data has saved its first record.
bool started(const std::filesystem::path& data) {
    // 500 tries of 10 ms make 5 s of real time, as the game starts in a process of its own.
    for (int tries = 0; tries < 500 && !std::filesystem::exists(data / "gamesettings.json"); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Asked once more so that running out of tries gives false, while a file that appeared during
    // the last sleep still counts.
    return std::filesystem::exists(data / "gamesettings.json");
}

}  // namespace

// The first game stays alive because its script pipe is left open. The second start must fail
// without touching the record, and the third must succeed over the lock file that a killed game
// left.
TEST(Durability, ASecondGameOnAFolderInUseIsRefusedAndALockOfADeadGameNeverBlocks) {
    TempDir work;
    const auto data = work.path() / "data";
    const Game first = startOnPipe(data, work.path() / "first.txt");
    ASSERT_GT(first.pid, 0);
    ASSERT_TRUE(started(data));
    // Read once the first game has saved and is waiting for its script, so a later difference
    // would come from the second game.
    const std::string before = work.read("data/gamesettings.json");

    const SlotsRun second = SlotsRun::run(work, data, "wait 3100\nstate\n");
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(second.errors, "slots: another game is already running on " + data.string() +
                                 "; quit it first or start with another --data-dir\n");
    EXPECT_TRUE(second.states.empty());
    EXPECT_EQ(work.read("data/gamesettings.json"), before) << "the refused game saved nothing";

    // Killed outright, the first game leaves its lock file behind; the next game starts regardless.
    ::kill(first.pid, SIGKILL);
    // SIGKILL cannot be handled, so the game gets no chance to tidy up. Waiting here makes sure it
    // is gone before the third start.
    statusOf(first.pid);
    ::close(first.script);
    // Without the leftover file the third start would prove nothing about old locks.
    ASSERT_TRUE(std::filesystem::exists(data / "game.lock"));
    const SlotsRun third = SlotsRun::run(work, data, "state\n");
    EXPECT_EQ(third.exitCode, 0) << third.errors;
    EXPECT_EQ(third.states.size(), 1u);
}

TEST(Durability, SigtermAndSigintEndTheHeadlessGameCleanlyAfterTheFrame) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        TempDir work;
        const auto data = work.path() / "data";
        const Game game = startOnPipe(data, work.path() / "err.txt");
        ASSERT_GT(game.pid, 0);
        // The signal should meet a game that is up and has a record on disk, since that record is
        // parsed at the end.
        ASSERT_TRUE(started(data));
        // A day of virtual time: far longer than the test waits.
        const std::string script = "wait 3100\nscene SceneBoardCanyon\nwait 86400000\n";
        // write may take fewer bytes than asked, and a script cut short could end the long wait
        // early.
        ASSERT_EQ(::write(game.script, script.data(), script.size()), static_cast<ssize_t>(script.size()));
        // Real time for the game to read its script and enter the long wait. The pipe stays open
        // until the status is in, so the exit cannot be put down to the end of the script.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(game.pid, signal);
        const int status = statusOf(game.pid);
        ::close(game.script);
        // False when the signal's default action killed the process. WEXITSTATUS has a meaning
        // only once this holds.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal";
        EXPECT_EQ(WEXITSTATUS(status), 0) << work.read("err.txt");
        EXPECT_EQ(work.read("err.txt"), "");
        // A record cut off in mid-write would make parse throw.
        EXPECT_NO_THROW((void)nlohmann::json::parse(work.read("data/gamesettings.json")));
    }
}

TEST(Durability, AShotIsWrittenWholeOrRefusedWithOneLine) {
    TempDir work;
    const auto data = work.path() / "data";
    const auto fifo = work.path() / "fifo.png";
    // Nobody reads this FIFO, so an ordinary blocking open for writing would wait forever.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    struct Case {
        std::string target;
        std::string error;  // "" when the shot is written
    };
    // A pipe, a device and a folder are refused for what they are, the next for its absent parent
    // folder, and the last is written.
    const Case cases[] = {
        {fifo.string(), "shot: '" + fifo.string() + "' is not a regular file"},
        {"/dev/full", "shot: '/dev/full' is not a regular file"},
        {work.path().string(), "shot: '" + work.path().string() + "' is not a regular file"},
        {(work.path() / "none" / "shot.png").string(),
         "shot: cannot write '" + (work.path() / "none" / "shot.png").string() + "' (no such folder)"},
        {(work.path() / "shot.png").string(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // The state after the shot shows whether the script went on, which it should after a
        // written one.
        const SlotsRun r = SlotsRun::run(work, data, "wait 100\nshot " + c.target + "\nstate\n");
        if (c.error.empty()) {
            EXPECT_EQ(r.exitCode, 0) << r.errors;
            EXPECT_GT(std::filesystem::file_size(c.target), 1000u);
            EXPECT_EQ(r.states.size(), 1u);
        } else {
            EXPECT_EQ(r.exitCode, 2);
            // Skips whatever precedes "shot:" in the message. If that text is absent, find gives
            // npos and substr throws, which fails the test too.
            EXPECT_EQ(r.errors.substr(r.errors.find("shot:")), c.error + "\n") << r.errors;
            EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
        }
    }
    // Looked at after all the cases, so neither a written nor a refused shot may leave a temporary
    // file in this folder.
    for (const auto& entry : std::filesystem::directory_iterator(work.path()))
        EXPECT_EQ(entry.path().string().find(".tmp."), std::string::npos) << entry.path();
}

// The rounds share one data folder, so each start also has to cope with the record left by the
// spin cut short before. The stops lie from 100 to 2500 ms after the tap.
TEST(Durability, AScriptEndingInTheMiddleOfASpinLeavesNothingToSayAboutZeroCoins) {
    TempDir work;
    const auto data = work.path() / "data";
    for (int stopAt : {100, 400, 1500, 2500}) {
        const SlotsRun midSpin = SlotsRun::run(
            work, data,
            "wait 3100\nscene SceneBoardCanyon\nwait 100\ntap Spin\nwait " + std::to_string(stopAt) + "\n");
        ASSERT_EQ(midSpin.exitCode, 0) << midSpin.errors;
        const SlotsRun next = SlotsRun::run(work, data, "state\n");
        ASSERT_EQ(next.exitCode, 0) << next.errors;
        EXPECT_EQ(next.errors.find("paid the 0 coins"), std::string::npos) << next.errors;
        // The null default makes an absent key and a null one pass alike: both mean no spin is
        // waiting to be settled.
        EXPECT_TRUE(next.states.at(0)["record"].value("unsettledSpin", nlohmann::json()).is_null());
    }
}

TEST(Durability, KeysDroppedFromARecordAreNamedEscapedAndCounted) {
    TempDir work;
    const auto data = work.path() / "data";
    std::filesystem::create_directories(data);
    // Starting from a default record keeps the known keys valid, so the repairs come from the keys
    // added below.
    nlohmann::json record = GameSettings::createDefault(std::time(nullptr)).toJson();
    // Differs from the 300000 coins of a fresh record, so a game that threw the record away and
    // began anew would be noticed.
    record["totalAmount"] = 777777;
    // Far more than the room the record keeps for keys it does not know.
    for (int k = 0; k < 40; ++k)
        record["\x1b[31mkey" + std::to_string(k)] = std::string(10'000, 'x');
    work.write("data/gamesettings.json", record.dump());
    const SlotsRun r = SlotsRun::run(work, data, "state\n");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.states.at(0)["record"]["totalAmount"], 777777);
    // The raw escape byte must not reach the terminal. The next check wants it spelled out as the
    // four characters \x1b.
    EXPECT_EQ(r.errors.find('\x1b'), std::string::npos);
    EXPECT_NE(r.errors.find("'\\x1b[31mkey"), std::string::npos) << r.errors;
    // The 40 added keys could fill 40 lines; the report must stay within 21 and sum up the rest as
    // "more keys repaired".
    EXPECT_LE(std::count(r.errors.begin(), r.errors.end(), '\n'), 21) << r.errors;
    EXPECT_NE(r.errors.find("more keys repaired"), std::string::npos) << r.errors;

    // What was kept saves and loads again: the next start keeps the coins and repairs nothing more.
    const SlotsRun again = SlotsRun::run(work, data, "state\n");
    EXPECT_EQ(again.states.at(0)["record"]["totalAmount"], 777777);
    EXPECT_EQ(again.errors.find("repaired"), std::string::npos) << again.errors;
}
