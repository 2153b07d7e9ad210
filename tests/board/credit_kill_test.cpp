// Every credit that is not a spin win (the board's free coins and their gem speed-up, the rewarded
// video, the lobby bonus and its early form for gems, the one-time new-game bonus), cut short at each
// of its save boundaries and at instants of its count-up, as a kill would: the next start pays
// exactly what the credit owed, once, and what it took (the gems, the bonus clock, the flag) goes
// with it or not at all.
#include <gtest/gtest.h>

#include <functional>

#include "app/Startup.h"
#include "board/BoardFixture.h"
#include "lobby/LobbyBonus.h"
#include "lobby/NewGameTiles.h"
#include "support/RecordEdit.h"

namespace {

using CreditKill = BoardTest;

struct CreditCase {
    const char* name;
    std::int64_t coins;  // what the credit pays
    std::int64_t gems;   // what it costs
    std::int64_t secondsSinceBonus;
    bool newGame;  // the credit is the one-time new-game bonus
    std::function<void(CreditKill&)> act;
};

// The record a start finds in folder, as the game then plays it.
GameSettings restart(Runtime& runtime, const std::filesystem::path& folder) {
    GameContext again(runtime, UtilityLoadsave(folder), 1);
    testing::internal::CaptureStderr();
    loadPlayerRecord(again);
    testing::internal::GetCapturedStderr();
    return again.gameSettings;
}

}  // namespace

TEST_F(CreditKill, EachCreditCutShortIsPaidExactlyOnceAtTheNextStart) {
    const CreditCase cases[] = {
        {"board free coins", 1000, 0, 1800, false,
         [](CreditKill& t) {
             t.enter("canyon").actions().onFreeCoins();
             t.alerts.answer(1);
         }},
        {"board free coins sped up for gems", 1000, 2, 60, false,
         [](CreditKill& t) {
             t.enter("deer").actions().onFreeCoins();
             t.alerts.answer(2);
         }},
        {"rewarded video", 3000, 0, 60, false,
         [](CreditKill& t) {
             t.device.simulator = true;
             t.enter("jungle").actions().onVungle();
         }},
        {"lobby bonus", LobbyBonus::amount(1), 0, 1800, false,
         [](CreditKill& t) { LobbyBonus::award(t.context, 1); }},
        {"early lobby bonus for gems", LobbyBonus::amount(1), LobbyBonus::kEarlyGems, 60, false,
         [](CreditKill& t) { LobbyBonus::award(t.context, 1, LobbyBonus::kEarlyGems); }},
        {"new-game bonus", GlobalVariable::newGameBonus, 0, 60, true,
         [](CreditKill& t) { NewGameTiles::follow(t.context, 1); }},
    };
    constexpr std::int64_t kCoins = 50'000, kGems = 10;
    // -1: the credit's one save never reached the file; else killed this many ms into the count-up.
    for (const double killedAt : {-1.0, 0.0, 50.0, 220.0, 449.0, 450.0, 2000.0}) {
        for (const CreditCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", killed at " + std::to_string(killedAt));
            std::filesystem::remove(dir.path() / "gamesettings.json");
            GameSettings start = GameSettings::createDefault(runtime.wallSeconds());
            start.totalAmount = kCoins;
            start.totalGem = kGems;
            start.startTime = start.menuBonusStartTime = runtime.wallSeconds() - c.secondsSinceBonus;
            context.player.reset(start);
            context.player.file().interruptWrite = nullptr;
            ASSERT_TRUE(context.saveSettings());
            bool dead = killedAt < 0;
            context.player.file().interruptWrite = [&dead] { return !dead; };

            c.act(*this);
            runtime.advance(std::max(0.0, killedAt));
            dead = true;  // nothing after this instant reaches the file
            const GameSettings shown = context.gameSettings;
            board.reset();
            alerts.open.clear();
            context.player.file().interruptWrite = [] { return false; };
            runtime.advance(1000);  // the dead run's timers go with it

            const GameSettings restarted = restart(runtime, dir.path());
            const bool taken = killedAt >= 0;
            EXPECT_EQ(restarted.totalAmount, kCoins + (taken ? c.coins : 0));
            EXPECT_EQ(restarted.totalGem, kGems - (taken ? c.gems : 0));
            EXPECT_EQ(restarted.owedCoins, 0);
            EXPECT_EQ(restarted.newGameBonus, !(taken && c.newGame));
            if (taken)
                EXPECT_EQ(shown.totalAmount + shown.owedCoins, kCoins + c.coins) << "every coin in one place";
            EXPECT_EQ(restart(runtime, dir.path()).totalAmount, restarted.totalAmount) << "paid twice";
        }
    }
}
