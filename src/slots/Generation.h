#pragma once

#include <span>

#include "slots/BoardModel.h"
#include "slots/SpinResult.h"

class Random;
struct CellDraws;

// Where the reels stop. Every procedure fills the whole grid, reel 1 to 5, cell 1 (hidden) upwards,
// with independent per-cell draws; none of them touches the player record. Cells below a board's last
// row stay 0.

// The inclusive range of symbol draws on a reel (before the Canyon and Deer wild substitution).
struct DrawRange {
    int low;
    int high;
    int wildFrom;  // a draw equal to this becomes the wild (0: none)
};

// The per-reel draw range of a board, reel 1 to 5, as its file gives it ("draws").
DrawRange drawRange(const BoardModel& board, int reel);

// One cell's symbol drawn by the reel's range.
int drawSymbol(const BoardModel& board, int reel, Random& random);

// Every cell by the per-reel draw ranges.
void fillRandom(const BoardModel& board, Random& random, Grid& grid);

// The cell draws fillRandom makes on the board (for a draw fused with the line scan).
const CellDraws& fillRandomDraws(const BoardModel& board);

// Deer free spin: every cell uniform in [1, regularTotal]: the fire and regular symbols only.
void fillFreeSpin(const BoardModel& board, Random& random, Grid& grid);

// Deer re-spin: every cell that holds neither the fire symbol nor the wild is drawn again by the
// per-reel ranges; fire and wild cells keep their symbol.
void fillRespin(const BoardModel& board, Random& random, Grid& grid);

// fillRandom, then a line uniform in [1, totalLineBet] gets the scatter on reels 1, 2 and 3.
// Returns the line chosen.
int forceScatterOnLine(const BoardModel& board, Random& random, Grid& grid);

// fillRandom, then for each listed reel in order one visible cell (never the hidden cell) becomes
// the symbol.
void forceSymbolOnReels(const BoardModel& board, int symbol, std::span<const int> reels, Random& random,
                        Grid& grid);

// fillRandom, then the big-win feature of the board's feature rules on reel 1:
// Canyon: 1 to 4 super symbols on reel 1 by canyonBigWinDistribution.
// Deer: every visible cell of reel 1 becomes the fire symbol.
// Jungle has none: its big win is forceSymbolOnReels with the wild on reel 3.
void forceBigWin(const BoardModel& board, Random& random, Grid& grid);

// Canyon: some visible cell of reel 1 holds the super symbol (false on other boards).
bool hasSuperOnFirstReel(const BoardModel& board, const Grid& grid);

// Deer: every visible cell of reel 1 holds the fire symbol (false on other boards).
bool isFireColumn(const BoardModel& board, const Grid& grid);
