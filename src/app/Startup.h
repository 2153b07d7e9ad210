#pragma once

#include <functional>
#include <string>
#include <vector>

struct GameContext;

// Steps 7 to 10 of start-up: load "gamesettings.json", create it with the defaults when it is missing,
// restore the copy kept before its last save when it could not be decoded (the damaged file is kept
// aside; the player is told in one alert, and told too when no good copy was left and a fresh record
// starts; saving at once), bring an older record up
// to date, and save it again. A record that exists but cannot be read, or could not be set aside, is
// never overwritten: the run plays on a fresh record in memory, with one line on stderr. Keys out of
// their type or range are repaired one by one (GameSettings::fromJson); their names are returned. A
// spin or a bonus's count-up the last run was killed in the middle of is settled then, before anything
// else runs: all it still owed is credited once (one stderr line when that is more than 0 coins) and
// the record no longer owes it.
std::vector<std::string> loadPlayerRecord(GameContext& context);

// The whole start-up for the window and headless alike, once the platform services are in the
// context (step 2): hide the status bar (1), measure the board frame from the viewable content size
// (3), the outside services (4 to 6: initialiseOutsideServices brings up the video-ad network, then
// attribution, then analytics), the player record (7 to 10), then go to "SceneLoadingPage" with a
// fade of 0 ms (11). Services left null (in tests) skip their step. Also adds the driver's "record"
// state field when the registries are there. Returns the repaired keys of the record.
std::vector<std::string> runStartup(GameContext& context,
                                    const std::function<void()>& initialiseOutsideServices = {});
