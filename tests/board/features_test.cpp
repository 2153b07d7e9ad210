/*
 * Plays the Deer, Jungle and Canyon features on the fixture's clock and checks what reaches the
 * screen, the speakers, the saves and the balance. Most tests enter a board, queue grids with
 * force under the kind of spin that will draw them, tap Spin, then advance the clock to just
 * before or just after an event. Queueing has to come before the tap. The expected moments rest on
 * a 3710 ms turn with 1200 ms between held re-spins, and on 8610 ms for the Jungle spin with a
 * wild, so a change of pacing moves these checks too.
 */
#include <gtest/gtest.h>

#include "board/BoardFixture.h"

namespace {

using Features = BoardTest;

// A fresh player's first Deer spin is a fire column by the ladder: one bet, two held re-spins, one payout.
TEST_F(Features, DeerSuperSpinIsOneBetAndOnePayout) {
    Board& b = enter("deer");
    // Drops whatever entering the board saved, so that saves[0] below is this spin's debit.
    saves.clear();
    tapSpin();
    ASSERT_TRUE(b.driver().cycle().state().isFirstSuperSpin);
    runtime.advance(700);
    EXPECT_NEAR(screen.times("tintOn").at(0), 666.67, 0.01);
    EXPECT_EQ(b.driver().cycle().state().SuperSpinLeft, 2);
    EXPECT_EQ(audio.countPlays("assets/sound/freespinSound.wav"), 1);

    // Three turns of 3710 ms and two pauses of 1200 ms make 13530 ms. Taking off the 700 ms
    // already played and 10 more stops the clock just before the settlement, when both re-spins
    // have started but nothing is paid.
    runtime.advance(13530 - 700 - 10);
    EXPECT_EQ(screen.count("startReels"), 3);
    EXPECT_EQ(spins, (std::vector<SpinKind>{SpinKind::Paid, SpinKind::Respin, SpinKind::Respin}));
    EXPECT_NEAR(screen.times("startReels")[1], 3710 + 1200, 0.01);
    EXPECT_NEAR(screen.times("startReels")[2], 2 * (3710 + 1200), 0.01);
    EXPECT_EQ(screen.count("showCovers"), 2);
    EXPECT_EQ(screen.count("playSuperSpinEffect"), 3);
    EXPECT_EQ(screen.count("flyStars"), 1) << "re-spins send no stars";
    EXPECT_EQ(screen.count("highlightCell"), 0) << "nothing evaluated yet";
    EXPECT_FALSE(b.controls().responds(BoardButton::Spin));
    EXPECT_EQ(coins(), 300000 - 3000);
    EXPECT_EQ(context.gameSettings.totalSpinTimes.Total, 1);

    runtime.advance(20);
    EXPECT_FALSE(b.driver().cycle().state().isSuperSpin);
    EXPECT_FALSE(screen.tint);
    EXPECT_EQ(screen.count("hideCovers"), 1);
    EXPECT_TRUE(b.controls().responds(BoardButton::Spin));
    for (int reel_cell = 2; reel_cell <= 4; ++reel_cell)
        EXPECT_EQ(b.driver().result().symbolAt(1, reel_cell), 1) << "fire held";
    // Gives the win's count-up time to finish, so the balance holds the whole payout when it is
    // compared.
    runtime.advance(500);
    EXPECT_EQ(coins(), 300000 - 3000 + b.driver().result().totalWin);
    EXPECT_GT(b.driver().result().totalWin, 0);
    EXPECT_FALSE(audio.isChannelPlaying(1));
    // Saves: the debit with the count and the outcome owed, then the settlement's score (its
    // count-up steps are not saves).
    EXPECT_EQ(saves[0].totalAmount, 300000 - 3000);
    EXPECT_EQ(saves[0].totalSpinTimes.Total, 1);
    EXPECT_EQ(saves.size(), 1u + 1u);
    // Still one call after three reel starts: the re-spins leave the fire stack standing.
    EXPECT_EQ(screen.count("hideFireStack"), 1);
    tapSpin();
    EXPECT_EQ(screen.count("hideFireStack"), 2) << "the next paid spin clears the fire stack";
}

// The lists of the spin before are gone as soon as the super spin starts and stay empty through the
// held re-spins, until the super spin's own evaluation fills them.
TEST_F(Features, DeerSuperSpinEmptiesTheLastWinningListsAsItStarts) {
    Board& b = enter("deer");
    force(SpinKind::Paid, smallWin(b.driver().model()));
    tapSpin();
    playUntilIdle();
    // Without a win left over from this spin, the checks for empty lists below would pass without
    // proving anything.
    ASSERT_FALSE(b.driver().result().winningLineIndex.empty());

    force(SpinKind::Paid, losing(b.driver().model()).column(1, b.driver().model().fireIndex).grid);
    force(SpinKind::Respin, losing(b.driver().model()).column(1, b.driver().model().fireIndex).grid);
    force(SpinKind::Respin, smallWin(b.driver().model()));
    const double start = runtime.msSinceStart();
    tapSpin();
    runtime.advance(700);
    EXPECT_TRUE(b.driver().result().winningLineIndex.empty());
    EXPECT_TRUE(b.driver().result().winningLineNumber.empty());
    EXPECT_TRUE(b.driver().result().winningCells.empty());
    EXPECT_EQ(b.driver().result().totalWin, 0);
    // The moments are 3810 ms, just after the first turn ends, and 9920 ms, just after the second
    // re-spin starts at 9820.
    for (const double at : {3710.0 + 100, 2 * (3710.0 + 1200) + 100}) {
        // Advancing by the time still missing keeps each moment relative to the tap, however far
        // the clock has already moved.
        runtime.advance(start + at - runtime.msSinceStart());
        EXPECT_TRUE(b.driver().result().winningLineIndex.empty()) << at;
    }
    runtime.advance(start + 3 * 3710 + 2 * 1200 + 100 - runtime.msSinceStart());
    EXPECT_FALSE(b.driver().cycle().state().isSuperSpin);
    EXPECT_FALSE(b.driver().result().winningLineIndex.empty()) << "the last re-spin's grid is evaluated";
}

// The fire column comes on the first of eight free spins. freespinLeft reads 7 when the overlay
// closes, must hold through both re-spins, and drops to 6 when the super spin settles. Re-spins
// counted as free spins would use up the award early.
TEST_F(Features, DeerSuperSpinInsideFreeSpinsIsBookedAsOneFreeSpin) {
    Board& b = enter("deer");
    force(SpinKind::Paid, award(b.driver().model()));
    force(SpinKind::Free, losing(b.driver().model()).column(1, b.driver().model().fireIndex).grid);
    for (int k = 0; k < 7; ++k)
        force(SpinKind::Free, losing(b.driver().model()).grid);
    tapSpin();
    runtime.advance(4000);
    closeOverlay();
    ASSERT_EQ(b.driver().freeSpins().freespinLeft, 7);
    runtime.advance(600);  // the first free spin starts: a fire column
    ASSERT_EQ(spinsOf(SpinKind::Free), 1);
    std::vector<int> leftDuringRespins;
    // Samples the counter every 100 ms until the second re-spin starts. The limit of 150 steps, 15
    // seconds, turns a missing re-spin into a failure instead of an endless loop.
    for (int k = 0; k < 150 && spinsOf(SpinKind::Respin) < 2; ++k) {
        runtime.advance(100);
        leftDuringRespins.push_back(b.driver().freeSpins().freespinLeft);
    }
    ASSERT_EQ(spinsOf(SpinKind::Respin), 2);
    EXPECT_EQ(std::count(leftDuringRespins.begin(), leftDuringRespins.end(), 7),
              static_cast<long>(leftDuringRespins.size()));
    // The second re-spin began at most 100 ms ago, so 3800 ms carries it past its 3710 ms turn and
    // into settlement.
    runtime.advance(3800);
    EXPECT_EQ(b.driver().freeSpins().freespinLeft, 6) << "the whole super spin is one free spin";
    EXPECT_TRUE(b.driver().freeSpins().isFreespin);
    playUntilIdle();
    EXPECT_EQ(spinsOf(SpinKind::Free), 8);
    EXPECT_EQ(scenes.names().back(), "SceneBonusFreeSpinTotalWin");
}

// Runs the same wild twice, without and with winning lines. Without lines the effect is hidden
// again 1000 ms after settlement; with lines that extra hide must not come.
TEST_F(Features, JungleWildHidesOneSecondAfterASettlementWithoutLines) {
    struct Case {
        bool lines;
        int hiddenBeforeNextSpin;
    };
    for (const Case c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.lines);
        screen.calls.clear();
        Board& b = enter("jungle");
        const BoardModel& m = b.driver().model();
        // Reel 1 all scatters starts no line; all 7s on reel 1 win with the expanded wilds.
        GridBuilder grid = losing(m).column(1, c.lines ? 7 : m.scatterIndex).set(3, 3, m.wildIndex);
        force(SpinKind::Paid, grid.grid);
        // The clock is not reset between the cases, so times are measured from this tap.
        const double start = runtime.msSinceStart();
        tapSpin();
        // Stops at 9600 ms, 10 ms before the hide is due at 9610; the next 20 ms step over it.
        runtime.advance(8610 + 990);
        EXPECT_EQ(screen.count("hideWildEffect"), 1) << "only the spin start's";
        runtime.advance(20);
        EXPECT_EQ(b.driver().result().winningLineIndex.empty(), !c.lines);
        EXPECT_EQ(screen.count("hideWildEffect"), 1 + c.hiddenBeforeNextSpin);
        if (!c.lines) {
            EXPECT_NEAR(screen.times("hideWildEffect")[1] - start, 8610 + 1000, 0.01);
        }
        playUntilIdle();
        board.reset();
        runtime.advance(1000);
    }
}

TEST_F(Features, CanyonWinSizeSoundOncePerPaidSpin) {
    struct Case {
        // A function rather than a finished grid, because the model it needs is read from the
        // board after it is entered.
        Grid (*grid)(const BoardModel&);
        const char* sound;
    };
    const Case cases[] = {
        {smallWin, "assets/sound/openSound.wav"},  // 1200 coins: below 0.6 x 5000
        {mega, "assets/sound/winHugeSound.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        screen.calls.clear();
        Board& b = enter("canyon");
        force(SpinKind::Paid, c.grid(b.driver().model()));
        tapSpin();
        // Clears the sounds of the tap and the spin start, so plays[0] is the first sound of the
        // settlement, 3710 ms after the tap.
        audio.plays.clear();
        runtime.advance(3711);
        ASSERT_FALSE(audio.plays.empty());
        EXPECT_EQ(audio.plays[0].file, c.sound);
        EXPECT_EQ(audio.plays[0].channel, 2);
        EXPECT_EQ(screen.count("showWinningLines"), 1);
        closeOverlay();
        playUntilIdle();
        board.reset();
    }
}

}  // namespace
