/*
 * Times the play-time reminder from clock readings the caller passes in, and words its message.
 * Two marks are kept apart: the start of the sitting, which playedMs measures from, and the start
 * of the current interval, which answered and a changed choice move forward. The text functions
 * keep no state and turn whole minutes and coin balances into sentences.
 */
#include "core/PlayReminder.h"

#include <algorithm>

#include "core/GameSettings.h"
#include "core/UtilityBasic.h"

namespace {

constexpr double kMsPerMinute = 60'000;

// The More page offers off and the record's choices, in the record's order.
static_assert(PlayReminderTexts::kChoices[0].minutes == 0);
// Reordering either table alone stops the build here.
static_assert(PlayReminderTexts::kChoices[1].minutes == kPlayReminderChoices[0] &&
              PlayReminderTexts::kChoices[2].minutes == kPlayReminderChoices[1] &&
              PlayReminderTexts::kChoices[3].minutes == kPlayReminderChoices[2]);

}  // namespace

void PlayReminder::start(double nowMs, std::int64_t balance) {
    started_ = true;
    waiting_ = false;
    sittingStartMs_ = nowMs;
    countFromMs_ = nowMs;
    balanceAtStart_ = std::max<std::int64_t>(0, balance);
}

// Safe to call repeatedly with the same choice: only a changed one restarts the interval, so going
// from 30 to 60 minutes gives a full 60 from now.
void PlayReminder::follow(std::int64_t minutes, double nowMs) {
    if (minutes == minutes_)
        return;
    minutes_ = minutes;
    countFromMs_ = nowMs;
}

bool PlayReminder::isDue(double nowMs) const {
    const std::optional<double> left = msUntilNext(nowMs);
    // msUntilNext stops at 0, so an overdue reminder stays due until it is waiting or answered.
    return started_ && !waiting_ && left && *left <= 0;
}

void PlayReminder::answered(double nowMs) {
    waiting_ = false;
    countFromMs_ = nowMs;
}

double PlayReminder::playedMs(double nowMs) const {
    return started_ ? std::max(0.0, nowMs - sittingStartMs_) : 0;
}

std::optional<double> PlayReminder::msUntilNext(double nowMs) const {
    // Off gives no value rather than 0, which would read as due.
    if (minutes_ <= 0)
        return std::nullopt;
    const double due = countFromMs_ + static_cast<double>(minutes_) * kMsPerMinute;
    return std::max(0.0, due - nowMs);
}

// Counts coins won but not yet in totalAmount, so that paying them in later does not look like a
// gain.
std::int64_t reminderBalance(const GameSettings& record) {
    using UtilityBasic::saturatingAdd;
    std::int64_t coins = saturatingAdd(record.totalAmount, record.owedCoins);
    if (record.unsettledSpin) {
        coins = saturatingAdd(coins, record.unsettledSpin->coins);
        coins = saturatingAdd(coins, record.unsettledSpin->countingUp);
    }
    return coins;
}

std::string playedTimeText(std::int64_t minutes) {
    using namespace PlayReminderTexts;
    minutes = std::max<std::int64_t>(0, minutes);
    const std::int64_t hours = minutes / 60;
    const std::int64_t rest = minutes % 60;
    std::string text;
    if (hours > 0)
        text = hours == 1 ? std::string(kHour) : std::to_string(hours) + std::string(kHours);
    // Zero minutes are left out after hours but shown alone: 120 gives only hours, 125 gives 2
    // hours and 5 minutes, 0 gives 0 minutes.
    if (rest > 0 || hours == 0) {
        if (!text.empty())
            text += " ";
        text += rest == 1 ? std::string(kMinute) : std::to_string(rest) + std::string(kMinutes);
    }
    return text;
}

std::string playReminderMessage(std::int64_t minutesPlayed, std::int64_t balanceAtStart,
                                std::int64_t balanceNow) {
    using namespace PlayReminderTexts;
    using UtilityBasic::comma;
    // Balances never go below 0, so the change of two of them always fits.
    const std::int64_t from = std::max<std::int64_t>(0, balanceAtStart);
    const std::int64_t to = std::max<std::int64_t>(0, balanceNow);
    std::string text = std::string(kPlayedFor) + playedTimeText(minutesPlayed);
    if (from == to)
        return text + std::string(kBalanceIs) + comma(to) + std::string(kUnchanged);
    text += std::string(kWentFrom) + comma(from) + std::string(kTo) + comma(to);
    text += to > from ? std::string(kCoinsUp) + comma(to - from) : std::string(kCoinsDown) + comma(from - to);
    return text + std::string(kClose);
}

std::string sittingTimeText(std::int64_t minutes) {
    using namespace PlayReminderTexts;
    minutes = std::max<std::int64_t>(0, minutes);
    // Unlike playedTimeText, the minutes stay even at 0, so 120 gives 2 and 0.
    const std::string rest = std::to_string(minutes % 60) + std::string(kLineMinutes);
    if (minutes < 60)
        return rest;
    return std::to_string(minutes / 60) + std::string(kLineHours) + rest;
}
