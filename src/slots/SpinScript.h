#pragma once

#include <cstdint>

// The rule of the decision ladder that produced a paid spin.
enum class LadderStep {
    forceBigWin,         // scripted feature of the first paid spin (Canyon, Deer)
    forceScatterOnLine,  // scripted free spins (Canyon 21st paid spin)
    forceSymbolOnReels,  // scripted Deer free spins or Jungle wild, bonus game or free spins
    bigWin,              // the 1-in-N big win
    boostBonus,          // the first boosted paid spin's free-spin gift
    fillRandom,          // none of the above
};

// How a ladder step fills the grid.
enum class GridFill {
    random,          // fillRandom
    bigWin,          // forceBigWin: the grid feature's big win
    scatterOnLine,   // forceScatterOnLine
    scatterOnReels,  // the scatter on each of its trigger reels
    bonusOnReels,    // the bonus symbol on each of the pick bonus's reels
    wildOnReels,     // the wild on the expanding wild's reel
};

// A scripted outcome of a new player's paid spin: the board's counter before the spin, the step it
// counts as and how it fills the grid.
struct ScriptedSpin {
    std::int64_t spin;
    LadderStep step;
    GridFill fill;
};
