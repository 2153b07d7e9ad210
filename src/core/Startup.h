#pragma once

#include <string>
#include <vector>

struct GameContext;

// Steps 7 to 10 of start-up: load "gamesettings.json", create it with the defaults when nothing
// usable came back (saving at once), bring an older record up to date, and save it again.
// Wrong-typed or out-of-range keys take their defaults; their names are returned.
std::vector<std::string> loadPlayerRecord(GameContext& context);
