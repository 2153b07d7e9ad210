// A player on auto spin in a process of its own, killed with SIGKILL at random instants of a long run
// of paid spins, free spins, super spins, mini games and level-ups, on a real data folder. After each
// kill the record left on disk is always one the game saved, whole, and the next start pays exactly
// what the uninterrupted run has once the spin under way is over: nothing lost, nothing paid twice.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <random>
#include <thread>

#include "app/GameContext.h"
#include "app/Startup.h"
#include "board/AutoSpinSession.h"
#include "board/Board.h"
#include "board/BoardFakes.h"
#include "board/LoadedBoards.h"
#include "platform/Runtime.h"
#include "slots/MiniGame.h"
#include "support/TempDir.h"
#include "ui/UtilitySpin.h"

#ifndef SLOTS_KILLS_PER_BOARD
#define SLOTS_KILLS_PER_BOARD 8
#endif

namespace {

constexpr std::int64_t kWall = 1'800'000'000;
constexpr std::int64_t kPaidSpins = 60;
constexpr std::uint64_t kSeed = 4242;

// A fresh player who can bet 1000 a line for the whole run.
GameSettings startingRecord() {
    GameSettings record = GameSettings::createDefault(kWall);
    record.totalAmount = 100'000'000;
    record.lineMultiplier = 1000;
    return record;
}

// Plays kPaidSpins paid spins on auto spin in folder, every overlay closed as it shows and the mini
// game's picks made as a player makes them, to the end of the last count-up. saves, when given,
// receives the record of every save. quick: with quick spin on, every spin slammed as its reels turn.
void playRun(std::string_view id, const std::filesystem::path& folder, std::vector<GameSettings>* saves,
             bool quick) {
    Runtime runtime{Runtime::Options::virtualClock(kWall)};
    GameContext context{runtime, UtilityLoadsave(folder), kSeed};
    GameSettings record = startingRecord();
    record.quickSpin = quick;
    context.player.reset(record);
    if (saves != nullptr) {
        context.player.file().interruptWrite = [&] {
            saves->push_back(context.gameSettings);
            return true;
        };
    }
    FakeScenes scenes;
    context.scenes = &scenes;
    RecordingPresentation screen{runtime};
    Board board(context, boardOf(id), screen);
    playAutoSpinSession(context, board, scenes, kPaidSpins, [&] {
        if (quick && board.driver().pace().turning())
            board.driver().slamStop();
    });
}

// What a save is worth once everything it owes is paid: count-up steps are not saved, so the last
// save of a chain still owes the coins its count-ups were about to add.
GameSettings settled(GameSettings record) {
    if (record.unsettledSpin) {
        record.totalAmount += record.unsettledSpin->coins + record.unsettledSpin->countingUp;
        if (record.unsettledSpin->totalScore)
            record.totalScore = std::max(record.totalScore, *record.unsettledSpin->totalScore);
        record.unsettledSpin.reset();
    }
    record.totalAmount += record.owedCoins;
    record.owedCoins = 0;
    return record;
}

// Start-up on what a killed run left in folder: the record the game plays on.
GameSettings restart(const std::filesystem::path& folder) {
    Runtime runtime{Runtime::Options::virtualClock(kWall)};
    GameContext context{runtime, UtilityLoadsave(folder), 1};
    testing::internal::CaptureStderr();
    loadPlayerRecord(context);
    testing::internal::GetCapturedStderr();
    return context.gameSettings;
}

class KillLoop : public testing::TestWithParam<std::string_view> {};

// The run of board id (quick: at quick spin's pace, slammed) played once whole, then killed at
// random instants: each record left on disk is one the run saved, and the next start pays it whole.
void killAtRandomInstants(std::string_view id, bool quick) {
    // The uninterrupted run: every save, and for each the last save of its spin's chain (the save
    // before the next paid spin), which holds what the chain paid.
    std::vector<GameSettings> saves;
    TempDir reference;
    const auto started = std::chrono::steady_clock::now();
    playRun(id, reference.path(), &saves, quick);
    const auto runTime = std::chrono::steady_clock::now() - started;
    ASSERT_GT(saves.size(), 100u);
    std::vector<std::size_t> chainEnd(saves.size(), saves.size() - 1);
    for (std::size_t k = saves.size() - 1; k-- > 0;) {
        const bool nextIsPaid = saves[k + 1].totalSpinTimes.Total > saves[k].totalSpinTimes.Total;
        chainEnd[k] = nextIsPaid ? k : chainEnd[k + 1];
    }

    std::mt19937_64 instants(std::random_device{}());
    std::uniform_int_distribution<std::int64_t> at(
        0, std::chrono::duration_cast<std::chrono::microseconds>(runTime).count() * 4 / 5);
    int midRun = 0, owing = 0, halfWritten = 0;
    for (int kill = 0; kill < SLOTS_KILLS_PER_BOARD; ++kill) {
        TempDir data;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            playRun(id, data.path(), nullptr, quick);
            ::_exit(0);
        }
        const std::int64_t delay = at(instants);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        if (!data.exists("gamesettings.json"))
            continue;  // killed before the first save
        const nlohmann::json left = nlohmann::json::parse(data.read("gamesettings.json"));
        std::size_t k = 0;
        while (k < saves.size() && saves[k].toJson() != left)
            ++k;
        ASSERT_LT(k, saves.size()) << "the file is not a record the game saved: " << left.dump();
        midRun += k + 1 < saves.size();
        owing += saves[k].unsettledSpin.has_value();
        // The copy kept beside it is a whole record the game saved too: the one before, or the same
        // one when the kill came between keeping the copy and the save.
        if (data.exists("gamesettings.json.previous")) {
            const nlohmann::json previous = nlohmann::json::parse(data.read("gamesettings.json.previous"));
            std::size_t p = 0;
            while (p < saves.size() && saves[p].toJson() != previous)
                ++p;
            ASSERT_LT(p, saves.size()) << "the previous copy is not a record the game saved";
            EXPECT_LE(p, k);
        }
        for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
            const auto name = entry.path().filename();
            halfWritten +=
                name != "gamesettings.json" && name != "gamesettings.json.previous";  // a save cut short
        }

        const GameSettings owed = settled(saves[chainEnd[k]]);
        const GameSettings restarted = restart(data.path());
        EXPECT_EQ(restarted.totalAmount, owed.totalAmount)
            << "killed after save " << k << " at " << delay << " us";
        EXPECT_DOUBLE_EQ(restarted.totalScore, owed.totalScore) << "killed after save " << k;
        EXPECT_EQ(restarted.totalGem, owed.totalGem);
        EXPECT_EQ(restarted.totalSpinTimes, owed.totalSpinTimes);
        EXPECT_FALSE(restarted.unsettledSpin);
        EXPECT_EQ(restart(data.path()).totalAmount, restarted.totalAmount) << "paid twice";
    }
    EXPECT_GT(midRun, 0) << "no kill landed in the middle of the run";
    std::cout << "kills " << SLOTS_KILLS_PER_BOARD << ", in the middle of the run " << midRun
              << ", with a spin owing " << owing << ", during a save " << halfWritten << " (of "
              << saves.size() << " saves)\n";
}

}  // namespace

TEST_P(KillLoop, AfterEveryKillTheNextStartPaysExactlyWhatWasOwed) {
    killAtRandomInstants(GetParam(), false);
}

TEST_P(KillLoop, UnderQuickSpinWithEverySpinSlammedTheNextStartPaysWhatWasOwed) {
    killAtRandomInstants(GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(Boards, KillLoop, testing::Values("canyon", "deer", "jungle"),
                         [](const testing::TestParamInfo<std::string_view>& info) {
                             return std::string(info.param);
                         });
