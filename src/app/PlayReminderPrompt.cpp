/*
 * Shows the play-time reminder when it is due and carries the player's answer back to the caller.
 * The state lives in context.playReminder: followed begins a sitting if none has begun and applies
 * the record's interval, offerPlayReminder then checks whether the reminder is due, and the
 * dialog's callback marks it answered. choosePlayReminder changes the interval through the
 * record's owner, and the script command takes the same path. comfortState reports from a copy.
 */
#include "app/PlayReminderPrompt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "app/GameContext.h"
#include "core/PlayReminder.h"
#include "platform/Alerts.h"
#include "platform/Runtime.h"

namespace {

constexpr double kMsPerMinute = 60'000;

// The dialog's buttons at each place, in the order they stand.
constexpr std::array kBoardAnswers = {ReminderAnswer::keepPlaying, ReminderAnswer::backToLobby,
                                      ReminderAnswer::seeHistory};
constexpr std::array kLobbyAnswers = {ReminderAnswer::keepPlaying, ReminderAnswer::seeHistory};

// The arrays have static storage, so the dialog's callback can keep the span after
// offerPlayReminder has returned. Their order is both the order of the buttons and the key for
// reading the answer.
std::span<const ReminderAnswer> answersAt(ReminderPlace place) {
    if (place == ReminderPlace::board)
        return kBoardAnswers;
    return kLobbyAnswers;
}

std::string_view buttonText(ReminderAnswer answer) {
    switch (answer) {
        case ReminderAnswer::backToLobby:
            return PlayReminderTexts::kBackToLobby;
        case ReminderAnswer::seeHistory:
            return PlayReminderTexts::kSeeHistory;
        case ReminderAnswer::keepPlaying:
            break;
    }
    return PlayReminderTexts::kKeepPlaying;
}

bool isChoice(std::int64_t minutes) {
    return std::any_of(std::begin(PlayReminderTexts::kChoices), std::end(PlayReminderTexts::kChoices),
                       [minutes](const PlayReminderTexts::Choice& c) { return c.minutes == minutes; });
}

// The reminder as it stands at now: the record's choice followed, the sitting begun.
PlayReminder& followed(GameContext& context) {
    PlayReminder& reminder = context.playReminder;
    if (!reminder.started())
        startPlaySitting(context);
    reminder.follow(context.gameSettings.playReminderMinutes, context.runtime.msSinceStart());
    return reminder;
}

}  // namespace

// Reads the clock once, so that the sitting and the interval are set from the same moment. The
// balance passed here is the one the dialog later sets against the current balance.
void startPlaySitting(GameContext& context) {
    const double now = context.runtime.msSinceStart();
    context.playReminder.start(now, reminderBalance(context.gameSettings));
    context.playReminder.follow(context.gameSettings.playReminderMinutes, now);
    context.playReminder.spins().start(context.gameSettings);
}

bool offerPlayReminder(GameContext& context, ReminderPlace place,
                       std::function<void(ReminderAnswer)> onAnswer) {
    // Brings in the record's choice before asking whether the reminder is due, so an interval
    // changed since the last check counts.
    PlayReminder& reminder = followed(context);
    const double now = context.runtime.msSinceStart();
    if (!reminder.isDue(now))
        return false;
    using namespace PlayReminderTexts;
    // Whole minutes, rounded down: 119,000 ms played is 1 minute.
    const auto minutesPlayed = static_cast<std::int64_t>(reminder.playedMs(now) / kMsPerMinute);
    const std::span<const ReminderAnswer> answers = answersAt(place);
    std::vector<std::string> buttons;
    for (const ReminderAnswer answer : answers)
        buttons.emplace_back(buttonText(answer));
    // Marked before the dialog goes up, so that shown comes before answered even if the alert
    // service were to call back at once.
    reminder.shown();
    GameContext* c = &context;
    context.alerts->showAlert(
        std::string(kTitle),
        playReminderMessage(minutesPlayed, reminder.balanceAtStart(), reminderBalance(context.gameSettings)),
        std::move(buttons), [c, answers, onAnswer = std::move(onAnswer)](int button) {
            // Reads the clock anew, as the dialog may have stood open for minutes. The context
            // must outlive the dialog.
            c->playReminder.answered(c->runtime.msSinceStart());
            // Buttons count from 1; any other answer (a dialog dismissed) is "Keep Playing".
            const bool known = button >= 1 && static_cast<std::size_t>(button) <= answers.size();
            // In the lobby, button 2 is index 1, seeHistory, while button 3 is out of range and
            // counts as keepPlaying.
            if (onAnswer)
                onAnswer(known ? answers[static_cast<std::size_t>(button - 1)] : ReminderAnswer::keepPlaying);
        });
    return true;
}

void choosePlayReminder(GameContext& context, std::int64_t minutes) {
    if (!isChoice(minutes))
        return;
    // Choosing the present value again writes no save.
    if (minutes != context.gameSettings.playReminderMinutes)
        context.player.update([minutes](GameSettings& s) { s.playReminderMinutes = minutes; });
    // Applies the choice now instead of at the next offer.
    followed(context);
}

nlohmann::json comfortState(const GameContext& context) {
    const GameSettings& record = context.gameSettings;
    const double now = context.runtime.msSinceStart();
    // A copy, so that reading the state changes nothing: the choice as the next check will follow it.
    PlayReminder reminder = context.playReminder;
    reminder.follow(record.playReminderMinutes, now);
    nlohmann::json next = nullptr;
    // Rounded up, so 61,000 ms left reads as 2, and 0 appears only when no time is left. It stays
    // null when msUntilNext gives nothing.
    if (const std::optional<double> left = reminder.msUntilNext(now))
        next = static_cast<std::int64_t>(std::ceil(*left / kMsPerMinute));
    return {
        {"quickSpin", record.quickSpin},
        {"calmMode", calmModeOn(context)},
        {"calmModeChosen", record.calmMode.has_value()},
        {"musicVolume", record.musicVolume},
        {"effectsVolume", record.effectsVolume},
        {"playReminderMinutes", record.playReminderMinutes},
        {"reminder",
         {{"sittingMinutes", static_cast<std::int64_t>(reminder.playedMs(now) / kMsPerMinute)},
          {"nextInMinutes", next},
          {"waitingForAnswer", reminder.waitingForAnswer()}}},
    };
}

void addComfortScript(GameContext& context) {
    GameContext* c = &context;
    context.stateFields->add("comfort", [c] { return comfortState(*c); });
    context.scriptCommands->add("reminder", [c](const std::vector<std::string>& args) -> std::string {
        if (args.size() == 1) {
            for (const PlayReminderTexts::Choice& choice : PlayReminderTexts::kChoices) {
                if (args[0] == choice.id) {
                    choosePlayReminder(*c, choice.minutes);
                    return "";
                }
            }
        }
        return "reminder takes off, 30, 60 or 120";
    });
}
