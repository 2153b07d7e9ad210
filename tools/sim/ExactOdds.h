#pragma once

#include "slots/BoardModel.h"

// The exact expectations of the random fill of a board, from its per-reel draw ranges: every cell is
// an independent draw, so each line's run is a product of per-reel chances, and the expected win is
// the sum over lines (all lines are alike, as every row of a reel draws alike).
struct RandomFillOdds {
    double rtp = 0;               // expected totalWin / total bet at boost 1
    double freeSpinsAwarded = 0;  // chance of a free-spin award
    double bonusGame = 0;         // chance of the Jungle bonus game
    double fireColumn = 0;        // chance of a Deer fire column
};

// The odds of fillRandom followed by checkPayout on a board.
RandomFillOdds randomFillOdds(const BoardModel& board);
