#pragma once

#include <cstdint>
#include <vector>

#include "slots/BoardModel.h"
#include "slots/SpinResult.h"

class Random;

// The random mode read plainly off the rules, the yardstick the simulator's speed is given against:
// each cell drawn on its own, each line walked reel by reel, every winning list built, one spin at a
// time. Nothing in the game uses it.

// A spin's winning lists as a first implementation would keep them.
struct PlainLists {
    std::vector<int> lines;    // winning lines in order
    std::vector<int> counts;   // their runs
    std::vector<int> symbols;  // their symbols
};

// What one spin counts for.
struct PlainSpin {
    std::int64_t units = 0;  // line-bet units of all winning lines
    bool freeSpins = false;  // scatters on every scatter reel, and no bonus game
    bool bonusGame = false;
    bool superSpin = false;  // reel 1 all fire
};

// Draws a grid of the board cell by cell from random and reads it line by line into lists.
PlainSpin plainSpin(const BoardModel& board, Random& random, Grid& grid, PlainLists& lists);
