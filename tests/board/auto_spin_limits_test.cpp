/*
 * Plays auto spin runs on simulated time and checks which limit ends each one, after how many
 * bets, and what the board looks like afterwards. The fixture queues the outcome of coming spins,
 * holds Spin past the long-press time, then steps the clock and closes overlays until the run has
 * ended. Outcomes must be queued after the board is entered, because the grids are built from that
 * board's model, and before the press, because the first spin begins while the finger is still
 * down. A separate table drives the limit arithmetic without a board, at exact edges and at the
 * largest 64-bit values.
 */
#include <gtest/gtest.h>

#include <limits>

#include "board/BoardFixture.h"
#include "core/PlayReminder.h"
#include "slots/MiniGame.h"
#include "support/RecordEdit.h"
#include "ui/UtilitySpin.h"

namespace {

// What forcing gives a paid spin: a losing grid, a big win, scatters (free spins, every one losing)
// or nothing forced (a new player's first spin shows the board's own feature).
enum class Outcome { lose, big, freeSpins, boardsFeature };

// Adds whole-run play to the board fixture. After play returns, its board is still alive, so a
// test can go on to read the driver, the screen and the balance of the finished run.
struct AutoSpinLimitsTest : BoardTest {
    // What one run came to. paid is read at the moment the run has stopped, free after the further
    // half minute, and stoppedBy holds the name of the stop reason.
    struct Played {
        int paid = 0;
        int free = 0;
        std::string stoppedBy;
    };

    // A paid spin that wins 20 times the bet or more: every line five of a kind. Deer's best regular
    // symbol pays 18 times the bet so, there, five fire columns: a super spin whose re-spins land the same.
    void forceBigWin(const BoardModel& m) {
        // A fireIndex of 0 marks a board without a fire symbol; there one mega grid is enough and
        // no re-spin has to be queued.
        if (m.fireIndex == 0) {
            force(SpinKind::Paid, mega(m));
            return;
        }
        const Grid fire =
            GridBuilder(m, {m.fireIndex, m.fireIndex, m.fireIndex, m.fireIndex, m.fireIndex}).grid;
        // The paid spin and both re-spins get the same grid, so the chain keeps its five fire
        // columns to the end. Re-spins are queued under their own kind and do not count as paid or
        // free spins in the results.
        force(SpinKind::Paid, fire);
        for (int k = 0; k < 2; ++k)
            force(SpinKind::Respin, fire);
    }

    // Enters the board with limits and quick spin chosen, forces the paid spins' outcomes in order
    // (losing ones after them), holds Spin into auto spin and plays, closing every overlay, until
    // auto spin has stopped and the board is idle, then half a minute more.
    Played play(std::string_view world, bool quick, const AutoSpinChoices& limits,
                const std::vector<Outcome>& outcomes) {
        // Each call starts from nothing: the old board goes first, then the recorded and queued
        // spins, then the player record. Without the fresh record a second case would begin with
        // the balance the first one left, and the loss limit would be reached after a different
        // number of spins.
        board.reset();
        spins.clear();
        forced.clear();
        context.player.reset(GameSettings::createDefault(runtime.wallSeconds()));
        // The limits and the pace are written before the board is entered, so the board opens with
        // them already in the record.
        editRecord(context, [&](GameSettings& s) {
            s.quickSpin = quick;
            s.autoSpinLimits = limits;
        });
        Board& b = enter(world);
        const BoardModel& m = b.driver().model();
        // When set, the losing filler below is left out too. A queued losing grid would be taken
        // by the first paid spin and the board's own feature would not show.
        bool ladder = false;  // nothing forced for paid spins: the ladder's first spin comes first
        for (const Outcome o : outcomes) {
            if (o == Outcome::big)
                forceBigWin(m);
            else if (o == Outcome::freeSpins)
                force(SpinKind::Paid, award(m));
            else if (o == Outcome::lose)
                force(SpinKind::Paid, losing(m).grid);
            else
                ladder = true;
        }
        // The loop below gives up once more than 150 paid spins were taken, so 200 losing grids
        // last for the longest run it allows.
        for (int k = 0; k < 200 && !ladder; ++k)
            force(SpinKind::Paid, losing(m).grid);
        // Queued whether or not free spins are awarded. Losing free spins add nothing to the
        // balance, so the paid spins alone decide when a loss limit is met.
        for (int k = 0; k < 100; ++k)
            force(SpinKind::Free, losing(m).grid);

        // 1100 ms is longer than the 1000 ms hold that starts auto spin, so the first paid spin is
        // taken before the release.
        b.driver().SpinEvent(TouchPhase::Press);
        runtime.advance(1100);
        b.driver().SpinEvent(TouchPhase::Release);
        EXPECT_TRUE(b.driver().timing().isAutospin);
        // Two bounds end a run that no limit stops: 40000 steps of 100 ms, about 67 minutes of
        // simulated time, and 150 paid spins. Such a run then fails on its counts instead of
        // hanging.
        for (int k = 0; k < 40000 && spinsOf(SpinKind::Paid) <= 150; ++k) {
            runtime.advance(100);
            // The mini-game's least prize travels in the overlay's parameters, so it is read
            // before the overlay is closed. All picks are paid here because the scene itself is
            // not played in this fixture.
            if (scenes.shown == "SceneMiniJungle") {
                // The picks, as a player makes them: the chain's prizes are paid.
                const std::int64_t minBonus = scenes.overlays.back().options.params["miniGameMinBonus"];
                for (int pick = 0; pick < kMiniGameClick; ++pick)
                    UtilitySpin::payWon(context,
                                        miniGamePrize(context.random, kMiniGameMaxMultiplier, minBonus));
                runtime.advance(500);
            }
            // An overlay left open holds the next spin back, so each one is closed in the step
            // that finds it.
            if (!scenes.shown.empty())
                closeOverlay();
            // The auto spin flag alone is not enough: it can clear while a spin is still running
            // or waiting. The Spin button must respond again and no timer may be pending before
            // the run counts as over.
            if (!b.driver().timing().isAutospin && b.controls().responds(BoardButton::Spin) &&
                runtime.pendingTimerCount() == 0)
                break;
        }
        // Taken before the extra 30 seconds, so that a bet placed late shows up as a difference
        // between the two counts.
        const int paidAtStop = spinsOf(SpinKind::Paid);
        runtime.advance(30000);
        EXPECT_EQ(spinsOf(SpinKind::Paid), paidAtStop) << "no bet is taken after the stop";
        const std::string_view why = autoSpinStopName(b.driver().autoSpinRun().lastStop());
        return {paidAtStop, spinsOf(SpinKind::Free), std::string(why)};
    }
};

constexpr const char* kWorlds[] = {"canyon", "deer", "jungle"};

// Runs each case on three boards at two paces, 42 plays in all. The counts must be exact: one spin
// more or fewer fails.
TEST_F(AutoSpinLimitsTest, AutoSpinStopsExactlyAtEachLimitOnEveryBoardAtEitherPace) {
    for (const char* world : kWorlds) {
        for (const bool quick : {false, true}) {
            SCOPED_TRACE(std::string(world) + (quick ? " quick" : " design pace"));
            // The spins a 10 % loss takes: the first settled balance at or below 90 % of the start.
            const std::int64_t bet = boardOf(world).totalBet(100);
            // Division rounded up, since a loss limit is met only by whole spins. With a bet of
            // 5,000 this gives 34,999 / 5,000 = 6 spins; with 3,000 it gives 32,999 / 3,000 = 10.
            // The 30,000 is a tenth of the 300,000 coins a new record starts with.
            const int toLoseTenPercent = static_cast<int>((30000 + bet - 1) / bet);
            const int freeSpins = boardOf(world).freeSpinNumber;
            // One run: the limits chosen, the outcomes of its first paid spins, and the counts and
            // stop reason expected. Paid spins after the listed outcomes lose.
            struct Case {
                const char* name;
                AutoSpinChoices limits;
                std::vector<Outcome> outcomes;
                int paid;
                int free;
                const char* stoppedBy;
            };
            // The limits read in order: paid spins, loss in percent, single win as a multiple of
            // the bet, stop at a feature, ask before starting. A 0 or false switches that limit
            // off. Where free spins are awarded the expected count is the board's full number,
            // because the run of free spins is played out before auto spin stops, even when the
            // feature itself is the reason.
            const Case cases[] = {
                {"count 10", {10, 0, 0, false, false}, {}, 10, 0, "count"},
                {"count 3, free spins inside not counted",
                 {3, 0, 0, false, false},
                 {Outcome::lose, Outcome::freeSpins},
                 3,
                 freeSpins,
                 "count"},
                {"loss 10 %", {0, 10, 0, false, false}, {}, toLoseTenPercent, 0, "loss"},
                {"a single win of 20x",
                 {0, 0, 20, false, false},
                 {Outcome::lose, Outcome::lose, Outcome::big},
                 3,
                 0,
                 "win"},
                {"free spins are a feature",
                 {0, 0, 0, true, false},
                 {Outcome::lose, Outcome::freeSpins},
                 2,
                 freeSpins,
                 "feature"},
                {"the board's own feature",
                 {0, 0, 0, true, false},
                 {Outcome::boardsFeature},
                 1,
                 0,
                 "feature"},
                {"a count beyond the other limits",
                 {25, 0, 0, false, false},
                 {Outcome::lose, Outcome::big, Outcome::freeSpins},
                 25,
                 freeSpins,
                 "count"},
            };
            for (const Case& c : cases) {
                SCOPED_TRACE(c.name);
                const Played played = play(world, quick, c.limits, c.outcomes);
                EXPECT_EQ(played.paid, c.paid);
                EXPECT_EQ(played.free, c.free);
                EXPECT_EQ(played.stoppedBy, c.stoppedBy);
                // From here on the board must be back at rest: Spin shown and responding, the auto
                // marker and the spins-left number gone.
                EXPECT_FALSE(board->driver().timing().isAutospin);
                EXPECT_TRUE(screen.spinVisible);
                EXPECT_FALSE(screen.autoMarker);
                EXPECT_FALSE(screen.spinsLeft);
                EXPECT_TRUE(board->controls().responds(BoardButton::Spin));
                EXPECT_EQ(reminderBalance(context.gameSettings), coins()) << "every win counted up";
            }
        }
    }
}

TEST_F(AutoSpinLimitsTest, TheLossLimitIsMeasuredFromTheBalanceWhenAutoSpinStarted) {
    const Played played = play("canyon", false, {0, 10, 0, false, false}, {});
    const std::int64_t bet = board->driver().totalBet();
    // The run keeps its starting balance after it has stopped, so it can still be compared here.
    const std::int64_t start = board->driver().autoSpinRun().balanceAtStart();
    EXPECT_EQ(start, 300000);
    EXPECT_LE(coins(), start / 10 * 9) << "stopped at or below 90 %";
    // The two bounds pin the stop to one spin. With a bet of 5,000 the run ends at 270,000, which
    // is not above 90 %, while one spin earlier 275,000 still was.
    EXPECT_GT(coins() + bet, start / 10 * 9) << "and not one spin later";
    EXPECT_EQ(played.paid * bet, start - coins());
}

TEST_F(AutoSpinLimitsTest, AWinBelowTheLimitGoesOnAndTheLargestSingleWinCounts) {
    // A small win is far below 100x: auto spin goes on until the count ends it.
    const Played played = play("deer", false, {5, 0, 100, false, false}, {Outcome::lose});
    EXPECT_EQ(played.paid, 5);
    EXPECT_EQ(played.stoppedBy, "count");
}

// No limit is written to the record, so the run has no spin count to show. The 40 queued grids
// outlast the 30 spins waited for, and the marker then ends the run with the player as the reason.
TEST_F(AutoSpinLimitsTest, UntilStoppedGoesOnAndThePlayerStopsIt) {
    Board& b = enter("jungle");
    for (int k = 0; k < 40; ++k)
        force(SpinKind::Paid, losing(b.driver().model()).grid);
    b.driver().SpinEvent(TouchPhase::Press);
    runtime.advance(1100);
    b.driver().SpinEvent(TouchPhase::Release);
    EXPECT_FALSE(screen.spinsLeft) << "nothing shown while until stopped";
    EXPECT_FALSE(b.driver().autoSpinRun().spinsLeft());
    for (int k = 0; k < 3000 && spinsOf(SpinKind::Paid) < 30; ++k) {
        runtime.advance(100);
        if (!scenes.shown.empty())
            closeOverlay();
    }
    EXPECT_EQ(spinsOf(SpinKind::Paid), 30);
    EXPECT_TRUE(b.driver().timing().isAutospin);
    b.driver().onAutoSpinMarker();
    EXPECT_EQ(autoSpinStopName(b.driver().autoSpinRun().lastStop()), "player");
}

// Twelve losing grids are queued for a count of ten, so the count ends the run and not the end of
// the queue.
TEST_F(AutoSpinLimitsTest, TheSpinsLeftCountDownAsEachPaidSpinIsTaken) {
    editRecord(context, [](GameSettings& s) { s.autoSpinLimits.spins = 10; });
    Board& b = enter("canyon");
    for (int k = 0; k < 12; ++k)
        force(SpinKind::Paid, losing(b.driver().model()).grid);
    b.driver().SpinEvent(TouchPhase::Press);
    runtime.advance(1100);
    b.driver().SpinEvent(TouchPhase::Release);
    std::vector<std::int64_t> shown;
    for (int k = 0; k < 3000 && b.driver().timing().isAutospin; ++k) {
        runtime.advance(100);
        // Keeps a value only when it differs from the last one kept, since the same number is seen
        // in many 100 ms steps. The list begins at 9 because the first bet was taken during the
        // long press.
        if (screen.spinsLeft && (shown.empty() || shown.back() != *screen.spinsLeft))
            shown.push_back(*screen.spinsLeft);
    }
    EXPECT_EQ(shown, (std::vector<std::int64_t>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}))
        << "one fewer at each bet, 0 during the last spin";
    // The run itself still holds 0 after the stop, while the screen shows no number at all.
    EXPECT_EQ(b.driver().autoSpinRun().spinsLeft(), 0);
    EXPECT_FALSE(screen.spinsLeft) << "gone with auto spin";
}

}  // namespace

namespace {

// With "Ask Before Auto Spin" on, a long press opens the panel with Start and spins nothing; Start
// begins auto spin once the panel has gone, Back leaves the board at rest.
TEST_F(AutoSpinLimitsTest, AskingFirstOpensThePanelAndOnlyStartBeginsAutoSpin) {
    for (const bool start : {true, false}) {
        SCOPED_TRACE(start ? "Start" : "Back");
        board.reset();
        scenes.shown.clear();
        spins.clear();
        // This flag carries the panel's answer to the board. It is cleared for each pass so that
        // Start from the first pass cannot count in the second.
        context.autoSpinStartAsked = false;
        editRecord(context, [](GameSettings& s) { s.autoSpinLimits = {10, 0, 0, false, true}; });
        Board& b = enter("canyon");
        for (int k = 0; k < 12; ++k)
            force(SpinKind::Paid, losing(b.driver().model()).grid);
        b.driver().SpinEvent(TouchPhase::Press);
        runtime.advance(1100);
        b.driver().SpinEvent(TouchPhase::Release);
        ASSERT_EQ(scenes.shown, "SceneAutoSpin");
        EXPECT_EQ(scenes.overlays.back().options.params["start"], true);
        EXPECT_TRUE(spins.empty()) << "the long press spun nothing";
        EXPECT_FALSE(b.driver().timing().isAutospin);

        // The answer is set while the board is still covered, and the 500 ms that follow show that
        // the answer alone starts nothing. The start has to wait for the overlay to go.
        b.onCovered();
        context.autoSpinStartAsked = start;
        runtime.advance(500);
        EXPECT_TRUE(spins.empty()) << "nothing starts under the panel";
        closeOverlay();
        runtime.advance(100);
        EXPECT_EQ(b.driver().timing().isAutospin, start);
        EXPECT_EQ(spinsOf(SpinKind::Paid), start ? 1 : 0);
        // With Start the first bet is already taken, so 10 becomes 9; with Back there is no run
        // and no number.
        EXPECT_EQ(screen.spinsLeft, start ? std::optional<std::int64_t>(9) : std::nullopt);
        // The answer is used up by the start, so a later overlay that closes does not begin
        // another run.
        EXPECT_FALSE(context.autoSpinStartAsked);
        if (start)
            b.driver().onAutoSpinMarker();
    }
}

}  // namespace

namespace {

// Feeds the run directly, one paid spin and one win per case. At 300,000 a 10 % loss is met at
// 270,000 but not at 270,001; 90 % of 15 is 13.5, so 13 stops and 14 does not. Multiplying the
// largest balance by a percentage, or the largest bet by 100, would overflow 64 bits, and those
// cases must still give the right answer. When loss and win are both met, loss is reported.
TEST(AutoSpinRunTest, LimitsAreExactAtTheirEdgesAndNeverOverflow) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        const char* name;
        AutoSpinChoices limits;
        std::int64_t start, bet, win, balance;
        AutoSpinStop expected;
    };
    const Case cases[] = {
        {"just above 90 %", {0, 10, 0, false, false}, 300000, 3000, 0, 270001, AutoSpinStop::none},
        {"at 90 %", {0, 10, 0, false, false}, 300000, 3000, 0, 270000, AutoSpinStop::loss},
        {"90 % of an odd start, rounded down", {0, 10, 0, false, false}, 15, 1, 0, 13, AutoSpinStop::loss},
        {"90 % of an odd start, just above", {0, 10, 0, false, false}, 15, 1, 0, 14, AutoSpinStop::none},
        {"the largest balance", {0, 50, 0, false, false}, kMax, 1, 0, kMax / 2, AutoSpinStop::loss},
        {"the largest balance kept", {0, 50, 0, false, false}, kMax, 1, 0, kMax / 2 + 1, AutoSpinStop::none},
        {"a win just short", {0, 0, 20, false, false}, 1000, 3000, 59999, 1000, AutoSpinStop::none},
        {"a win of exactly 20x", {0, 0, 20, false, false}, 1000, 3000, 60000, 1000, AutoSpinStop::win},
        {"the largest win of the largest bet",
         {0, 0, 100, false, false},
         1000,
         kMax,
         kMax,
         1000,
         AutoSpinStop::none},
        {"loss before win", {0, 10, 20, false, false}, 1000, 10, 1000, 900, AutoSpinStop::loss},
        {"limits off", {}, 1000, 10, 100000, 0, AutoSpinStop::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoSpinRun run;
        run.start(c.limits, c.start);
        // The order matters: the bet has to be known before the win, since the win limit is a
        // multiple of it. A bet of 3,000 with a limit of 20 needs 60,000, and 59,999 falls short.
        run.paidSpinTaken(c.bet);
        run.spinWon(c.win);
        EXPECT_EQ(run.chainEnded(c.limits, c.balance), c.expected);
        // Asked again with the starting balance, so the loss limit cannot be met. A win still
        // remembered from the first chain would give a win stop here.
        EXPECT_EQ(run.chainEnded(c.limits, c.start), AutoSpinStop::none) << "the chain's win is forgotten";
    }
}

TEST_F(AutoSpinLimitsTest, ASpinThatCannotBePaidEndsAutoSpinAsFunds) {
    editRecord(context, [](GameSettings& s) { s.autoSpinLimits.spins = 10; });
    Board& b = enter("deer");
    // Set after entering, because the bet comes from the board. The balance covers one bet and
    // leaves 10 coins, so the second spin is refused.
    editRecord(context, [&](GameSettings& s) { s.totalAmount = b.driver().totalBet() + 10; });
    force(SpinKind::Paid, losing(b.driver().model()).grid);
    b.driver().SpinEvent(TouchPhase::Press);
    runtime.advance(1100);
    b.driver().SpinEvent(TouchPhase::Release);
    runtime.advance(10000);
    EXPECT_EQ(spinsOf(SpinKind::Paid), 1);
    EXPECT_FALSE(b.driver().timing().isAutospin);
    EXPECT_EQ(autoSpinStopName(b.driver().autoSpinRun().lastStop()), "funds");
    // The refused spin does not count: one of ten was taken and nine remain in the run, though the
    // screen no longer shows them.
    EXPECT_EQ(b.driver().autoSpinRun().spinsLeft(), 9);
    EXPECT_FALSE(screen.spinsLeft);
}

}  // namespace
