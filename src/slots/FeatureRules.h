#pragma once

#include "slots/BoardModel.h"
#include "slots/Generation.h"
#include "slots/SpinResult.h"

class Random;

// The feature a board plays besides its lines and free spins.
enum class FeatureKind {
    sweep,          // a super symbol on reel 1 sweeps the grid (Canyon)
    superSpin,      // a fire column on reel 1 starts held re-spins (Deer)
    expandingWild,  // a wild on reel 3 expands; the bonus symbol opens the mini game (Jungle)
};

// The rule hooks of one feature kind: what differs between boards besides their model's data. A
// board defined as data takes the hooks of its feature, so it needs no branch of its own.
struct FeatureRules {
    FeatureKind kind;
    // The draw range of reel (1 to 5) on a paid spin, a re-spin and a free spin that draws as one.
    DrawRange (*drawRange)(const BoardModel& board, int reel);
    // The feature a forced big win puts on reel 1 of a grid fillRandom has just filled; nullptr: the
    // big win is fillRandom alone.
    void (*bigWinFeature)(const BoardModel& board, Random& random, Grid& grid);
    // Free spins draw the fire and regular symbols only (fillFreeSpin), not by the reels' ranges.
    bool freeSpinsDrawRegularOnly;
    // A fire column adds SuperSpinNumber - 1 held re-spins.
    bool holdsReSpins;
};

// The feature a board plays, read off its model's feature symbols: the super symbol, the fire symbol,
// else the expanding wild.
FeatureKind featureKind(const BoardModel& board);

// The rule hooks of a feature kind; the same object for every call.
const FeatureRules& featureRules(FeatureKind kind);

// The rule hooks of a board's feature.
inline const FeatureRules& featureRules(const BoardModel& board) {
    return featureRules(featureKind(board));
}
