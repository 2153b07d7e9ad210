// The sitting line on a board, on the virtual clock: off until chosen; once shown, the sitting's play
// time and what its paid spins did to the balance (never a purchase); a tap opens the history.

#include <gtest/gtest.h>

#include "app/PlayReminderPrompt.h"
#include "board/BoardHudLayout.h"
#include "board/ScreenFixture.h"
#include "core/PlayReminder.h"
#include "platform/Text.h"
#include "support/RecordEdit.h"

namespace {

constexpr double kMinute = 60'000;

struct SittingLineTest : ScreenTest {
    // A new run: a fresh record (showing the line when asked) and a new sitting from now.
    void newRun(bool showSitting) {
        ctx.player.reset(GameSettings::createDefault(runtime.wallSeconds()));
        ctx.player.update([showSitting](GameSettings& s) { s.showSitting = showSitting; });
        ctx.playReminder = PlayReminder{};
        startPlaySitting(ctx);
    }
    const SittingLine& line() const { return screen().hud().sitting(); }
    // Spins once and plays the chain out, every count-up credited.
    void spinOut() {
        spinAndSettle();
        playUntilIdle();
        for (int i = 0; i < 100 && ctx.gameSettings.unsettledSpin; ++i)
            wait(100);
    }
};

struct SittingCase {
    const char* what;
    int paidSpins;
    int minutes;
    bool losing;            // every spin's grid pays nothing
    const char* shownTime;  // as the line says it
    const char* shownNet;   // nullptr: whatever the balance did, with its sign
};

const SittingCase kCases[] = {
    {"a fresh sitting", 0, 0, true, "0 min", "0"},
    {"three losing spins in twelve minutes", 3, 12, true, "12 min", "\u22129,000"},
    {"eight spins past the hour", 8, 75, false, "1 h 15 min", nullptr},
    {"two hours on the dot", 1, 120, true, "2 h 0 min", "\u22123,000"},
};

}  // namespace

TEST_F(SittingLineTest, SaysThePlayTimeAndWhatThePaidSpinsDidToTheBalance) {
    for (const SittingCase& c : kCases) {
        SCOPED_TRACE(c.what);
        newRun(true);
        const double startedAt = runtime.msSinceStart();
        const std::int64_t before = ctx.gameSettings.totalAmount;
        enter("deer");
        for (int i = 0; i < c.paidSpins; ++i) {
            if (c.losing)
                force(SpinKind::Paid, losing(model()).grid);
            spinOut();
        }
        const double played = runtime.msSinceStart() - startedAt;
        ASSERT_LT(played, c.minutes * kMinute + 1000);
        wait(c.minutes * kMinute + 1000 - played);

        ASSERT_TRUE(line().shown());
        const std::int64_t change = ctx.gameSettings.totalAmount - before;
        const std::string net = c.shownNet != nullptr ? c.shownNet : sittingNetText(change, false);
        EXPECT_EQ(sittingNetText(change, false), net) << "the net is the balance's change";
        EXPECT_EQ(line().text(), std::string(c.shownTime) + " \u00b7 " + net);
        EXPECT_EQ(ctx.playReminder.spins().paidSpins(), c.paidSpins);
        leave();
    }
}

// Coins bought (or given) during the sitting move the balance but not the line; a paid spin's stake
// shows at the next writing, at most a second later, and the words are not written again between.
TEST_F(SittingLineTest, CountsPaidSpinsOnlyAndWritesAtMostOnceASecond) {
    newRun(true);
    enter("deer");
    wait(1500);
    EXPECT_EQ(line().text(), "0 min \u00b7 0");
    ctx.player.credit(1'000'000);
    wait(1100);
    EXPECT_EQ(line().text(), "0 min \u00b7 0") << "a purchase is no part of it";

    force(SpinKind::Paid, losing(model()).grid);
    tap("Spin");
    wait(100);
    EXPECT_EQ(line().text(), "0 min \u00b7 0") << "not yet written again";
    wait(1000);
    EXPECT_EQ(line().text(), "0 min \u00b7 \u22123,000");
}

TEST_F(SittingLineTest, OffUntilChosenThenATapOpensTheHistoryBetweenSpins) {
    newRun(false);
    enter("jungle");
    wait(100);
    EXPECT_FALSE(line().shown());
    EXPECT_EQ(stage.findTouchable(std::string(BoardHudLayout::kSittingId)), nullptr) << "nothing to tap";

    ctx.player.update([](GameSettings& s) { s.showSitting = true; });
    wait(Runtime::kFrameMs);
    EXPECT_TRUE(line().shown()) << "shown at the next frame";
    EXPECT_EQ(line().text(), "0 min \u00b7 0");

    tap("Spin");
    wait(100);
    tap(std::string(BoardHudLayout::kSittingId));
    wait(100);
    EXPECT_TRUE(scenes.overlays.empty()) << "not while the reels turn";
    playUntilIdle();
    scenes.overlays.clear();
    tap(std::string(BoardHudLayout::kSittingId));
    wait(100);
    ASSERT_EQ(scenes.overlays.size(), 1u);
    EXPECT_EQ(scenes.overlays[0].name, "SceneHistory");
    leave();
}
