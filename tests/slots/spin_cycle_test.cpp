/*
 * Drives a slot spin cycle step by step on hand-built grids and checks what each settlement
 * reports: funds, held re-spins, free-spin runs and level-ups. Grids start from a losing fill,
 * into which a test plants a three-reel run or a full fire column. The fixture's play helper
 * carries one spin from request through generation and stop plan to settlement, overwriting the
 * drawn grid in between. The player record is shared between the spins of a test, so debits, spin
 * counts and score carry over from one spin to the next.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/GameSettings.h"
#include "core/Random.h"
#include "slots/Generation.h"
#include "slots/SpinCycle.h"

namespace {

// Every cell of reel r shows symbols[r - 1]; then single cells are set.
struct Cells {
    // Zeroed first, so slots beyond the board's cellsPerReel stay 0.
    Grid grid{};
    Cells(const BoardModel& board, std::array<int, 5> symbols) {
        for (int reel = 1; reel <= 5; ++reel)
            for (int cell = 1; cell <= board.cellsPerReel(); ++cell)
                grid[reel - 1][cell - 1] = static_cast<std::uint8_t>(symbols[reel - 1]);
    }
    // Reel and cell count from 1, while the grid's arrays count from 0. Returning the object lets
    // calls be chained, as topRow does.
    Cells& set(int reel, int cell, int symbol) {
        grid[reel - 1][cell - 1] = static_cast<std::uint8_t>(symbol);
        return *this;
    }
    // The same symbol in the top visible row of reels 1, 2 and 3.
    Cells& topRow(int symbol) { return set(1, 2, symbol).set(2, 2, symbol).set(3, 2, symbol); }
};

// No line wins and no feature starts.
Cells losing(const BoardModel& board) {
    // Each reel is filled with one symbol that no other reel has, so nothing carries over from
    // reel to reel. After topRow(3), reels 1 to 3 share symbol 3 in cell 2 while reels 4 and 5
    // keep their own, which gives a run of exactly three.
    if (board.worldName == "canyon")
        return Cells(board, {11, 10, 9, 8, 7});
    if (board.worldName == "deer")
        return Cells(board, {8, 7, 6, 5, 4});
    return Cells(board, {9, 8, 7, 6, 5});
}

// The cycle driven the way a board drives it, without its timers, each spin's grid forced.
struct CycleTest : ::testing::Test {
    // The framework builds a new fixture for each test, so record and random stream start afresh
    // every time.
    GameSettings settings;
    Random random{3};

    // Plays at boost 1, which costs no gems, so only coins are debited. The win is not added to
    // totalAmount; tests read it from the returned settlement's credit.
    Settlement play(SpinCycle& cycle, std::optional<Grid> grid, bool isAutospin = false) {
        const SpinRequest request = cycle.requestSpin(settings, 1);
        settings.totalAmount -= request.coins;
        if (request.kind == SpinKind::Paid) {
            cycle.generatePaid(settings, 1, random);
        } else {
            cycle.generateUnpaid(random);
        }
        // The swap has to come after generation, which writes its own grid, and before planStop,
        // which decides on features from the grid it finds. Without a grid the drawn one stays.
        if (grid)
            cycle.mutableResult().endingFrameIndex = *grid;
        const StopPlan plan = cycle.planStop();
        if (plan.startsSuperSpin)
            cycle.startSuperSpin();
        if (plan.feature != StopFeature::none)
            cycle.applyTransform(random);
        // Settling comes last because it depends on whether a super spin has started and on the
        // cells a transform left.
        const Settlement settlement = cycle.settle(settings, 1, isAutospin);
        // The score is stored only when the settlement counted one; free spins leave the record's
        // score as it was.
        if (settlement.scored)
            settings.totalScore = settlement.totalScore;
        return settlement;
    }
};

TEST_F(CycleTest, FundsCheckTestsCoinsFirstAndStakesBetAndBoost) {
    struct Case {
        std::int64_t coins, gems;
        int boost;
        FundsShort refused;
    };
    // The third case is short of both coins and gems and must report coins, which fixes the order
    // of the checks. The fourth has the coins but 2 gems against a boost of 3, so gems are
    // reported.
    const Case cases[] = {
        {5000, 0, 1, FundsShort::none}, {4999, 10, 1, FundsShort::coins}, {4999, 0, 3, FundsShort::coins},
        {5000, 2, 3, FundsShort::gems}, {5000, 3, 3, FundsShort::none},
    };
    const SpinCycle cycle(canyonBoard(), 1);
    for (const Case& c : cases) {
        settings.totalAmount = c.coins;
        settings.totalGem = c.gems;
        const SpinRequest request = cycle.requestSpin(settings, c.boost);
        EXPECT_EQ(request.kind, SpinKind::Paid);
        EXPECT_EQ(request.refused, c.refused) << c.coins << " coins, " << c.gems << " gems";
        // The stake is filled in even when the request is refused.
        EXPECT_EQ(request.coins, 5000);
        EXPECT_EQ(request.gems, c.boost > 1 ? c.boost : 0);
    }
}

TEST_F(CycleTest, DeerSuperSpinEvaluatesOnlyTheGridAfterTwoHeldRespins) {
    const BoardModel& deer = deerBoard();
    SpinCycle cycle(deer, settings.totalScore);
    // A winning spin goes first so that there are winning lines for startSuperSpin to clear;
    // otherwise the emptiness checks below would prove nothing.
    ASSERT_TRUE(play(cycle, losing(deer).topRow(3).grid).evaluated);
    ASSERT_FALSE(cycle.result().winningLineIndex.empty());

    // The next paid spin shows the fire column: its settlement and the first re-spin's are not evaluated.
    cycle.generatePaid(settings, 1, random);
    // The fire symbol fills all of reel 1, the cells outside the visible rows included.
    Grid fire = losing(deer).grid;
    for (int cell = 1; cell <= deer.cellsPerReel(); ++cell)
        fire[0][cell - 1] = static_cast<std::uint8_t>(deer.fireIndex);
    cycle.mutableResult().endingFrameIndex = fire;
    ASSERT_TRUE(cycle.planStop().startsSuperSpin);
    cycle.startSuperSpin();
    EXPECT_TRUE(cycle.result().winningLineIndex.empty())
        << "the last spin's lines go as the super spin starts";
    EXPECT_TRUE(cycle.result().winningCells.empty());

    // Each held settlement lowers SuperSpinLeft by one. Reaching 0 does not end the super spin:
    // the second settlement leaves 0 yet still asks for a re-spin, and only the third evaluates.
    for (int left : {1, 0}) {
        const Settlement settlement = cycle.settle(settings, 1, false);
        EXPECT_FALSE(settlement.evaluated);
        EXPECT_EQ(settlement.next, NextSpin::respin);
        EXPECT_EQ(cycle.state().SuperSpinLeft, left);
        EXPECT_TRUE(cycle.result().winningLineIndex.empty());
        const SpinRequest request = cycle.requestSpin(settings, 1);
        EXPECT_EQ(request.kind, SpinKind::Respin);
        EXPECT_EQ(request.coins, 0) << "re-spins cost nothing";
        // This grid is not forced, so the fire column found below is there because generation kept
        // it.
        cycle.generateUnpaid(random);
        EXPECT_FALSE(cycle.planStop().startsSuperSpin) << "a re-spin starts no new super spin";
        EXPECT_TRUE(isFireColumn(deer, cycle.result().endingFrameIndex)) << "fire cells are held";
    }
    const Settlement last = cycle.settle(settings, 1, false);
    EXPECT_TRUE(last.evaluated);
    EXPECT_TRUE(last.superSpinEnded);
    EXPECT_FALSE(cycle.state().isSuperSpin);
    // The two are the opening win and the spin that showed the fire column.
    EXPECT_EQ((*settings.totalSpinTimes.forBoard("SceneBoardDeer")), 2) << "re-spins are not counted";
}

TEST_F(CycleTest, FreeSpinRunKeepsItsLastSpinQuietAndWithoutReviewPrompt) {
    const BoardModel& canyon = canyonBoard();
    SpinCycle cycle(canyon, settings.totalScore);
    const double scoreBefore = settings.totalScore;
    const Settlement awarded = play(cycle, losing(canyon).topRow(canyon.scatterIndex).grid);
    EXPECT_TRUE(awarded.freeSpinsEntered);
    EXPECT_FALSE(awarded.scored);
    EXPECT_EQ(awarded.next, NextSpin::freeSpin);
    EXPECT_EQ(awarded.overlay, SpinOverlay::freeSpin);
    EXPECT_FALSE(awarded.askReview);

    const Grid smallWin = losing(canyon).topRow(3).grid;
    // The award gives eight free spins. These seven lose and each must still announce another; the
    // eighth, played after the loop, ends the run.
    for (int spin = 1; spin <= 7; ++spin) {
        EXPECT_EQ(cycle.nextKind(), SpinKind::Free);
        EXPECT_EQ(play(cycle, losing(canyon).grid).next, NextSpin::freeSpin) << spin;
    }
    const Settlement last = play(cycle, smallWin);
    EXPECT_TRUE(last.freeSpinsEnded);
    EXPECT_EQ(last.next, NextSpin::none);
    EXPECT_EQ(last.overlay, SpinOverlay::freeSpinTotalWin);
    // The seven losing spins added nothing, so the run's total equals the last spin's credit
    // alone.
    EXPECT_EQ(cycle.state().freeSpins.freeSpinTotalWin, last.credit);
    EXPECT_GT(last.credit, 0);
    EXPECT_FALSE(last.soundsWinSize) << "not in free spins, the last one included";
    EXPECT_FALSE(last.askReview) << "free spins never bring the review prompt";
    EXPECT_EQ(settings.totalScore, scoreBefore) << "the run earns no score";
    EXPECT_EQ((*settings.totalSpinTimes.forBoard("SceneBoardCanyon")), 1);

    // The same grid on a paid spin sounds its class and may bring the prompt.
    const Settlement paid = play(cycle, smallWin);
    EXPECT_TRUE(paid.soundsWinSize);
    EXPECT_EQ(cycle.result().canyonWinSound, CanyonWinSound::small);
    EXPECT_TRUE(paid.askReview);
    // With auto spin on, a paid spin that would otherwise end with no next spin asks for another.
    EXPECT_EQ(play(cycle, smallWin, true).next, NextSpin::autoSpin);
}

TEST_F(CycleTest, LevelUpBonusComesWithItsOverlayAndIsForfeitedUnderTheMiniGame) {
    struct Case {
        const BoardModel& board;
        Grid grid;
        SpinOverlay overlay;
        std::int64_t bonus;
    };
    const BoardModel& jungle = jungleBoard();
    // The losing grid leaves the overlay free for the level-up, which pays 10000. Three bonus
    // symbols open the mini game, which takes the overlay, and the level-up then pays 0.
    const Case cases[] = {
        {canyonBoard(), losing(canyonBoard()).grid, SpinOverlay::levelClear, 10000},
        {jungle, losing(jungle).topRow(jungle.bonusIndex).grid, SpinOverlay::miniGame, 0},
    };
    for (const Case& c : cases) {
        // Set again for each case because play writes the raised score back to the record. The
        // cycle is built afterwards, since it takes its starting score from here.
        settings.totalScore = 99.5;  // level 1; one paid spin reaches level 2
        SpinCycle cycle(c.board, settings.totalScore);
        const Settlement settlement = play(cycle, c.grid);
        EXPECT_TRUE(settlement.scored);
        EXPECT_EQ(cycle.state().level, 2) << "the level shown rises either way";
        EXPECT_EQ(settlement.overlay, c.overlay);
        EXPECT_EQ(settlement.levelUpBonus, c.bonus);
    }
}

}  // namespace
