#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/BoardRegistry.h"
#include "slots/SpinScript.h"

struct BoardTables;
struct FeatureRules;

// The rows a payline crosses on reels 1 to 5 (visible rows, 1 at the top).
using Payline = std::array<std::uint8_t, 5>;

// A paytable entry: pays for 5, 4, 3 and (when count is 4) 2 matching symbols, in line-bet units.
// The entry {0} of a special symbol has count 1 and pays nothing.
struct PayEntry {
    std::array<int, 4> values;
    int count;
};

// The fixed description of one slot board: grid, symbols and their roles, paylines, paytable,
// trigger reels and award sizes. Numbering starts at 1 for reels, rows, cells, symbols and lines.
struct BoardModel {
    int number;                  // the board's number in the registry (core/BoardRegistry.h)
    std::string_view sceneName;  // "SceneBoardCanyon", ...: the registry row's sceneName
    std::string_view worldName;  // "canyon", "deer", "jungle": the registry row's key, the asset folder
    int reels;                   // dimension[1]
    int rows;                    // dimension[2]: visible rows
    int numSymbols;              // numSpinFrames (Canyon) or numFrames
    int regularTotal;            // highest regular (line-paying) symbol number
    int superIndex;              // the sweep's super symbol, else 0
    int fireIndex;               // the fire column's fire symbol, else 0
    int bonusIndex;              // the pick bonus's bonus symbol, else 0
    int scatterIndex;
    int wildIndex;
    std::span<const int> scatterLineIndex;  // reels that must show a scatter for free spins
    std::span<const int> bonusLineIndex;    // the pick bonus: reels that must show the bonus symbol
    std::span<const int> wildLineIndex;     // the expanding wild: the reel whose wild expands
    std::span<const Payline> payoffLineIndex;
    std::span<const PayEntry> payoffTable;  // entry symbol - 1
    int totalLineBet;                       // lines played, all of them, always
    int freeSpinNumber;                     // free spins per scatter award
    int SuperSpinNumber;                    // the fire column's super spin length, else 0
    int miniGameClick;                      // picks per bonus game (boards with a bonus symbol), else 0
    int miniGameMaxMultiplier;              // the bonus game's largest prize multiplier, else 0
    int bigWinIncrease;                     // how much a drawn big win raises the big-win frequency
    std::span<const ScriptedSpin> script;   // a new player's scripted paid spins, by counter
    GridFill bigWinFill;                    // how a drawn big win fills the grid
    GridFill boostBonusFill;                // how the first boosted spin's gift fills it
    bool freeSpinsDrawRegularOnly;          // free spins draw [1, regularTotal], not by the reels' ranges
    const FeatureRules* feature;            // the grid feature's rules hooks (never null: "none" has one)
    const BoardTables* tables;              // every table derived from the above, built at load time

    // Cells per reel in a spin result: the hidden cell plus the visible rows.
    int cellsPerReel() const { return rows + 1; }

    // The spin-result cell (hidden cell = 1) that line l crosses on reel r.
    int cellOfLine(int line, int reel) const { return payoffLineIndex[line - 1][reel - 1] + 1; }

    // Coins staked by one paid spin: totalLineBet x lineMultiplier.
    std::int64_t totalBet(std::int64_t lineMultiplier) const { return totalLineBet * lineMultiplier; }

    // How many symbols in a row from reel 1 a symbol needs to pay: 2 or 3 (5 for {0} entries).
    int minimumCount(int symbol) const { return 5 - payoffTable[symbol - 1].count + 1; }

    // Line-bet units a symbol pays for count in a row; 0 below its minimum.
    int payFor(int symbol, int count) const {
        if (count < minimumCount(symbol) || count > 5)
            return 0;
        return payoffTable[symbol - 1].values[5 - count];
    }

    // True for symbols that may start a paying line (not scatter, wild or bonus).
    bool startsLine(int symbol) const {
        return symbol != scatterIndex && symbol != wildIndex && symbol != bonusIndex;
    }
};

// The shipped boards by key ("canyon", "deer", "jungle"), as loaded.
const BoardModel& canyonBoard();
const BoardModel& deerBoard();
const BoardModel& jungleBoard();
// The board of a scene name, or nullptr for a name that is not a board.
const BoardModel* boardForScene(std::string_view sceneName);

// Every loaded board in board-number order (slots/BoardLoader.h loads them; the first call loads the
// shipped ones). The span is valid until the next load.
std::span<const BoardModel* const> allBoards();

// The board of a loaded board number.
const BoardModel& boardByNumber(int number);

// The board of a registry key ("canyon"), or nullptr for any other key.
const BoardModel* boardForKey(std::string_view key);
