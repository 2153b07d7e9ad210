/*
 * Checks that coins reach the balance in ten steps while what is still to come stays recorded as
 * owed. updateScore first saves the whole amount as owed; countUpWon starts from a win that the
 * unsettled spin already holds. Timers then move coins from owed to balance in memory, so at each
 * step the two must add up to the full amount. The save counter shows which of these actions write
 * the record.
 */
#include <gtest/gtest.h>

#include "app/GameContext.h"
#include "platform/Runtime.h"
#include "support/RecordEdit.h"
#include "support/TempDir.h"
#include "ui/UtilitySpin.h"

namespace {

struct CountUp : ::testing::Test {
    TempDir dir;
    Runtime runtime{Runtime::Options::virtualClock(1'800'000'000)};
    GameContext context{runtime, UtilityLoadsave(dir.path()), 1};
    int saves = 0;

    void SetUp() override {
        context.player.reset(GameSettings::createDefault(runtime.wallSeconds()));
        editRecord(context, [&](GameSettings& s) { s.totalAmount = 0; });
        // This hook is called at each write of the record and so counts saves. The file is still
        // written, as the first test reads it back.
        context.player.file().interruptWrite = [this] {
            ++saves;
            return true;
        };
    }
    std::int64_t balance() const { return context.gameSettings.totalAmount; }
};

}  // namespace

TEST_F(CountUp, OwesTheWholeAmountInOneSaveThenCreditsItInTenStepsEndingAt450Ms) {
    struct Case {
        std::int64_t amount, step, last;
    };
    // A step is a tenth rounded down and the last one takes the rest: 123 gives 9 * 12 + 15. For 5
    // the step is 0, so nothing shows until the last pays all 5.
    for (const Case c : {Case{123, 12, 15}, Case{5, 0, 5}, Case{1'000'000'000, 100'000'000, 100'000'000}}) {
        editRecord(context, [&](GameSettings& s) { s.totalAmount = 0; });
        saves = 0;
        UtilitySpin::updateScore(context, c.amount);
        EXPECT_EQ(balance(), 0) << "returns before any coin is added";
        EXPECT_EQ(saves, 1) << "the whole amount is owed in one save";
        // Read from disk, not memory, to show that the debt would outlast the program.
        EXPECT_EQ(nlohmann::json::parse(dir.read("gamesettings.json"))["owedCoins"], c.amount);
        for (int k = 1; k <= 8; ++k) {
            runtime.advance(50);
            EXPECT_EQ(balance(), k * c.step) << c.amount << " at " << 50 * k << " ms";
            EXPECT_EQ(balance() + context.gameSettings.owedCoins, c.amount) << "every coin is in one place";
        }
        runtime.advance(49);
        EXPECT_EQ(balance(), 8 * c.step);
        // The ninth and tenth steps land together: 123 goes from 96 straight to 123.
        runtime.advance(1);
        EXPECT_EQ(balance(), c.amount);
        EXPECT_EQ(context.gameSettings.owedCoins, 0);
        EXPECT_EQ(9 * c.step + c.last, c.amount);
        EXPECT_EQ(saves, 1) << "a count-up step is not a save";
        runtime.advance(1000);
        EXPECT_EQ(balance(), c.amount);
        EXPECT_EQ(runtime.pendingTimerCount(), 0u);
    }
}

TEST_F(CountUp, NothingForZeroOrNegative) {
    for (std::int64_t amount : {0, -1, -500}) {
        UtilitySpin::updateScore(context, amount);
        // Long enough for a whole count-up, had one been started.
        runtime.advance(1000);
        EXPECT_EQ(balance(), 0);
        EXPECT_EQ(saves, 0);
        EXPECT_FALSE(dir.exists("gamesettings.json"));
    }
}

TEST_F(CountUp, OverlappingCountUpsAndADebitAddUpExactly) {
    editRecord(context, [&](GameSettings& s) { s.totalAmount = 10000; });
    UtilitySpin::updateScore(context, 1000);
    UtilitySpin::updateScore(context, 50);
    // Two steps of each count-up are in by now, 200 + 10, so the debit falls between steps. A step
    // that set the balance from a remembered start would undo it.
    runtime.advance(120);
    context.player.debit(3000);  // a bet placed mid count-up
    runtime.advance(400);
    EXPECT_EQ(balance(), 10000 + 1050 - 3000);
    EXPECT_EQ(context.gameSettings.owedCoins, 0);
    EXPECT_EQ(saves, 3) << "the owing of each count-up and the debit";
}

// A spin's win already owed in its unsettled spin counts up at either pace in the same ten steps,
// each taking its coins off what is owed without a save; the quick one ends at 150 ms.
TEST_F(CountUp, AWonAmountCountsUpAtEitherPaceOffWhatTheSpinOwes) {
    struct Case {
        UtilitySpin::CountUpPace pace;
        double endMs;
    };
    constexpr std::int64_t kWon = 1234;
    for (const Case c :
         {Case{UtilitySpin::CountUpPace::design, 450}, Case{UtilitySpin::CountUpPace::quick, 150}}) {
        SCOPED_TRACE(c.endMs);
        editRecord(context, [&](GameSettings& s) {
            s.totalAmount = 0;
            // The third value is what is still to be counted up, read below as countingUp.
            s.unsettledSpin = UnsettledSpin{"SceneBoardCanyon", 0, kWon, std::nullopt};
        });
        saves = 0;
        UtilitySpin::countUpWon(context, kWon, c.pace);
        const double t0 = runtime.msSinceStart();
        // Times are measured from the start of the case, as the clock runs on between cases.
        // Advancing to a target also keeps the quick pace's steps of 16.67 ms from adding up
        // rounding errors.
        const auto until = [&](double ms) { runtime.advance(t0 + ms - runtime.msSinceStart()); };
        // Ten steps span nine intervals because the last two share the end: 450 / 9 = 50.
        const double stepMs = c.endMs / 9;
        for (int k = 1; k <= 8; ++k) {
            until(k * stepMs + 0.01);
            EXPECT_EQ(balance(), k * (kWon / 10)) << "step " << k;
            // The spin must still be there before the next line reads through it; it goes only
            // once the last coin is paid.
            ASSERT_TRUE(context.gameSettings.unsettledSpin);
            EXPECT_EQ(balance() + context.gameSettings.unsettledSpin->countingUp, kWon);
        }
        until(c.endMs - 0.5);
        // Eight steps of 123 make 984; the remaining 250 arrive at the end.
        EXPECT_EQ(balance(), 8 * (kWon / 10)) << "not before the pace's end";
        until(c.endMs + 0.01);
        EXPECT_EQ(balance(), kWon) << "paid whole at " << c.endMs << " ms";
        EXPECT_FALSE(context.gameSettings.unsettledSpin) << "nothing owed any more";
        EXPECT_EQ(saves, 0) << "a count-up step is not a save";
        EXPECT_EQ(runtime.pendingTimerCount(), 0u);
    }
}
