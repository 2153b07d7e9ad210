#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

// What every layer knows of a board: its key and the names derived from it, the record's values for
// it and how its world opens. The rules and the look of a board are rows of their own layers, keyed by
// the same board number.
struct BoardIdentity {
    int number;                         // the row's place in the registry, 0 for the first board
    std::string key;                    // "canyon": the asset folder and the stem of every name below
    std::string sceneName;              // "SceneBoardCanyon"
    std::string infoSceneName;          // "SceneInfoCanyon": the board's paytable pages
    std::string bigWinFrequencyKey;     // "canyonBigWinFrequency": the record's key for the draw's N
    std::int64_t bigWinFrequencyStart;  // a new record's N
    std::int64_t bigWinMaxFrequency;    // the top of N: the rules never raise it past this
    int stageUnlock;                    // the level that opens the world
    std::int64_t gemNumberToUnlock;     // gems that open it before that level (0: always open)
    std::optional<int> lobbySlot;       // the tile's order in the carousel (0: the start); none: no tile
    std::string lobbyPicture;           // "assets/menupage/<key>.png" (<art> when it borrows art)
};

// Every loaded board's row, in board-number order (the board files', core/BoardFiles.h): the shipped
// boards, then any loaded after them. Entries never move, so references to them stay valid.
const std::deque<BoardIdentity>& boardIdentities();

// The scene name of a board's key: "SceneBoard" and the key with its first letter upper-case.
std::string boardSceneName(std::string_view key);

// The row of a board number (which must be registered).
const BoardIdentity& boardIdentity(int number);

// The row whose scene name, or key, is the one given; nullptr for any other name.
const BoardIdentity* boardIdentityForScene(std::string_view sceneName);
const BoardIdentity* boardIdentityForKey(std::string_view key);
