/*
 * Checks when the review prompt may appear and what its answers do. It takes two calls:
 * shouldShowReview applies the rule and, when it grants, saves the spin number;
 * generateReviewPopup then opens the dialog and can pause a board's timers. The answer arrives
 * later through the fake alerts and may change showReview, save, report or open the rating page.
 * Tests set the record directly instead of playing spins, and count writes to see which steps
 * save.
 */
#include <gtest/gtest.h>

#include "app/AppSettings.h"
#include "app/GameContext.h"
#include "platform/Runtime.h"
#include "platform/TimerGroup.h"
#include "services/UtilityAnalytics.h"
#include "services/UtilityPopup.h"
#include "support/Fakes.h"
#include "support/RecordEdit.h"
#include "support/TempDir.h"

namespace {

struct Review : ::testing::Test {
    TempDir dir;
    Runtime runtime{Runtime::Options::virtualClock(1'800'000'000)};
    GameContext context{runtime, UtilityLoadsave(dir.path()), 1};
    FakeDevice device;
    FakeAlerts alerts;
    RecordingAnalytics analyticsService;
    UtilityAnalytics analytics{nullptr, &analyticsService};
    AppSettings settings = AppSettings::builtIn();
    UtilityPopup popup{context};
    int saves = 0;

    void SetUp() override {
        context.device = &device;
        context.alerts = &alerts;
        context.analytics = &analytics;
        context.settings = &settings;
        context.player.reset(GameSettings::createDefault(runtime.wallSeconds()));
        // Fixes the bet used by the rule: 500 on each of 30 lines is 15000, so a win must reach
        // 150000.
        editRecord(context, [&](GameSettings& s) { s.lineMultiplier = 500; });
        context.player.file().interruptWrite = [this] {
            ++saves;
            return true;
        };
    }
    const GameSettings& record() { return context.gameSettings; }
    // Sets the spin counter the rule reads, so a test can jump to any spin.
    void spinsSoFar(std::int64_t total) {
        editRecord(context, [&](GameSettings& s) { s.totalSpinTimes.Total = total; });
    }
    // Ten times the total bet of a 30-line board at lineMultiplier 500.
    static constexpr std::int64_t kTenTimesBet = 10 * 500 * 30;
};

}  // namespace

TEST_F(Review, TheRuleHoldsAtItsBoundaries) {
    struct Case {
        const char* what;
        bool showReview;
        std::int64_t total, lastGrant, win;
        int lines, level;
        bool expected;
    };
    // Four conditions must hold together: showReview is on, the level is at least 3, more than 30
    // spins lie since the last grant, and the win is at least ten times multiplier times lines.
    // With the last grant at spin 40, spin 70 is 30 later and refused, spin 71 is 31 later and
    // granted. On 50 lines the win must reach 10 * 500 * 50 = 250000, so 150000 is too little.
    const Case cases[] = {
        {"fresh player, level 3, spin 31, ten times the bet", true, 31, 0, kTenTimesBet, 30, 3, true},
        {"spin 30 is not more than 30 spins", true, 30, 0, kTenTimesBet, 30, 3, false},
        {"level 2", true, 31, 0, kTenTimesBet, 30, 2, false},
        {"one coin below ten times the bet", true, 31, 0, kTenTimesBet - 1, 30, 3, false},
        {"far above, at a high level", true, 500, 0, 100 * kTenTimesBet, 30, 40, true},
        {"the 50-line board needs more", true, 31, 0, kTenTimesBet, 50, 3, false},
        {"the 50-line board at ten times its bet", true, 31, 0, 10 * 500 * 50, 50, 3, true},
        {"rated or declined", false, 100, 0, kTenTimesBet, 30, 3, false},
        {"30 spins after the last grant", true, 70, 40, kTenTimesBet, 30, 3, false},
        {"31 spins after the last grant", true, 71, 40, kTenTimesBet, 30, 3, true},
    };
    for (const Case& c : cases) {
        editRecord(context, [&](GameSettings& s) { s.showReview = c.showReview; });
        editRecord(context, [&](GameSettings& s) { s.lastReviewSpinNumber = c.lastGrant; });
        spinsSoFar(c.total);
        // Cleared after the edits, so that only writes made by the rule itself are counted.
        saves = 0;
        EXPECT_EQ(popup.shouldShowReview(c.win, c.lines, c.level), c.expected) << c.what;
        // A grant moves the last review spin to the current total and saves once; a refusal leaves
        // the number alone and writes nothing.
        EXPECT_EQ(record().lastReviewSpinNumber, c.expected ? c.total : c.lastGrant) << c.what;
        EXPECT_EQ(saves, c.expected ? 1 : 0) << c.what;
    }
}

TEST_F(Review, TheGrantIsSavedBeforeTheDialog) {
    spinsSoFar(31);
    ASSERT_TRUE(popup.shouldShowReview(kTenTimesBet, 30, 3));
    EXPECT_EQ(context.player.file().loadTable("gamesettings.json")->at("lastReviewSpinNumber"), 31);
    // The rule opens no dialog; the caller has to ask for it. As the grant is already on disk, the
    // wait for the next one holds even if the dialog is never answered.
    EXPECT_TRUE(alerts.open.empty());
}

TEST_F(Review, ThePromptPausesTheBoardsSpinTimersAndReportsItself) {
    int spins = 0;
    TimerGroup waiting(runtime);  // the board's pending next spins and the prompt's own timer
    const TimerId autospin = waiting.after(1500, [&] { ++spins; });
    const TimerId freespin = waiting.after(1500, [&] { ++spins; });
    // The prompt is opened from a timer of the same group it pauses, so pausing has to work while
    // one of the group's own callbacks is running.
    waiting.after(10, [&] { popup.generateReviewPopup(&waiting); });
    runtime.advance(10);

    ASSERT_EQ(alerts.open.size(), 1u);
    EXPECT_EQ(alerts.open.front().title, "LIKE THE GAME?");
    EXPECT_EQ(alerts.open.front().message, "Please give us a 5-Star Rating. Thanks for your support!");
    EXPECT_EQ(alerts.open.front().buttons,
              (std::vector<std::string>{"Rate", "Remind Me Later", "No, Thanks"}));
    EXPECT_EQ(analyticsService.names, std::vector<std::string>{"openAdPage_Review"});
    EXPECT_TRUE(runtime.isPaused(autospin));
    EXPECT_TRUE(runtime.isPaused(freespin));
    // Well past the 1500 ms at which both spins were due, so they would have run if they were not
    // paused.
    runtime.advance(5000);
    EXPECT_EQ(spins, 0);

    alerts.answer(UtilityPopup::remindLater);
    runtime.advance(5000);
    // Resuming the timers is left to the caller.
    EXPECT_EQ(spins, 0) << "the prompt resumes nothing";
}

TEST_F(Review, WithNoTimersSetThePromptStillShows) {
    popup.generateReviewPopup();
    EXPECT_EQ(alerts.open.size(), 1u);
}

TEST_F(Review, TheAnswersSaveReportAndOpenAsDesigned) {
    struct Case {
        UtilityPopup::Answer answer;
        bool showReviewAfter;
        int saves;
        const char* event;
        std::vector<std::string> opened;
    };
    // Rate and No, Thanks both switch the prompt off and save once, but only Rate opens the page.
    // Remind Me Later changes nothing in the record, so it saves nothing. Rate is reported under
    // the label Review.
    const Case cases[] = {
        {UtilityPopup::rate, false, 1, "clickAdPage_Review_FromReview", {settings.rateURL}},
        {UtilityPopup::remindLater, true, 0, "clickAdPage_Review_FromRemindLater", {}},
        {UtilityPopup::noThanks, false, 1, "clickAdPage_Review_FromNoThanks", {}},
    };
    for (const Case& c : cases) {
        editRecord(context, [&](GameSettings& s) { s.showReview = true; });
        // Puts showReview back to true in the file as well. Remind Me Later does not write, so
        // without this save the file would still hold the false left by the row before it.
        context.saveSettings();
        saves = 0;
        device.opened.clear();
        popup.generateReviewPopup();
        alerts.answer(c.answer);
        EXPECT_EQ(record().showReview, c.showReviewAfter) << c.event;
        EXPECT_EQ(context.player.file().loadTable("gamesettings.json")->at("showReview"), c.showReviewAfter)
            << c.event;
        EXPECT_EQ(saves, c.saves) << c.event;
        // The last name is compared, because opening the dialog has already reported one of its
        // own.
        EXPECT_EQ(analyticsService.names.back(), c.event);
        EXPECT_EQ(device.opened, c.opened) << c.event;
    }
}

TEST_F(Review, AfterRateOrNoThanksThePromptNeverComesAgain) {
    for (auto answer : {UtilityPopup::rate, UtilityPopup::noThanks}) {
        editRecord(context, [&](GameSettings& s) { s.showReview = true; });
        // Without this the second round would fail: the first one left its grant at spin 40, and
        // no spins would have passed since.
        editRecord(context, [&](GameSettings& s) { s.lastReviewSpinNumber = 0; });
        spinsSoFar(40);
        ASSERT_TRUE(popup.shouldShowReview(kTenTimesBet, 30, 3));
        popup.generateReviewPopup();
        alerts.answer(answer);
        // Each total is more than 30 spins after the grant at 40, and win and level are far above
        // their limits, so the switched-off showReview is what refuses.
        for (std::int64_t total : {71, 200, 10'000}) {
            spinsSoFar(total);
            EXPECT_FALSE(popup.shouldShowReview(1'000'000'000, 30, 50)) << total;
        }
    }
}

// The wait counts from the spin of the grant: 70 - 40 = 30 is not enough, 71 - 40 = 31 is.
TEST_F(Review, AfterRemindMeLaterAtSpin40TheNextChanceIsSpin71) {
    spinsSoFar(40);
    ASSERT_TRUE(popup.shouldShowReview(kTenTimesBet, 30, 3));
    popup.generateReviewPopup();
    alerts.answer(UtilityPopup::remindLater);
    spinsSoFar(70);
    EXPECT_FALSE(popup.shouldShowReview(kTenTimesBet, 30, 3));
    spinsSoFar(71);
    EXPECT_TRUE(popup.shouldShowReview(kTenTimesBet, 30, 3));
}

TEST_F(Review, ADismissedDialogChangesNothing) {
    popup.generateReviewPopup();
    saves = 0;
    // 0 stands for a dialog closed without choosing a button. It is not taken as a refusal:
    // showReview stays on, and nothing is reported beyond the opening.
    alerts.answer(0);
    EXPECT_TRUE(record().showReview);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(analyticsService.names, std::vector<std::string>{"openAdPage_Review"});
}
