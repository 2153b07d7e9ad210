#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>

struct GameContext;

// The play-time reminder as the player meets it: the dialog, the choice on the More page, and what
// the headless driver sees. The clock is context.playReminder (core/PlayReminder.h); the screens
// decide when they are between spins and ask here.

// Where a reminder is offered: a board, whose dialog also offers the way back to the lobby, or the lobby.
enum class ReminderPlace { board, lobby };

// The sitting starts now, with the record's balance, choice and paid spins so far: start-up calls it
// once the record is loaded (and what a killed run owed is paid). A screen that asks before it has
// run starts it then.
void startPlaySitting(GameContext& context);

// The answers of the reminder's dialog: a board's dialog offers all three, in this order, the lobby's
// "Keep Playing" and "See History".
enum class ReminderAnswer { keepPlaying, backToLobby, seeHistory };

// Follows the record's choice and, when a reminder is due, shows its dialog and returns true; false
// when none is due (nothing shown). onAnswer runs at the answer; the next reminder is counted from
// then, whatever the caller does with it.
bool offerPlayReminder(GameContext& context, ReminderPlace place,
                       std::function<void(ReminderAnswer)> onAnswer);

// The player's choice in minutes (0 or one of kPlayReminderChoices; anything else is ignored): saved
// at once, and a changed choice restarts the count from now.
void choosePlayReminder(GameContext& context, std::int64_t minutes);

// The driver's "comfort" field: every comfort choice as it stands, and the reminder's sitting.
nlohmann::json comfortState(const GameContext& context);

// Adds the "comfort" state field and the script command "reminder off|30|60|120".
void addComfortScript(GameContext& context);
