#pragma once

#include "slots/BoardModel.h"
#include "slots/SpinResult.h"

class Random;

// Grid transforms that run after the reels have stopped and before checkPayout. Each replaces
// result.changedCells with the cells it wrote, in the order it wrote them.

// Canyon: every cell of reel 1 (top to bottom) holding the super symbol spreads it over the same row
// of reels 2 to s + 1, s drawn by canyonBigWinChange for that row alone. Whatever those cells held
// (a scatter or wild too) is replaced. Fills result.sweepRows with each row and its reach.
void sweep(const BoardModel& board, Random& random, SpinResult& result);

// Jungle: every cell of reel 3, the hidden cell included, becomes the wild, then one visible cell of
// reels 2, 4 and 5 in this order. changedCells: reel 3's cells top down, then the three single cells.
void expandWild(const BoardModel& board, Random& random, SpinResult& result);
