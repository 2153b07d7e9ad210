#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "SimOptions.h"
#include "Simulator.h"
#include "SpinDigest.h"
#include "app/GameContext.h"
#include "board/AutoSpinDigest.h"
#include "board/Board.h"
#include "board/BoardFakes.h"
#include "board/BoardScenes.h"
#include "board/LoadedBoards.h"
#include "board/ScreenFixture.h"
#include "core/BoardRegistry.h"
#include "platform/Runtime.h"
#include "slots/BoardLoader.h"
#include "slots/BoardModel.h"

// Mesa: a board made of data alone, a file of the tests' boards folder (tests/data/boards/mesa.json)
// and nowhere else. It derives from Canyon (its feature: super symbols on reel 1 sweep along their
// rows) with symbols, lines, a paytable and a look of its own, drawn with Canyon's pictures. The folder is
// loaded before any test of this program runs, so every other test here (the golden digests among them) also
// runs with the added boards installed.

namespace {

const BoardModel& mesaBoard() {
    static const BoardModel& board = [&]() -> const BoardModel& {
        const std::string refusal = loadBoardFolder(SLOTS_TEST_BOARDS_DIR);
        if (!refusal.empty()) {
            ADD_FAILURE() << refusal;
            std::abort();
        }
        return *boardForKey("mesa");
    }();
    return board;
}

struct RegisterMesa : ::testing::Environment {
    void SetUp() override { mesaBoard(); }
};

[[maybe_unused]] ::testing::Environment* const kRegisterMesa =
    ::testing::AddGlobalTestEnvironment(new RegisterMesa);

constexpr std::uint64_t kSeed = 20261224;
constexpr std::int64_t kWall = 1'800'000'000;
constexpr std::int64_t kLineMultiplier = 1000;

GameSettings richRecord() {
    GameSettings record = GameSettings::createDefault(kWall);
    record.totalAmount = 1'000'000'000'000;
    record.totalGem = 1'000'000;
    record.lineMultiplier = kLineMultiplier;
    return record;
}

// The board plays paidSpins paid spins as auto spin on the virtual clock, without a boost.
std::uint64_t boardDigest(const BoardModel& board, std::int64_t paidSpins) {
    return autoSpinDigest(board, richRecord(), kWall, chunkSeed(kSeed, 0), paidSpins, 1);
}

SimOptions playerRun(const BoardModel& board, std::int64_t spins) {
    SimOptions options;
    options.board = board;
    options.mode = SimMode::player;
    options.spins = spins;
    options.seed = kSeed;
    options.threads = 1;
    options.lineMultiplier = kLineMultiplier;
    options.record = richRecord();
    return options;
}

}  // namespace

TEST(FourthBoard, ItsRowNamesItsScenesAndItsRecordKeysKeepTheShippedOnes) {
    const BoardModel& mesa = mesaBoard();
    EXPECT_EQ(mesa.number, boardIdentityForKey("mesa")->number);
    EXPECT_GT(mesa.number, boardOf("jungle").number) << "after the shipped boards";
    EXPECT_EQ(mesa.sceneName, "SceneBoardMesa");
    EXPECT_EQ(mesa.worldName, "mesa");
    EXPECT_EQ(boardForScene("SceneBoardMesa"), &mesa);
    EXPECT_EQ(boardIdentity(mesa.number).infoSceneName, "SceneInfoMesa");
    bool hasScene = false;
    for (const SceneEntry& entry : boardScenes())
        hasScene = hasScene || entry.name == "SceneBoardMesa";
    EXPECT_TRUE(hasScene);

    // A record saved with four boards reads back whole, and the shipped keys keep their values.
    GameSettings record = GameSettings::createDefault(kWall);
    *record.totalSpinTimes.forBoard("SceneBoardMesa") = 7;
    *record.unlockStage.forBoard("SceneBoardMesa") = true;
    record.unsettledSpin = UnsettledSpin{"SceneBoardMesa", 500, 0, std::nullopt};
    const nlohmann::json saved = record.toJson();
    EXPECT_EQ(saved["mesaBigWinFrequency"], 6);
    EXPECT_EQ(saved["canyonBigWinFrequency"], 5);
    EXPECT_EQ(saved["totalSpinTimes"]["SceneBoardMesa"], 7);
    EXPECT_EQ(saved["totalSpinTimes"]["SceneBoardCanyon"], 0);
    std::vector<std::string> repaired;
    EXPECT_EQ(GameSettings::fromJson(saved, kWall, &repaired), record);
    EXPECT_TRUE(repaired.empty()) << "the new board's keys are known keys, not repaired or kept as unknown";

    // A record of a version without the new board gets its defaults without a repair of the others.
    nlohmann::json older = saved;
    older.erase("mesaBigWinFrequency");
    older["totalSpinTimes"].erase("SceneBoardMesa");
    repaired.clear();
    const GameSettings read = GameSettings::fromJson(older, kWall, &repaired);
    const auto mesaIndex = static_cast<std::size_t>(mesa.number);
    EXPECT_EQ(read.bigWinFrequency.at(mesaIndex), 6);
    EXPECT_EQ(read.totalSpinTimes.boards.at(mesaIndex), 0);
    EXPECT_EQ(repaired, (std::vector<std::string>{"mesaBigWinFrequency", "totalSpinTimes.SceneBoardMesa"}));
}

using FourthBoardScreen = ScreenTest;

TEST_F(FourthBoardScreen, PlaysItsOwnGridAndFeatureThroughTheBoardScreen) {
    const BoardModel& mesa = mesaBoard();
    enter(mesa);
    EXPECT_EQ(board().driver().totalBet(), 20 * ctx.gameSettings.lineMultiplier);
    const std::int64_t before = ctx.gameSettings.totalAmount;
    // The first paid spin of a new player is a big win: super symbols on reel 1, swept along their rows.
    tap("Spin");
    playUntilIdle();
    auto state = nlohmann::json::parse(ctx.stateFields->line())["board"];
    EXPECT_EQ(state["name"], "SceneBoardMesa");
    ASSERT_EQ(state["grid"].size(), 4u) << "four rows";
    EXPECT_EQ(state["resultGrid"][0].size(), 5u);
    int supers = 0;
    for (const auto& row : state["resultGrid"]) {
        for (const auto& symbol : row) {
            EXPECT_GE(symbol, 1);
            EXPECT_LE(symbol, 10);
            supers += symbol == 1 ? 1 : 0;
        }
    }
    EXPECT_GE(supers, 2) << "the sweep carried a super symbol past reel 1";
    EXPECT_GT(state["lastWin"], 0);
    EXPECT_EQ(ctx.gameSettings.totalSpinTimes.countOf("SceneBoardMesa"), 1);
    EXPECT_EQ(ctx.gameSettings.totalSpinTimes.countOf("SceneBoardCanyon"), 0);
    wait(10'000);  // the win's count-up
    EXPECT_EQ(ctx.gameSettings.totalAmount,
              before - board().driver().totalBet() + state["lastWin"].get<std::int64_t>());
}

TEST(FourthBoard, TheBoardAndTheSimulatorPlayTheSameSession) {
    const BoardModel& mesa = mesaBoard();
    constexpr std::int64_t kSpins = 400;
    std::uint64_t simulator = 0;
    const SimTally tally = runSimulation(playerRun(mesa, kSpins), nullptr, nullptr, &simulator).tally;
    EXPECT_EQ(tally.paidSpins, kSpins);
    EXPECT_GT(tally.sweeps, 0);
    EXPECT_GT(tally.freeSpinAwards, 0);
    EXPECT_EQ(boardDigest(mesa, kSpins), simulator) << "the board and the simulator play different rules";
}

TEST(FourthBoard, TheSimulatorsRandomModePlaysItWithItsOwnTables) {
    const BoardModel& mesa = mesaBoard();
    SimOptions options = playerRun(mesa, 20'000);
    options.mode = SimMode::random;
    options.record.reset();
    const SimTally tally = runSimulation(options).tally;
    EXPECT_EQ(tally.paidSpins, 20'000);
    EXPECT_GT(tally.hits, 0);
    EXPECT_GT(tally.freeSpinAwards, 0);
    EXPECT_LE(tally.maxWin, 250LL * 20 * kLineMultiplier * 50) << "no win beyond what the paytable allows";
}
