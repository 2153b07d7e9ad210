#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

// Largest grid of any board: 5 reels of the hidden cell plus up to 4 visible rows.
inline constexpr int kMaxReels = 5;
inline constexpr int kMaxCells = 5;

// A reel grid: grid[reel - 1][cell - 1] is the symbol of that cell; cell 1 is the hidden cell above
// the window and visible row r is cell r + 1. Boards with 3 rows leave cell 5 at 0.
using Grid = std::array<std::array<std::uint8_t, kMaxCells>, kMaxReels>;

// One cell of the grid, 1-based.
struct CellRef {
    std::uint8_t reel;
    std::uint8_t cell;
    friend bool operator==(const CellRef&, const CellRef&) = default;
};

// A cell of a winning line with the symbol it shows (the line symbol or the wild).
struct WinningCell {
    std::uint8_t reel;
    std::uint8_t cell;
    std::uint8_t symbol;
    friend bool operator==(const WinningCell&, const WinningCell&) = default;
};

// One row of a Canyon sweep: the super symbol in `cell` of reel 1 spread over reels 2 to lastReel.
struct SweepRow {
    std::uint8_t cell;
    std::uint8_t lastReel;
    friend bool operator==(const SweepRow&, const SweepRow&) = default;
};

// The Canyon win-size sound class of a spin's win against the total bet (boost not counted).
enum class CanyonWinSound {
    none,   // no winning line, or a win from 3x to below 7x the total bet
    small,  // below 0.6x the total bet
    big,    // from 0.6x to below 3x
    huge,   // 7x or more
};

// Scratch of checkPayout's score step. The same bet and level, and away from paid spins the same
// score, come back spin after spin, so the last logarithms and level are kept with the result that
// needs them. Only speed depends on it; a fresh memo matches nothing.
struct ScoreMemo {
    std::int64_t totalBet = 0;
    int levelBefore = 0;
    double increment = 0;
    double totalScore = std::numeric_limits<double>::quiet_NaN();
    int level = 1;
};

// The record of one spin on one board, overwritten by every spin: the grid as generated (and then
// transformed), the transforms pending after the stop, and the evaluation's
// results. The lists keep their capacity between spins, so a spin allocates nothing.
struct SpinResult {
    SpinResult();

    // --- Generation ---
    Grid endingFrameIndex{};
    bool sweepPending = false;          // Canyon: a super symbol on reel 1, the sweep runs after the stop
    bool expandingWildPending = false;  // Jungle: a wild on reel 3, expandWild runs after the stop
    std::vector<CellRef> changedCells;  // cells the last transform wrote, in the order it wrote them
    std::vector<SweepRow> sweepRows;    // Canyon: the sweep's rows top to bottom, each with its own draw

    // --- Evaluation (checkPayout) ---
    std::vector<int> winningLineIndex;      // winning line numbers, ascending
    std::vector<int> winningLineNumber;     // cells from reel 1 each winning line covers, 2 to 5
    std::vector<WinningCell> winningCells;  // every winning line's cells in line order
    int winningLineCount = 0;               // lines that won (the lists' length when they are built)
    std::int64_t winNumber = 0;             // line-bet units of all winning lines
    std::int64_t totalWin = 0;              // coins: winNumber x lineMultiplier x useBoostNumber
    bool freeSpinsAwarded = false;          // scatters on reels 1, 2, 3 (Jungle: and no bonus game)
    int freeSpinsToAdd = 0;                 // freeSpinNumber when awarded, else 0
    bool bonusGameTriggered = false;        // Jungle: bonus symbols on reels 1, 2, 3
    bool wildOnReelThree = false;           // Jungle: a wild shows on reel 3
    bool scored = false;                    // the score step ran (not in free spins after the award)
    double scoreIncrement = 0;              // added to totalScore; 0 when not scored
    double totalScoreAfter = 0;             // totalScore after this spin
    int levelAfter = 1;                     // level of totalScoreAfter
    bool levelUp = false;                   // levelAfter above the level before
    std::int64_t levelUpBonus = 0;          // coins due for the new level, 0 without a level-up
    bool isMegaWin = false;                 // totalWin at least 7x the total bet
    CanyonWinSound canyonWinSound = CanyonWinSound::none;

    // --- Scratch ---
    ScoreMemo scoreMemo;  // checkPayout's own; keeps nothing a reader needs

    // The symbol in a cell, 1-based reel and cell.
    int symbolAt(int reel, int cell) const { return endingFrameIndex[reel - 1][cell - 1]; }
    // Writes the symbol into a cell, 1-based reel and cell.
    void setSymbol(int reel, int cell, int symbol) {
        endingFrameIndex[reel - 1][cell - 1] = static_cast<std::uint8_t>(symbol);
    }

    // Empties the generation part (flags and transform lists) before a new grid is generated.
    void clearGeneration();
    // Empties every evaluation result, keeping the lists' capacity.
    void clearEvaluation();
};
