#include "slots/FeatureRules.h"

#include "core/GlobalVariable.h"
#include "core/Random.h"
#include "core/UtilityBasic.h"

namespace {

std::uint8_t asCell(int symbol) {
    return static_cast<std::uint8_t>(symbol);
}

// Reel 1 never the super symbol or the wild; reels 4 and 5 never the scatter (which becomes the wild).
DrawRange sweepDrawRange(const BoardModel& board, int reel) {
    const int symbols = board.numSymbols;
    if (reel == 1)
        return {board.superIndex + 1, symbols - 1, 0};
    if (reel <= 3)
        return {1, symbols, 0};
    return {1, symbols - 1, symbols - 1};
}

// Reel 1 never the wild; reels 4 and 5 never the scatter or the highest regular symbol (which becomes
// the wild).
DrawRange superSpinDrawRange(const BoardModel& board, int reel) {
    const int symbols = board.numSymbols;
    if (reel == 1)
        return {1, symbols - 1, 0};
    if (reel <= 3)
        return {1, symbols, 0};
    return {1, symbols - 2, symbols - 2};
}

// No draw ever yields the wild; reels 4 and 5 show regular symbols only.
DrawRange expandingWildDrawRange(const BoardModel& board, int reel) {
    const int symbols = board.numSymbols;
    if (reel <= 3)
        return {1, symbols - 1, 0};
    return {1, symbols - 3, 0};
}

// 1 to 4 super symbols on reel 1's visible cells (cells 2 to 5 of a four-row board) by
// canyonBigWinDistribution.
void sweepBigWin(const BoardModel& board, Random& random, Grid& grid) {
    auto& reelOne = grid[0];
    const std::uint8_t super = asCell(board.superIndex);
    const int last = board.cellsPerReel();
    const int count = UtilityBasic::skewedRandom(random, 4, GlobalVariable::canyonBigWinDistribution);
    if (count == 4) {
        for (int cell = 2; cell <= last; ++cell)
            reelOne[cell - 1] = super;
    } else if (count == 3) {
        const int spared = random.uniform(2, last);
        for (int cell = 2; cell <= last; ++cell) {
            if (cell != spared)
                reelOne[cell - 1] = super;
        }
    } else if (count == 2) {
        // Not a uniform pair: the second cell is drawn below the first.
        const int first = random.uniform(2, last - 1);
        const int second = random.uniform(first + 1, last);
        reelOne[first - 1] = super;
        reelOne[second - 1] = super;
    } else {
        reelOne[random.uniform(2, last) - 1] = super;
    }
}

// Every visible cell of reel 1 becomes the fire symbol.
void fireColumnBigWin(const BoardModel& board, Random&, Grid& grid) {
    for (int cell = 2; cell <= board.cellsPerReel(); ++cell)
        grid[0][cell - 1] = asCell(board.fireIndex);
}

//                                      kind                        draws                   big win
constexpr FeatureRules kSweep = {FeatureKind::sweep, sweepDrawRange, sweepBigWin, false, false};
constexpr FeatureRules kSuperSpin = {FeatureKind::superSpin, superSpinDrawRange, fireColumnBigWin, true,
                                     true};
constexpr FeatureRules kExpandingWild = {FeatureKind::expandingWild, expandingWildDrawRange, nullptr, false,
                                         false};

}  // namespace

FeatureKind featureKind(const BoardModel& board) {
    if (board.superIndex != 0)
        return FeatureKind::sweep;
    if (board.fireIndex != 0)
        return FeatureKind::superSpin;
    return FeatureKind::expandingWild;
}

const FeatureRules& featureRules(FeatureKind kind) {
    switch (kind) {
        case FeatureKind::sweep:
            return kSweep;
        case FeatureKind::superSpin:
            return kSuperSpin;
        case FeatureKind::expandingWild:
            return kExpandingWild;
    }
    return kSweep;
}
