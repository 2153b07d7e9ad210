/*
 * Checks a run of free spins from the award to the total overlay: how many are played, what they
 * pay and what they leave untouched. Forced grids are queued by kind, one paid award followed by
 * the free grids, so the outcome of each run is known beforehand. The awarding spin opens an
 * overlay that holds the run back, playUntilIdle carries it through to the end, and the tests then
 * compare the recorded spins, counter texts, overlays, sounds and coins. The number of free grids
 * queued has to match the number awarded, including those added by a retrigger.
 */
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "support/RecordEdit.h"

namespace {

using FreeSpins = BoardTest;

// Builds the counter texts expected over a run, so 3 gives "3", "2", "1". They are strings because
// countAtSpin records the text shown; for n below 1 the list is empty.
std::vector<std::string> countdownFrom(int n) {
    std::vector<std::string> out;
    for (int k = n; k >= 1; --k)
        out.push_back(std::to_string(k));
    return out;
}

// A whole award on every board: the count reads the award (8 on the shipped boards) down to 1, exactly
// that many free spins follow, nothing is charged, counted or scored, and the total overlay opens at
// the end even when the total is 0.
TEST_F(FreeSpins, OneAwardPlaysExactlyItsUnchargedFreeSpins) {
    // The boards share one fixture, so the player record and every recording are reset for each;
    // otherwise the exact counts below would include the board before.
    for (const std::string_view id : loadedBoardKeys()) {
        SCOPED_TRACE(id);
        context.player.reset(GameSettings::createDefault(runtime.wallSeconds()));
        scenes.overlays.clear();
        spins.clear();
        countAtSpin.clear();
        audio.plays.clear();
        forced.clear();
        Board& b = enter(id);
        // Read from the model because a loaded board may award a number other than 8.
        const int awarded = b.driver().model().freeSpinNumber;
        force(SpinKind::Paid, award(b.driver().model()));
        for (int k = 0; k < awarded; ++k)
            force(SpinKind::Free, losing(b.driver().model()).grid);
        const double score = context.gameSettings.totalScore;
        tapSpin();
        runtime.advance(5000);
        ASSERT_EQ(scenes.names(), std::vector<std::string>{"SceneBonusFreeSpin"});
        EXPECT_EQ(scenes.overlays[0].options.params["freeSpinNumber"], awarded);
        EXPECT_TRUE(runtime.isPaused(b.driver().waitingTimers().freespinTimerId)) << "waits for the overlay";
        EXPECT_TRUE(screen.freeMarker);
        EXPECT_EQ(audio.countPlays("assets/sound/freespinSound.wav"), 1);
        EXPECT_EQ(audio.plays.back().loops, Audio::kLoopForever);
        // Twenty seconds with the overlay open show that the run waits for it to close and not for
        // a delay to pass.
        runtime.advance(20000);
        EXPECT_EQ(spinsOf(SpinKind::Free), 0) << "nothing before the overlay closes";

        playUntilIdle();
        EXPECT_EQ(spinsOf(SpinKind::Free), awarded);
        // The first entry belongs to the paid spin that gave the award, so the countdown is
        // compared from the second one on.
        EXPECT_EQ(std::vector<std::string>(countAtSpin.begin() + 1, countAtSpin.end()),
                  countdownFrom(awarded));
        EXPECT_EQ(scenes.names(),
                  (std::vector<std::string>{"SceneBonusFreeSpin", "SceneBonusFreeSpinTotalWin"}));
        EXPECT_EQ(scenes.overlays[1].options.params["freeSpinTotalWin"], 0);
        EXPECT_EQ(audio.countPlays("assets/sound/megaWinSound.wav"), 0) << "no sound for a total of 0";
        // One bet is gone and nothing has come back, since the award grid and the losing grids pay
        // 0.
        EXPECT_EQ(coins(), 300000 - b.driver().totalBet());
        EXPECT_EQ(context.gameSettings.totalSpinTimes.Total, 1);
        EXPECT_DOUBLE_EQ(context.gameSettings.totalScore, score) << "neither the award nor free spins score";
        EXPECT_FALSE(b.driver().freeSpins().isFreespin);
        EXPECT_FALSE(screen.freeMarker);
        EXPECT_TRUE(b.controls().responds(BoardButton::Spin));
        board.reset();
    }
}

// The run's total starts with the win of the spin that awarded it. Leaving that win out would show
// 4800 instead of 6000.
TEST_F(FreeSpins, AwardingSpinAndEachFreeSpinAddToTheTotal) {
    Board& b = enter("canyon");
    const BoardModel& m = b.driver().model();
    // Scatters on the top row, and symbol 3 three times along row 2 (line 3): 12 units.
    force(SpinKind::Paid, GridBuilder(m, {11, 10, 9, 8, 7})
                              .set(1, 2, m.scatterIndex)
                              .set(2, 2, m.scatterIndex)
                              .set(3, 2, m.scatterIndex)
                              .set(1, 3, 3)
                              .set(2, 3, 3)
                              .set(3, 3, 3)
                              .grid);
    // Even k win, so 0, 2, 4 and 6 give four wins of 1200 among the eight free spins.
    for (int k = 0; k < 8; ++k)
        force(SpinKind::Free, k % 2 == 0 ? smallWin(m) : losing(m).grid);
    tapSpin();
    playUntilIdle();
    // 1200 from the awarding spin and 4800 from the free spins make 6000, and the balance ends at
    // 300000 - 5000 + 6000 = 301000.
    const std::int64_t total = 1200 + 4 * 1200;
    EXPECT_EQ(scenes.overlays.back().name, "SceneBonusFreeSpinTotalWin");
    EXPECT_EQ(scenes.overlays.back().options.params["freeSpinTotalWin"], total);
    EXPECT_EQ(audio.countPlays("assets/sound/megaWinSound.wav"), 1);
    EXPECT_EQ(coins(), 300000 - 5000 + total);
    // Neither the awarding spin nor a free spin plays a win-size sound, although five of them win.
    EXPECT_EQ(
        audio.countPlays("assets/sound/winHugeSound.wav") + audio.countPlays("assets/sound/winBigSound.wav"),
        0);
}

// The retrigger lands on the eighth free spin, when none are left to play. The run must go on
// instead of closing with the total, giving 8 + 8 = 16 free spins, a second award overlay and a
// single total overlay at the very end.
TEST_F(FreeSpins, AnAwardOnTheLastFreeSpinAddsEightMore) {
    Board& b = enter("jungle");
    force(SpinKind::Paid, award(b.driver().model()));
    for (int k = 0; k < 7; ++k)
        force(SpinKind::Free, losing(b.driver().model()).grid);
    force(SpinKind::Free, award(b.driver().model()));
    for (int k = 0; k < 8; ++k)
        force(SpinKind::Free, losing(b.driver().model()).grid);
    tapSpin();
    playUntilIdle();
    EXPECT_EQ(spinsOf(SpinKind::Free), 16);
    // The counter runs from 8 to 1 twice, because the new award arrives after it has reached 1.
    std::vector<std::string> expected = countdownFrom(8);
    const std::vector<std::string> second = countdownFrom(8);
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(std::vector<std::string>(countAtSpin.begin() + 1, countAtSpin.end()), expected);
    EXPECT_EQ(scenes.names(), (std::vector<std::string>{"SceneBonusFreeSpin", "SceneBonusFreeSpin",
                                                        "SceneBonusFreeSpinTotalWin"}));
    EXPECT_EQ(audio.countPlays("assets/sound/freespinSound.wav"), 1)
        << "the music runs on through the retrigger";
}

// The last free spin belongs to the run: though free spins have ended when its settlement comes to
// the sound and the review prompt, it brings neither the Canyon win-size sound nor the prompt.
TEST_F(FreeSpins, TheLastFreeSpinBringsNoWinSizeSoundAndNoReviewPrompt) {
    // The count of 31 makes the awarding spin number 32 and the paid spin after the run number 33,
    // which is the value expected in lastReviewSpinNumber at the end.
    editRecord(context, [&](GameSettings& s) {
        s.totalScore = 250;  // level 3
        s.totalSpinTimes.Total = 31;
    });
    Board& b = enter("canyon");
    force(SpinKind::Paid, award(b.driver().model()));
    for (int k = 0; k < 7; ++k)
        force(SpinKind::Free, losing(b.driver().model()).grid);
    force(SpinKind::Free, mega(b.driver().model()));  // far above the prompt's ten times the bet
    tapSpin();
    playUntilIdle();
    ASSERT_EQ(spinsOf(SpinKind::Free), 8);
    EXPECT_EQ(scenes.overlays.back().name, "SceneBonusFreeSpinTotalWin");
    EXPECT_EQ(audio.countPlays("assets/sound/winHugeSound.wav"), 0);
    EXPECT_EQ(context.gameSettings.lastReviewSpinNumber, 0) << "the prompt was not even asked";
    // Allows another second for a prompt that might open late, before checking that no alert was
    // shown.
    runtime.advance(1000);
    EXPECT_TRUE(alerts.titles.empty());

    // The same win on the paid spin that follows sounds and brings the prompt.
    force(SpinKind::Paid, mega(b.driver().model()));
    // This is the control case: the same grid on a paid spin has both effects, so their absence
    // above comes from the free spin and not from the size of the win or the player's record.
    tapSpin();
    playUntilIdle();
    EXPECT_EQ(audio.countPlays("assets/sound/winHugeSound.wav"), 1);
    EXPECT_EQ(context.gameSettings.lastReviewSpinNumber, 33);
}

}  // namespace
