#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SimOptions.h"
#include "Simulator.h"
#include "SpinDigest.h"
#include "board/AutoSpinDigest.h"
#include "board/LoadedBoards.h"

// The golden test of the slot rules. A fixed seed and record played for a few thousand paid spins per
// board, as auto spin with a bet and a boost, through free spins, super spins, sweeps, expanding
// wilds, mini games and level-ups, give one digest of every grid, win, balance and counter. The board
// on the virtual clock and the simulator's player mode must both give it: they run the same rules.
//
// Changing the rules on purpose changes these digests: update them in the same commit, saying why.
// A speed-up of the math must leave them as they are.

namespace {

struct GoldenDigest {
    std::string_view board;
    std::uint64_t digest;
};

constexpr GoldenDigest kGolden[] = {
    {"canyon", 0x423a3bd5d1e34ef7},
    {"deer", 0x21421193d8fe71e2},
    {"jungle", 0x1c7375e3a7f0fd41},
};

constexpr std::int64_t kPaidSpins = 3000;
constexpr std::uint64_t kSeed = 20261223;
constexpr std::int64_t kLineMultiplier = 1000;
constexpr int kBoost = 2;
constexpr std::int64_t kWall = 1'800'000'000;

// A fresh player rich enough never to be refused, at the test's bet.
GameSettings startingRecord() {
    GameSettings record = GameSettings::createDefault(kWall);
    record.totalAmount = 1'000'000'000'000;
    record.totalGem = 1'000'000;
    record.lineMultiplier = kLineMultiplier;
    return record;
}

// The board plays kPaidSpins paid spins as auto spin at the test's boost.
std::uint64_t boardDigest(std::string_view id) {
    return autoSpinDigest(boardOf(id), startingRecord(), kWall, chunkSeed(kSeed, 0), kPaidSpins, kBoost);
}

// The simulator's player mode with the same player, bet, boost and seed; its tally in tally.
std::uint64_t simulatorDigest(std::string_view id, SimTally& tally) {
    SimOptions options;
    options.board = boardOf(id);
    options.mode = SimMode::player;
    options.spins = kPaidSpins;
    options.seed = kSeed;
    options.threads = 1;
    options.lineMultiplier = kLineMultiplier;
    options.boost = kBoost;
    options.record = startingRecord();
    std::uint64_t digest = 0;
    tally = runSimulation(options, nullptr, nullptr, &digest).tally;
    return digest;
}

void PrintTo(const GoldenDigest& golden, std::ostream* out) {
    *out << boardOf(golden.board).worldName;
}

class Golden : public ::testing::TestWithParam<GoldenDigest> {};

TEST_P(Golden, BoardAndSimulatorPlayTheSameRules) {
    const GoldenDigest& golden = GetParam();
    SimTally tally;
    const std::uint64_t simulator = simulatorDigest(golden.board, tally);
    // The session goes through every feature of the board, so the digest guards them all.
    EXPECT_GT(tally.freeSpinAwards, 10);
    EXPECT_GT(tally.bigWins, 10);
    EXPECT_GT(tally.levelUpBonus, 0);
    const std::int64_t feature = golden.board == "canyon" ? tally.sweeps
                                 : golden.board == "deer" ? tally.superSpins
                                                          : tally.expandingWilds + tally.bonusGames;
    EXPECT_GT(feature, 10);
    EXPECT_EQ(boardDigest(golden.board), simulator) << "the board and the simulator play different rules";
    EXPECT_EQ(simulator, golden.digest) << std::hex << "the rules changed: the digest is now 0x" << simulator;
}

// Quick spin changes only the presentation: played quick, and quick with every spin slammed as its
// reels turn, the same seed and record give the same grids, wins and balances.
TEST_P(Golden, QuickSpinAndSlammedSpinsPayWhatTheDesignPays) {
    const GoldenDigest& golden = GetParam();
    GameSettings record = startingRecord();
    record.quickSpin = true;
    const BoardModel& model = boardOf(golden.board);
    EXPECT_EQ(autoSpinDigest(model, record, kWall, chunkSeed(kSeed, 0), kPaidSpins, kBoost), golden.digest)
        << std::hex << "quick spin changed the outcomes";

    AutoSpinSlams slams{true};
    EXPECT_EQ(autoSpinDigest(model, record, kWall, chunkSeed(kSeed, 0), kPaidSpins, kBoost, &slams),
              golden.digest)
        << std::hex << "a slam changed the outcomes";
    EXPECT_GE(slams.slams, kPaidSpins) << "every paid spin was slammed";
}

INSTANTIATE_TEST_SUITE_P(EachBoard, Golden, ::testing::ValuesIn(kGolden),
                         [](const ::testing::TestParamInfo<GoldenDigest>& info) {
                             return std::string(boardOf(info.param.board).worldName);
                         });

}  // namespace
