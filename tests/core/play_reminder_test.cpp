/*
 * Drives PlayReminder with times passed in by hand, so no clock is involved. start opens a sitting
 * with its time and balance, follow sets the interval in minutes, and shown and answered enclose
 * one dialog. Two counts run side by side: the time towards the next reminder, which can restart,
 * and the time played in the sitting, which goes on. The last tests cover the wording of the
 * message and the balance it quotes.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/GameSettings.h"
#include "core/PlayReminder.h"

namespace {

// Times are milliseconds held in doubles. Whole values of this size are exact, so the tests can
// compare them for equality and probe one millisecond before a deadline.
constexpr double kMinute = 60'000;

}  // namespace

TEST(PlayReminder, OffNeverFallsDue) {
    PlayReminder reminder;
    reminder.start(0, 300000);
    // An interval of 0 switches the reminder off, and msUntilNext then has no value at all.
    reminder.follow(0, 0);
    for (const double at : {0.0, 30 * kMinute, 24 * 60 * kMinute})
        EXPECT_FALSE(reminder.isDue(at)) << at;
    EXPECT_FALSE(reminder.msUntilNext(10 * kMinute).has_value());
}

TEST(PlayReminder, FallsDueAfterTheChosenMinutesOfPlayAndNotBefore) {
    for (const std::int64_t minutes : kPlayReminderChoices) {
        SCOPED_TRACE(minutes);
        PlayReminder reminder;
        reminder.start(5000, 300000);
        reminder.follow(minutes, 5000);
        // The sitting starts at 5000, not 0, so a deadline counted from zero would be caught: 30
        // minutes fall due at 5000 + 1,800,000 = 1,805,000.
        const double due = 5000 + static_cast<double>(minutes) * kMinute;
        EXPECT_FALSE(reminder.isDue(due - 1));
        EXPECT_EQ(*reminder.msUntilNext(due - 1), 1);
        EXPECT_TRUE(reminder.isDue(due));
        EXPECT_EQ(reminder.playedMs(due), static_cast<double>(minutes) * kMinute);
    }
}

TEST(PlayReminder, AReminderWaitingForItsAnswerHoldsTheNextAndTheAnswerRestartsTheCount) {
    PlayReminder reminder;
    reminder.start(0, 0);
    reminder.follow(30, 0);
    reminder.shown();
    EXPECT_FALSE(reminder.isDue(90 * kMinute)) << "one dialog at a time";
    // The answer restarts the interval at its own time, so the next reminder comes at 90 + 30 =
    // 120 minutes, not at a multiple of 30 already passed.
    reminder.answered(90 * kMinute);
    EXPECT_FALSE(reminder.isDue(90 * kMinute)) << "a late answer is not followed by another at once";
    EXPECT_FALSE(reminder.isDue(120 * kMinute - 1));
    EXPECT_TRUE(reminder.isDue(120 * kMinute));
    EXPECT_EQ(reminder.playedMs(120 * kMinute), 120 * kMinute) << "the sitting goes on";
}

TEST(PlayReminder, AChangedChoiceRestartsTheCountAndKeepsTheSitting) {
    PlayReminder reminder;
    reminder.start(0, 300000);
    reminder.follow(60, 0);
    reminder.follow(60, 50 * kMinute);  // the same choice again changes nothing
    EXPECT_TRUE(reminder.isDue(60 * kMinute));
    // A different interval counts from the moment of the change: 50 + 30 = 80 minutes. Had the
    // repeated choice of 60 above restarted the count, that reminder would have moved to 110.
    reminder.follow(30, 50 * kMinute);
    EXPECT_FALSE(reminder.isDue(79 * kMinute));
    EXPECT_TRUE(reminder.isDue(80 * kMinute));
    EXPECT_EQ(reminder.balanceAtStart(), 300000);
    EXPECT_EQ(reminder.playedMs(80 * kMinute), 80 * kMinute);
    reminder.follow(0, 80 * kMinute);
    EXPECT_FALSE(reminder.isDue(500 * kMinute));
}

TEST(PlayReminder, NothingIsDueBeforeTheSittingStarts) {
    PlayReminder reminder;
    // Choosing an interval does not open a sitting; without start the time played stays 0 and no
    // deadline exists.
    reminder.follow(30, 0);
    EXPECT_FALSE(reminder.isDue(60 * kMinute));
    EXPECT_EQ(reminder.playedMs(60 * kMinute), 0);
}

TEST(PlayReminder, TheMessageNamesTheTimePlayedAndWhatTheBalanceDid) {
    struct Case {
        std::int64_t minutes, from, to;
        const char* message;
    };
    // Equal balances get a sentence of their own without up or down, and one hour or one minute is
    // written in the singular. The last row puts the largest 64-bit value through both the balance
    // and the difference.
    const Case cases[] = {
        {60, 300000, 254300,
         "You have played for 1 hour. Your balance went from 300,000 to 254,300 coins (down 45,700)."},
        {30, 300000, 312000,
         "You have played for 30 minutes. Your balance went from 300,000 to 312,000 coins (up 12,000)."},
        {120, 300000, 300000,
         "You have played for 2 hours. Your balance is 300,000 coins, as when you started."},
        {95, 1000, 0,
         "You have played for 1 hour 35 minutes. Your balance went from 1,000 to 0 coins (down 1,000)."},
        {61, 0, std::numeric_limits<std::int64_t>::max(),
         "You have played for 1 hour 1 minute. Your balance went from 0 to 9,223,372,036,854,775,807 coins "
         "(up "
         "9,223,372,036,854,775,807)."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(playReminderMessage(c.minutes, c.from, c.to), c.message);
}

TEST(PlayReminder, PlayedTimeInWords) {
    // A zero minute part is dropped after whole hours, 185 splits into 3 * 60 + 5, and negative
    // time reads as 0 minutes.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0 minutes"},        {1, "1 minute"},  {45, "45 minutes"},         {60, "1 hour"},
        {61, "1 hour 1 minute"}, {120, "2 hours"}, {185, "3 hours 5 minutes"}, {-5, "0 minutes"},
    };
    for (const auto& [minutes, words] : cases)
        EXPECT_EQ(playedTimeText(minutes), words) << minutes;
}

TEST(PlayReminder, TheBalanceSpokenOfHoldsWhatIsStillCountingUp) {
    GameSettings record;
    record.totalAmount = 1000;
    record.owedCoins = 200;
    record.unsettledSpin = UnsettledSpin{};
    record.unsettledSpin->countingUp = 30;
    record.unsettledSpin->coins = 4;
    // Sums the settled amount and everything still on its way: 1000 + 200 + 30 + 4 = 1234. At the
    // largest amount the sum must stop at the limit, since signed overflow is undefined.
    EXPECT_EQ(reminderBalance(record), 1234);
    record.totalAmount = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(reminderBalance(record), std::numeric_limits<std::int64_t>::max());
}
