// The play-time reminder on a board, on the virtual clock: it shows between spins only, and auto spin
// waits for its answer.

#include <gtest/gtest.h>

#include "app/PlayReminderPrompt.h"
#include "board/BoardFixture.h"
#include "core/UtilityBasic.h"
#include "support/RecordEdit.h"

namespace {

constexpr double kMinute = 60'000;
// Must equal the dialog's title exactly, because reminderOpen() and reminders() recognise the
// reminder by it alone.
constexpr const char* kTitle = "Time for a Break?";

// Adds a play sitting to the board fixture, with helpers that run the clock until the reminder
// opens. The reminder's state lives in the context, so it carries over from one board to the next
// unless newSitting() replaces it.
struct BoardReminder : BoardTest {
    void SetUp() override {
        BoardTest::SetUp();
        startPlaySitting(context);
    }
    // A new sitting from now, as a new run would start, with no dialog open.
    void newSitting() {
        alerts.open.clear();
        // A fresh PlayReminder is off, so a test has to call choosePlayReminder() again after
        // this. The titles already recorded stay, and reminders() goes on counting them.
        context.playReminder = PlayReminder{};
        startPlaySitting(context);
    }
    bool reminderOpen() const { return !alerts.open.empty() && alerts.open.front().title == kTitle; }
    int reminders() const {
        return static_cast<int>(std::count(alerts.titles.begin(), alerts.titles.end(), kTitle));
    }
    // Compares recorded calls, so it holds only while screen.calls is not cleared between a start
    // and its stop.
    bool reelsTurning() const { return screen.count("startReels") > screen.count("stopReels"); }
    // Advances frame by frame until the reminder opens or ms pass, closing overlays as they open; every
    // frame, check() sees the board. True when the reminder opened.
    bool playUntilReminder(double ms, const std::function<void()>& check = {}) {
        const double end = runtime.msSinceStart() + ms;
        while (runtime.msSinceStart() < end) {
            runtime.advance(Runtime::kFrameMs);
            // Runs before the return below, so check() also sees the very frame on which the
            // reminder opens; the tests put their assertions about that moment there.
            if (check)
                check();
            if (reminderOpen())
                return true;
            if (!scenes.shown.empty())
                closeOverlay();
        }
        return false;
    }
    // Starts auto spin with a held Spin.
    void startAutoSpin() {
        // Enough coins for every spin of an hour.
        editRecord(context, [](GameSettings& s) { s.totalAmount = 1'000'000'000'000; });
        // The board must already be entered. Holding for 1100 ms is long enough to start auto
        // spin, and the first spin is under way when this returns.
        board->driver().SpinEvent(TouchPhase::Press);
        runtime.advance(1100);
        board->driver().SpinEvent(TouchPhase::Release);
        ASSERT_TRUE(board->driver().timing().isAutospin);
    }
};

TEST_F(BoardReminder, OffNeverShowsAndAChoiceShowsAfterItsMinutesAtRestAndAgainAfterTheAnswer) {
    enter("canyon");
    EXPECT_FALSE(playUntilReminder(3 * 60 * kMinute)) << "off by default";

    choosePlayReminder(context, 30);
    const double chosen = runtime.msSinceStart();
    // Stops 100 ms short of the 30 minutes; the 200 ms window that follows then reaches from 100
    // ms before the due time to 100 ms after it.
    runtime.advance(30 * kMinute - 100);
    EXPECT_EQ(reminders(), 0) << "not before 30 minutes";
    ASSERT_TRUE(playUntilReminder(200));
    EXPECT_NEAR(runtime.msSinceStart() - chosen, 30 * kMinute, Runtime::kFrameMs);
    EXPECT_EQ(alerts.open.front().buttons,
              (std::vector<std::string>{"Keep Playing", "Back to Lobby", "See History"}));
    // The interval counts from the choice but the message counts from the start of the sitting: 3
    // hours with the reminder off plus the 30 minutes.
    EXPECT_NE(alerts.open.front().message.find("You have played for 3 hours 30 minutes."), std::string::npos)
        << alerts.open.front().message;

    // The 5 minutes spent with the dialog open do not count towards the next one, which comes 30
    // minutes after the answer and so 35 after the first.
    runtime.advance(5 * kMinute);
    EXPECT_EQ(reminders(), 1) << "one dialog until it is answered";
    alerts.answer(1);
    runtime.advance(30 * kMinute - 100);
    EXPECT_EQ(reminders(), 1) << "the next counts from the answer";
    EXPECT_TRUE(playUntilReminder(200));
    EXPECT_EQ(reminders(), 2);
    EXPECT_TRUE(scenes.gotos.empty());

    // Answers are numbered from 1 in the order of the buttons, so 2 is "Back to Lobby".
    alerts.answer(2);
    EXPECT_EQ(scenes.gotos, std::vector<std::string>{"SceneMenu"}) << "Back to Lobby";
}

TEST_F(BoardReminder, DueWhileTheReelsTurnItWaitsUntilTheSpinIsOver) {
    for (const std::string_view id : {"canyon", "jungle"}) {
        SCOPED_TRACE(id);
        newSitting();
        Board& b = enter(id);
        force(SpinKind::Paid, losing(b.driver().model()).grid);
        choosePlayReminder(context, 30);
        // One second is left when Spin is tapped, so the reminder falls due about 1 s into the
        // spin.
        runtime.advance(30 * kMinute - 1000);
        tapSpin();
        ASSERT_TRUE(reelsTurning());
        bool seenDue = false;
        const bool shown = playUntilReminder(10'000, [&] {
            // Latched, so one frame on which the reminder is due is enough, whatever isDue()
            // returns once the dialog has opened.
            seenDue = seenDue || context.playReminder.isDue(runtime.msSinceStart());
            if (reminderOpen()) {
                EXPECT_FALSE(reelsTurning());
                EXPECT_TRUE(b.controls().responds(BoardButton::Spin)) << "the spin is over";
            }
        });
        EXPECT_TRUE(seenDue) << "it fell due while the reels turned";
        EXPECT_TRUE(shown);
        board.reset();
    }
}

TEST_F(BoardReminder, DueInTheMiddleOfAFreeSpinRunItWaitsForTheRunAndItsOverlaysToEnd) {
    Board& b = enter("deer");
    // The award brings eight free spins on this board, and the eight losing grids queued below
    // cover them all.
    force(SpinKind::Paid, award(b.driver().model()));
    for (int k = 0; k < 8; ++k)
        force(SpinKind::Free, losing(b.driver().model()).grid);
    choosePlayReminder(context, 30);
    runtime.advance(30 * kMinute - 2000);
    tapSpin();
    const bool shown = playUntilReminder(10 * kMinute, [&] {
        if (reminderOpen()) {
            EXPECT_EQ(spinsOf(SpinKind::Free), 8) << "after the run's last free spin";
            EXPECT_FALSE(b.driver().freeSpins().isFreespin);
            EXPECT_TRUE(scenes.shown.empty()) << "after the free-spin total has gone";
        }
    });
    // Without this the test could pass with the reminder never shown, since the checks above run
    // only once it is open.
    ASSERT_TRUE(shown);
    EXPECT_EQ(scenes.names(), (std::vector<std::string>{"SceneBonusFreeSpin", "SceneBonusFreeSpinTotalWin"}));
}

TEST_F(BoardReminder, OnAutoSpinTheNextSpinWaitsForTheAnswer) {
    for (const int answer : {1, 2}) {
        SCOPED_TRACE(answer);
        scenes.gotos.clear();
        screen.calls.clear();
        // The context is shared by both rounds, so the record, the reminder and the recorded calls
        // all start afresh before the board is entered.
        context.player.reset(GameSettings::createDefault(runtime.wallSeconds()));
        newSitting();
        Board& b = enter("deer");
        // One grid per spin lasts the 31 minutes as long as a spin takes 1.86 s or more (1860 s /
        // 1000), and losing grids keep free-spin runs out of the way.
        for (int k = 0; k < 1000; ++k)
            force(SpinKind::Paid, losing(b.driver().model()).grid);
        choosePlayReminder(context, 30);
        startAutoSpin();
        // The extra minute leaves room for the spin in progress at 30 minutes to finish first.
        const bool shown = playUntilReminder(31 * kMinute, [&] {
            if (reminderOpen())
                EXPECT_FALSE(reelsTurning()) << "between two auto spins";
        });
        ASSERT_TRUE(shown);
        const int started = screen.count("startReels");
        runtime.advance(2 * kMinute);
        EXPECT_EQ(screen.count("startReels"), started) << "auto spin waits for the answer";
        EXPECT_TRUE(b.driver().timing().isAutospin);

        alerts.answer(answer);
        // A single frame is enough: the held spin starts at once on "Keep Playing", with no new
        // wait.
        runtime.advance(Runtime::kFrameMs);
        if (answer == 1) {
            EXPECT_EQ(screen.count("startReels"), started + 1) << "Keep Playing: the next auto spin starts";
            EXPECT_TRUE(scenes.gotos.empty());
        } else {
            EXPECT_EQ(screen.count("startReels"), started) << "Back to Lobby: no spin";
            EXPECT_EQ(scenes.gotos, std::vector<std::string>{"SceneMenu"});
        }
        board.reset();
    }
}

TEST_F(BoardReminder, AnAnswerThatComesOnceTheBoardHasGoneStartsNothing) {
    // The board is either hidden but still alive, or destroyed before the answer; in the second
    // case b dangles, so nothing below uses it.
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed);
        context.player.reset(GameSettings::createDefault(runtime.wallSeconds()));
        newSitting();
        Board& b = enter("canyon");
        for (int k = 0; k < 1000; ++k)
            force(SpinKind::Paid, losing(b.driver().model()).grid);
        choosePlayReminder(context, 30);
        startAutoSpin();
        ASSERT_TRUE(playUntilReminder(31 * kMinute));
        const int started = screen.count("startReels");
        b.onHide();
        if (destroyed)
            board.reset();
        alerts.answer(1);
        runtime.advance(1000);
        EXPECT_EQ(screen.count("startReels"), started);
        // The answer is taken in by the context's reminder, which does not need the board that
        // showed the dialog.
        EXPECT_FALSE(context.playReminder.waitingForAnswer()) << "the next reminder is counted all the same";
        board.reset();
    }
}

TEST_F(BoardReminder, TheMessageSaysWhatTheBalanceDidSinceTheSittingBegan) {
    struct Case {
        const char* what;
        std::function<Grid(const BoardModel&)> grid;  // null: no spin
    };
    const Case cases[] = {{"unchanged", nullptr},
                          {"down", [](const BoardModel& m) { return losing(m).grid; }},
                          {"up", [](const BoardModel& m) { return mega(m); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset before newSitting(), so that the sitting begins with the fresh balance that the
        // message compares against.
        context.player.reset(GameSettings::createDefault(runtime.wallSeconds()));
        newSitting();
        const std::int64_t from = coins();
        Board& b = enter("canyon");
        choosePlayReminder(context, 60);
        if (c.grid) {
            force(SpinKind::Paid, c.grid(b.driver().model()));
            tapSpin();
            // Lets a win finish counting up, so the balance no longer moves when the reminder
            // reads it.
            playUntilIdle();
        }
        ASSERT_TRUE(playUntilReminder(61 * kMinute));
        const std::int64_t to = coins();
        using UtilityBasic::comma;
        // The difference is written without a sign, the direction being in the word: a losing bet
        // of 5000 from 300000 coins reads as down 5000, to 295000.
        const std::string expected =
            to == from
                ? "You have played for 1 hour. Your balance is " + comma(to) + " coins, as when you started."
                : "You have played for 1 hour. Your balance went from " + comma(from) + " to " + comma(to) +
                      (to > from ? " coins (up " + comma(to - from) : " coins (down " + comma(from - to)) +
                      ").";
        EXPECT_EQ(alerts.open.front().message, expected);
        // The expected text follows whatever the balance did, so these two lines make sure each
        // case really took the branch it is named for.
        EXPECT_EQ(to == from, std::string(c.what) == "unchanged");
        EXPECT_EQ(to > from, std::string(c.what) == "up");
        alerts.answer(1);
        board.reset();
    }
}

// "See History" opens the spin history over the board and counts the next reminder from the answer,
// as "Keep Playing" does; on auto spin the spin it held starts only once the history has closed.
TEST_F(BoardReminder, SeeHistoryOpensTheHistoryAndAutoSpinGoesOnOnceItHasClosed) {
    context.player.reset(GameSettings::createDefault(runtime.wallSeconds()));
    newSitting();
    Board& b = enter("deer");
    for (int k = 0; k < 1000; ++k)
        force(SpinKind::Paid, losing(b.driver().model()).grid);
    choosePlayReminder(context, 30);
    startAutoSpin();
    ASSERT_TRUE(playUntilReminder(31 * kMinute));
    const int started = screen.count("startReels");
    // Forgets earlier overlays, so the list checked below holds only what the answer opened.
    scenes.overlays.clear();
    alerts.answer(3);
    runtime.advance(Runtime::kFrameMs);
    ASSERT_EQ(scenes.names(), std::vector<std::string>{"SceneHistory"});
    EXPECT_TRUE(scenes.gotos.empty());
    EXPECT_FALSE(context.playReminder.waitingForAnswer());
    // The 100 ms of tolerance covers the frame that has passed since the answer.
    EXPECT_NEAR(*context.playReminder.msUntilNext(runtime.msSinceStart()), 30 * kMinute, 100)
        << "counted from the answer";

    runtime.advance(2 * kMinute);
    EXPECT_EQ(screen.count("startReels"), started) << "no spin while the history is open";
    EXPECT_TRUE(b.driver().timing().isAutospin);
    closeOverlay();
    // Exactly one start is expected: the spin held back by the reminder is released once, not once
    // for the answer and again for the closing.
    runtime.advance(3 * Runtime::kFrameMs);
    EXPECT_EQ(screen.count("startReels"), started + 1) << "auto spin goes on";
    EXPECT_TRUE(scenes.gotos.empty());
}

}  // namespace
