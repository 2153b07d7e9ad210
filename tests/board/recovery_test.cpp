#include <gtest/gtest.h>

#include <algorithm>

#include "app/Startup.h"
#include "board/BoardFixture.h"
#include "board/LoadedBoards.h"
#include "slots/MiniGame.h"
#include "support/RecordEdit.h"
#include "ui/UtilitySpin.h"

namespace {

// A fresh player's first paid spins on auto spin meet every feature the boards have: Canyon's sweep,
// Deer's super spin and free spins, Jungle's expanding wild, mini game and free spins, and level-ups.
constexpr std::int64_t kPaidSpins = 24;

struct Recovery : BoardTest {
    std::int64_t paidSpins = 0;
    bool slamEverySpin = false;  // with quick spin on: every spin's reels slammed as they turn

    // Plays kPaidSpins paid spins as auto spin, every overlay closed as it shows and the mini game's
    // picks made as the player would, until every count-up has ended.
    void playAutoSpins(std::string_view id) {
        Board& b = enter(id);
        b.driver().setGridHook([&](SpinKind kind, SpinResult&) {
            if (kind == SpinKind::Paid && ++paidSpins == kPaidSpins)
                b.driver().onAutoSpinMarker();
        });
        b.driver().SpinEvent(TouchPhase::Press);  // held: auto spin
        while (paidSpins < kPaidSpins || !b.controls().responds(BoardButton::Spin) ||
               runtime.pendingTimerCount() != 0) {
            runtime.advance(100);
            if (slamEverySpin && b.driver().pace().turning())
                b.driver().slamStop();
            if (scenes.shown == "SceneMiniJungle")
                pickMiniGame();
            if (!scenes.shown.empty())
                closeOverlay();
        }
    }
    void pickMiniGame() {
        const std::int64_t minBonus = scenes.overlays.back().options.params["miniGameMinBonus"];
        for (int pick = 0; pick < kMiniGameClick; ++pick)
            UtilitySpin::payWon(context, miniGamePrize(context.random, kMiniGameMaxMultiplier, minBonus));
        runtime.advance(500);  // the picks' count-ups
    }

    // The record a new run makes of the file a save left behind, after start-up.
    TempDir data;
    GameSettings restartFrom(const GameSettings& saved, std::string* errors = nullptr) {
        data.write("gamesettings.json", saved.toJson().dump());
        Runtime later{Runtime::Options::virtualClock(kWall)};
        GameContext game(later, UtilityLoadsave(data.path()), 1);
        testing::internal::CaptureStderr();
        loadPlayerRecord(game);
        const std::string said = testing::internal::GetCapturedStderr();
        if (errors != nullptr)
            *errors = said;
        return GameSettings::fromJson(nlohmann::json::parse(data.read("gamesettings.json")), kWall);
    }

    // Every save is a moment the game may be killed after. Whichever it is, the next start pays
    // exactly what the spin under way would still have paid: the balance is the one the
    // uninterrupted run has once that spin's chain is over, and a second start pays nothing more.
    // quick: the run plays at quick spin's pace, every spin slammed.
    void expectEveryKillPaidExactlyOnce(bool quick);
};

}  // namespace

TEST_F(Recovery, AKillAfterAnySaveIsPaidExactlyOnce) {
    expectEveryKillPaidExactlyOnce(false);
}

TEST_F(Recovery, UnderQuickSpinWithEverySpinSlammedAKillAfterAnySaveIsPaidExactlyOnce) {
    expectEveryKillPaidExactlyOnce(true);
}

void Recovery::expectEveryKillPaidExactlyOnce(bool quick) {
    slamEverySpin = quick;
    for (const std::string_view id : loadedBoardKeys()) {
        SCOPED_TRACE(std::string(boardOf(id).sceneName));
        GameSettings fresh = GameSettings::createDefault(kWall);
        fresh.quickSpin = quick;
        context.player.reset(fresh);
        saves.clear();
        scenes.overlays.clear();
        paidSpins = 0;
        playAutoSpins(id);
        const std::vector<GameSettings> run = saves;
        EXPECT_FALSE(context.gameSettings.unsettledSpin) << "nothing is owed once the run is over";
        const std::vector<std::string> shown = scenes.names();
        for (const char* overlay : {"SceneBonusFreeSpin", "SceneBonusLevelClear"})
            EXPECT_NE(std::find(shown.begin(), shown.end(), overlay), shown.end()) << overlay;
        if (id == "jungle")
            EXPECT_NE(std::find(shown.begin(), shown.end(), "SceneMiniJungle"), shown.end());

        // A chain runs from its paid spin's save to the save before the next paid spin; the last
        // save of a chain holds what the whole chain paid.
        std::vector<std::size_t> chainEnd(run.size(), run.size() - 1);
        for (std::size_t k = run.size() - 1; k-- > 0;) {
            const bool nextIsPaid = run[k + 1].totalSpinTimes.Total > run[k].totalSpinTimes.Total;
            chainEnd[k] = nextIsPaid ? k : chainEnd[k + 1];
        }
        int interrupted = 0;
        for (std::size_t k = 0; k < run.size(); ++k) {
            // Count-up steps and the mini game's picks are not saves: the last save of a chain may
            // still owe what they were about to add, and its next start pays that.
            GameSettings end = run[chainEnd[k]];
            if (end.unsettledSpin) {
                ASSERT_FALSE(end.unsettledSpin->totalScore) << "chain ending at save " << chainEnd[k];
                end.totalAmount += end.unsettledSpin->coins + end.unsettledSpin->countingUp;
                end.unsettledSpin.reset();
            }
            std::string errors;
            const GameSettings restarted = restartFrom(run[k], &errors);
            EXPECT_EQ(restarted.totalAmount, end.totalAmount) << "killed after save " << k;
            EXPECT_DOUBLE_EQ(restarted.totalScore, end.totalScore) << "killed after save " << k;
            EXPECT_EQ(restarted.totalGem, end.totalGem);
            EXPECT_FALSE(restarted.unsettledSpin);
            EXPECT_EQ(restartFrom(restarted).totalAmount, restarted.totalAmount) << "paid twice";
            if (run[k].unsettledSpin &&
                (run[k].unsettledSpin->coins > 0 || run[k].unsettledSpin->countingUp > 0)) {
                ++interrupted;
                EXPECT_NE(errors.find("slots: a spin on " + std::string(boardOf(id).sceneName) +
                                      " was interrupted; paid the "),
                          std::string::npos)
                    << errors;
                EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
            } else {
                EXPECT_EQ(errors, "");
            }
        }
        // Count-up steps are no saves, so the run has few; a good part of them still leave coins owed.
        EXPECT_GT(3 * interrupted, static_cast<int>(run.size())) << "saves that leave coins owed";
        board.reset();
    }
}

// The debit's save already holds everything the spin will pay, its free spins included.
TEST_F(Recovery, TheDebitIsSavedWithTheWholeChainItPays) {
    Board& b = enter("canyon");
    force(SpinKind::Paid, award(b.driver().model()));
    saves.clear();
    tapSpin();
    ASSERT_EQ(saves.size(), 1u);
    ASSERT_TRUE(saves[0].unsettledSpin);
    const UnsettledSpin owed = *saves[0].unsettledSpin;
    EXPECT_EQ(owed.board, "SceneBoardCanyon");
    EXPECT_EQ(owed.countingUp, 0);
    EXPECT_FALSE(owed.totalScore) << "an awarding spin scores nothing";
    playUntilIdle();
    runtime.advance(1000);
    EXPECT_EQ(spinsOf(SpinKind::Free), 8);
    EXPECT_EQ(coins(), 300000 - b.driver().totalBet() + owed.coins);
    EXPECT_FALSE(context.gameSettings.unsettledSpin);
}

// A board left while free spins are still to come (only a script can do it) pays them at once,
// exactly as they would have paid.
TEST_F(Recovery, ABoardLeftInTheMiddleOfFreeSpinsPaysWhatTheyWouldHave) {
    std::int64_t whole = 0;
    for (const bool leave : {false, true}) {
        context.player.reset(GameSettings::createDefault(kWall));
        context.random = Random(7);
        spins.clear();
        forced.clear();
        Board& b = enter("deer");
        force(SpinKind::Paid, award(b.driver().model()));
        tapSpin();
        while (spinsOf(SpinKind::Free) < (leave ? 3 : 1000) &&
               !(b.controls().responds(BoardButton::Spin) && runtime.pendingTimerCount() == 0)) {
            runtime.advance(100);
            if (!scenes.shown.empty())
                closeOverlay();
        }
        if (leave) {
            b.onHide();
            EXPECT_LT(spinsOf(SpinKind::Free), 8);
        }
        runtime.advance(1000);
        if (!leave)
            whole = coins();
        else
            EXPECT_EQ(coins(), whole);
        EXPECT_FALSE(context.gameSettings.unsettledSpin);
        board.reset();
    }
}

// A mini game left by another way than its end (a script's overlay or scene) leaves its prizes owed;
// the next paid spin pays them before its own debit books its chain, so they are never overwritten,
// and a kill at its save pays them and the new chain, each once.
TEST_F(Recovery, WhatAnEarlierChainStillOwesIsPaidByTheNextPaidSpinNeverOverwritten) {
    Board& b = enter("jungle");
    editRecord(context, [](GameSettings& s) {
        s.unsettledSpin = UnsettledSpin{"SceneBoardJungle", 60'100, 0, {}};
    });
    force(SpinKind::Paid, losing(b.driver().model()).grid);
    saves.clear();
    const std::int64_t before = coins();
    tapSpin();
    ASSERT_FALSE(saves.empty());
    const GameSettings& debit = saves.back();
    EXPECT_EQ(debit.totalAmount, before + 60'100 - b.driver().totalBet());
    EXPECT_EQ(debit.unsettledSpin ? debit.unsettledSpin->coins : 0, 0) << "a losing spin owes nothing more";
    EXPECT_EQ(restartFrom(debit).totalAmount, before + 60'100 - b.driver().totalBet());
    playUntilIdle();
    EXPECT_EQ(coins(), before + 60'100 - b.driver().totalBet());
}
