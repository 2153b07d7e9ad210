#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/SittingSpins.h"

struct GameSettings;

// The play-time reminder's clock and words, without a screen or a timer of its own. Time is the
// runtime's "ms since start"; the caller hands it in.
//
// A sitting starts when the game starts: the platform tells the game nothing about going to the
// background, so a sitting is the run of the process, and all of its time is play time. The balance
// at the sitting's start is kept for the reminder's words.
//
// With a choice of N minutes (the record's playReminderMinutes; 0 is off) a reminder falls due N
// minutes after its count started: at the sitting's start, at a changed choice (the count restarts
// from then; the sitting and its balance stay), or at the answer to the last reminder (so one left
// waiting for a long time is not followed at once by the next).
//
// Typical use: start() once the record is loaded; at each point between spins, follow(the record's
// choice) then isDue(); when the dialog is shown, shown(); at its answer, answered().
class PlayReminder {
  public:
    // A new sitting from nowMs with this balance (a negative one counts as 0). Also the count.
    void start(double nowMs, std::int64_t balance);
    bool started() const { return started_; }

    // Follows the player's choice in minutes (0: off): a choice other than the one followed until now
    // restarts the count from nowMs.
    void follow(std::int64_t minutes, double nowMs);
    // True when a reminder is on, not waiting for its answer, and its minutes of play have passed.
    bool isDue(double nowMs) const;
    // The reminder's dialog is open: no other falls due until it is answered.
    void shown() { waiting_ = true; }
    // The dialog was answered at nowMs: the next reminder is counted from then.
    void answered(double nowMs);
    bool waitingForAnswer() const { return waiting_; }

    // Milliseconds of play in the sitting at nowMs (0 before start).
    double playedMs(double nowMs) const;
    // Milliseconds until the next reminder falls due (0 once due); nothing while off.
    std::optional<double> msUntilNext(double nowMs) const;
    std::int64_t balanceAtStart() const { return balanceAtStart_; }
    std::int64_t minutes() const { return minutes_; }
    // The sitting's paid spins: what they staked and brought (start() leaves them to the caller, who
    // has the record).
    SittingSpins& spins() { return spins_; }
    const SittingSpins& spins() const { return spins_; }

  private:
    bool started_ = false;
    bool waiting_ = false;
    double sittingStartMs_ = 0;
    double countFromMs_ = 0;
    std::int64_t balanceAtStart_ = 0;
    std::int64_t minutes_ = 0;
    SittingSpins spins_;
};

// The reminder's words, side by side.
namespace PlayReminderTexts {
inline constexpr std::string_view kTitle = "Time for a Break?";
inline constexpr std::string_view kPlayedFor = "You have played for ";
inline constexpr std::string_view kWentFrom = ". Your balance went from ";
inline constexpr std::string_view kTo = " to ";
inline constexpr std::string_view kCoinsUp = " coins (up ";
inline constexpr std::string_view kCoinsDown = " coins (down ";
inline constexpr std::string_view kClose = ").";
inline constexpr std::string_view kBalanceIs = ". Your balance is ";
inline constexpr std::string_view kUnchanged = " coins, as when you started.";
inline constexpr std::string_view kHour = "1 hour";
inline constexpr std::string_view kHours = " hours";
inline constexpr std::string_view kMinute = "1 minute";
inline constexpr std::string_view kMinutes = " minutes";
inline constexpr std::string_view kKeepPlaying = "Keep Playing";
inline constexpr std::string_view kBackToLobby = "Back to Lobby";
inline constexpr std::string_view kSeeHistory = "See History";
// The board's sitting line: the play time over the net result.
inline constexpr std::string_view kLineMinutes = " min";
inline constexpr std::string_view kLineHours = " h ";
inline constexpr std::string_view kLineSeparator = " \u00b7 ";
inline constexpr std::string_view kLinePlus = "+";
inline constexpr std::string_view kLineMinus = "\u2212";

// The More page's choices, in the order they stand: minutes, the touch id's last part, the label drawn.
struct Choice {
    std::int64_t minutes;
    std::string_view id;
    std::string_view label;
};
inline constexpr std::array<Choice, 4> kChoices = {{
    {0, "off", "OFF"},
    {30, "30", "30m"},
    {60, "60", "1h"},
    {120, "120", "2h"},
}};
}  // namespace PlayReminderTexts

// The coins a reminder speaks of: the balance with what is still being counted up or owed to it, so a
// win whose count-up runs as the dialog opens is already in it.
std::int64_t reminderBalance(const GameSettings& record);

// Whole minutes as words: "45 minutes", "1 hour", "2 hours 5 minutes" (a negative count is 0).
std::string playedTimeText(std::int64_t minutes);
// The sitting line's play time: "12 min", "1 h 5 min" (a negative count is 0).
std::string sittingTimeText(std::int64_t minutes);

// The reminder's message: the whole minutes played, then the balance at the start and now with the
// change ("up", "down", or the same balance).
std::string playReminderMessage(std::int64_t minutesPlayed, std::int64_t balanceAtStart,
                                std::int64_t balanceNow);
