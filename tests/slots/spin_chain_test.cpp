#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameSettings.h"
#include "core/Random.h"
#include "slots/SpinChain.h"
#include "slots/SpinRecovery.h"

namespace {

// Writes down every step a chain reports, in order.
struct StepLog final : public SpinChainObserver {
    std::vector<std::string> steps;
    std::vector<SpinKind> kinds;
    std::vector<Settlement> settlements;
    std::vector<std::int64_t> prizes;
    int awards = 0;  // evaluated spins that awarded free spins

    void spinRequested(const SpinRequest&) { steps.push_back("request"); }
    void spinGenerated(const SpinCycle&, SpinKind kind, const LadderStep* step) {
        steps.push_back(step != nullptr ? "paid" : kind == SpinKind::Free ? "free" : "respin");
        kinds.push_back(kind);
        EXPECT_EQ(step != nullptr, kind == SpinKind::Paid);
    }
    void stopPlayed(const SpinCycle&, const StopPlan&) { steps.push_back("stop"); }
    void spinSettled(const SpinCycle& cycle, const Settlement& settlement) {
        steps.push_back(settlement.evaluated ? "settle" : "hold");
        settlements.push_back(settlement);
        awards += settlement.evaluated && cycle.result().freeSpinsAwarded;
    }
    void miniGamePicked(std::int64_t coins) {
        steps.push_back("pick");
        prizes.push_back(coins);
    }
    void settlementDone(const SpinCycle&, const Settlement&) { steps.push_back("done"); }

    int count(SpinKind kind) const { return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind)); }
};

// A new player's paid spins on board, one chain each, until one passes accept (at most 40 chains).
template <typename Accept>
StepLog playUntil(const BoardModel& board, Accept accept) {
    GameSettings record;
    Random random(11);
    SpinCycle cycle(board, record.totalScore);
    for (int chain = 0; chain < 40; ++chain) {
        StepLog log;
        SpinChain(cycle, record, random, 1, false, log).play();
        if (accept(log))
            return log;
    }
    ADD_FAILURE() << "no chain of " << board.sceneName << " did what the test waits for";
    return {};
}

bool opensMiniGame(const StepLog& log) {
    return std::any_of(log.settlements.begin(), log.settlements.end(),
                       [](const Settlement& s) { return s.overlay == SpinOverlay::miniGame; });
}

TEST(SpinChain, TheMiniGameMakesTheBoardModelsPicksBeforeTheNextSpin) {
    for (const int picks : {3, 1, 5}) {
        BoardModel board = jungleBoard();  // a board of its own with the Jungle's feature
        board.miniGameClick = picks;
        const StepLog log = playUntil(board, opensMiniGame);
        EXPECT_EQ(static_cast<int>(log.prizes.size()), picks);
        // The game's picks come after the settlement that opened it and before anything else.
        const auto settle = std::find(log.steps.begin(), log.steps.end(), "settle");
        ASSERT_NE(settle, log.steps.end());
        EXPECT_EQ(std::vector<std::string>(settle + 1, settle + 1 + picks),
                  std::vector<std::string>(picks, "pick"));
        EXPECT_EQ(*(settle + 1 + picks), "done");
        for (const std::int64_t prize : log.prizes)
            EXPECT_GT(prize, 0);
    }
}

TEST(SpinChain, AFireColumnHoldsTheBoardModelsReSpinsAndOnlyTheLastPays) {
    for (const int superSpinNumber : {3, 2, 5}) {
        BoardModel board = deerBoard();
        board.SuperSpinNumber = superSpinNumber;
        const StepLog log = playUntil(board, [](const StepLog& l) { return l.count(SpinKind::Respin) > 0; });
        ASSERT_FALSE(log.kinds.empty());
        EXPECT_EQ(log.kinds[0], SpinKind::Paid);
        // The triggering spin and each re-spin but the last settle without an evaluation.
        std::vector<std::string> expected = {"request", "paid", "stop"};
        for (int respin = 1; respin < superSpinNumber; ++respin)
            expected.insert(expected.end(), {"hold", "request", "respin", "stop"});
        expected.push_back("settle");
        EXPECT_EQ(std::vector<std::string>(log.steps.begin(), log.steps.begin() + expected.size()), expected)
            << superSpinNumber;
        EXPECT_EQ(log.count(SpinKind::Respin), superSpinNumber - 1);
    }
}

TEST(SpinChain, FreeSpinsPlayTheBoardModelsNumberPerAwardUpToTheRunsEnd) {
    for (const BoardModel* real : allBoards()) {
        for (const int freeSpinNumber : {8, 2}) {
            BoardModel board = *real;
            board.freeSpinNumber = freeSpinNumber;
            const StepLog log =
                playUntil(board, [](const StepLog& l) { return l.count(SpinKind::Free) > 0; });
            ASSERT_GT(log.awards, 0) << board.sceneName;
            // Retriggers included, every award adds its free spins to the same run.
            EXPECT_EQ(log.count(SpinKind::Free), freeSpinNumber * log.awards) << board.sceneName;
            EXPECT_TRUE(log.settlements.back().freeSpinsEnded) << board.sceneName;
            EXPECT_EQ(log.settlements.back().next, NextSpin::none) << board.sceneName;
        }
    }
}

// Sums what a chain pays.
struct Payments final : public SpinChainObserver {
    std::int64_t coins = 0;
    void spinSettled(const SpinCycle&, const Settlement& settlement) {
        coins += settlement.credit + settlement.levelUpBonus;
    }
    void miniGamePicked(std::int64_t prize) { coins += prize; }
};

// The forecast booked with a paid spin's debit is what the chain then pays, mini games, re-spins and
// free spins included, and working it out changes neither the cycle nor the record nor the draws.
TEST(SpinChain, TheRecoveryForecastIsWhatTheChainPays) {
    for (const BoardModel* board : allBoards()) {
        GameSettings record;
        Random random(17);
        SpinCycle cycle(*board, record.totalScore);
        std::int64_t forecastTotal = 0;
        for (int chain = 0; chain < 200; ++chain) {
            cycle.generatePaid(record, 1, random);
            const Random drawsBefore = random;
            const ChainForecast forecast = forecastChain(cycle, record, 1, random);
            EXPECT_EQ(random, drawsBefore) << "the forecast draws from a copy";
            const std::int64_t spinsBefore = record.totalSpinTimes.Total;
            Payments paid;
            SpinChain(cycle, record, random, 1, false, paid).playFromGenerated();
            ASSERT_EQ(forecast.coins, paid.coins) << board->sceneName << " chain " << chain;
            EXPECT_EQ(record.totalSpinTimes.Total, spinsBefore) << "a chain's free spins are not counted";
            forecastTotal += forecast.coins;
        }
        EXPECT_GT(forecastTotal, 0);
    }
}

}  // namespace
