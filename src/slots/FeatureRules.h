#pragma once

#include <span>
#include <string_view>

#include "slots/BoardModel.h"
#include "slots/SpinResult.h"

class Random;
class BoardFields;

// A symbol role a board file gives a number ("symbols.wild").
enum class SymbolRole { wild, scatter, super, fire, bonus };

// The role's name in a board file: "wild", "scatter", "super", "fire", "bonus".
std::string_view symbolRoleName(SymbolRole role);

// Which of the board's reel lists a feature's "reels" parameter fills.
enum class FeatureReels { none, wild, bonus };

// Where a feature plays: on the stopped grid (at most one a board), or as a bonus beside it.
enum class FeatureSlot { grid, bonus };

// A feature as a plug-in, found by the name a board file gives it under "features". Its rules hooks
// and its needs live here; a screen layer keeps its own table of views under the same names, so the
// rules never know how a feature looks.
struct FeatureRules {
    std::string_view name;  // "sweep", "fireColumn", "expandingWild", "pickBonus", "none"
    FeatureSlot slot;
    std::span<const SymbolRole> needs;  // the roles a board with the feature must give a symbol
    FeatureReels reels;                 // the list its "reels" fill: wildLineIndex or bonusLineIndex
    // Reads the feature's parameters (the object under its name) into the board; refuses through
    // fields what breaks its rules. nullptr: it takes no parameter.
    void (*readParameters)(BoardFields& fields, BoardModel& board);
    // The feature a forced big win puts on reel 1 of a grid fillRandom has just filled; nullptr: the
    // big win is fillRandom alone.
    void (*bigWinFeature)(const BoardModel& board, Random& random, Grid& grid);
    bool holdsReSpins;  // a fire column adds SuperSpinNumber - 1 held re-spins
    bool sweeps;        // a super symbol on reel 1 sweeps the grid
    bool expandsWild;   // a wild on the board's wild reel expands
};

// The feature plug-in of a name, or nullptr for a name no plug-in has.
const FeatureRules* findFeature(std::string_view name);

// Every feature plug-in, "none" first.
std::span<const FeatureRules> featurePlugins();

// The grid feature of a board with none: nothing on the grid, no big-win feature.
const FeatureRules& noFeature();

// The rule hooks of a board's grid feature.
inline const FeatureRules& featureRules(const BoardModel& board) {
    return *board.feature;
}
