/*
 * Chooses how a spin's grid is filled, notes the transform that grid calls for, runs it and
 * evaluates the outcome. A paid spin first settles its ladder step, while free spins and re-spins
 * go straight to their own fill. Pending flags are cleared by each generation, so they have to be
 * marked after it and applied before evaluation. Draws come from the caller's Random, and their
 * number and order decide the outcome: an extra or moved draw changes every later spin, including
 * chains replayed on a copy of the source.
 */
#include "slots/SpinRules.h"

#include <algorithm>
#include <climits>

#include "core/GameSettings.h"
#include "core/GlobalVariable.h"
#include "core/Random.h"
#include "slots/FeatureRules.h"
#include "slots/Generation.h"
#include "slots/Payout.h"
#include "slots/Transforms.h"

namespace {

// Returns the first entry for n as a pointer into board.script, so it lasts only as long as that
// list does; nullptr means the spin is unscripted.
const ScriptedSpin* scriptedSpin(const BoardModel& board, std::int64_t n) {
    for (const ScriptedSpin& spin : board.script) {
        if (spin.spin == n)
            return &spin;
    }
    return nullptr;
}

// Scatter, bonus and wild fills share one routine and differ only in the symbol and the reel list
// handed to it.
void generate(const BoardModel& board, GridFill fill, Random& random, Grid& grid) {
    switch (fill) {
        case GridFill::random:
            fillRandom(board, random, grid);
            break;
        case GridFill::bigWin:
            forceBigWin(board, random, grid);
            break;
        case GridFill::scatterOnLine:
            forceScatterOnLine(board, random, grid);
            break;
        case GridFill::scatterOnReels:
            forceSymbolOnReels(board, board.scatterIndex, board.scatterLineIndex, random, grid);
            break;
        case GridFill::bonusOnReels:
            forceSymbolOnReels(board, board.bonusIndex, board.bonusLineIndex, random, grid);
            break;
        case GridFill::wildOnReels:
            forceSymbolOnReels(board, board.wildIndex, board.wildLineIndex, random, grid);
            break;
    }
}

}  // namespace

std::string_view ladderStepName(LadderStep step) {
    switch (step) {
        case LadderStep::forceBigWin:
            return "forceBigWin";
        case LadderStep::forceScatterOnLine:
            return "forceScatterOnLine";
        case LadderStep::forceSymbolOnReels:
            return "forceSymbolOnReels";
        case LadderStep::bigWin:
            return "bigWin";
        case LadderStep::boostBonus:
            return "boostBonus";
        case LadderStep::fillRandom:
            return "fillRandom";
    }
    // Reached only by a value outside the enumerators.
    return "fillRandom";
}

LadderStep ladderStepFor(const BoardModel& board, std::int64_t n, int bigWinDraw, int useBoostNumber,
                         std::int64_t totalBoostTimes) {
    // The script outranks both the draw and the boost.
    if (const ScriptedSpin* scripted = scriptedSpin(board, n))
        return scripted->step;
    if (bigWinDraw == 1)
        return LadderStep::bigWin;
    // A big win drawn on the first boosted spin takes precedence and leaves the count at 0, so the
    // gift waits for a later boosted spin.
    if (useBoostNumber > 1 && totalBoostTimes == 0)
        return LadderStep::boostBonus;
    return LadderStep::fillRandom;
}

LadderStep generatePaidSpin(const BoardModel& board, GameSettings& settings, int useBoostNumber,
                            Random& random, SpinResult& result) {
    // counter and frequency below are references into settings, so assigning to them changes the
    // record itself.
    result.clearGeneration();
    std::int64_t& counter = settings.totalSpinTimes.ofBoard(board.number);
    std::int64_t& frequency = settings.bigWinFrequencyOf(board.number);

    LadderStep step = LadderStep::fillRandom;
    GridFill fill = GridFill::random;
    // A scripted spin makes no big-win draw and leaves the frequency and the boost count alone.
    if (const ScriptedSpin* scripted = scriptedSpin(board, counter)) {
        step = scripted->step;
        fill = scripted->fill;
    } else {
        // A hand-edited record may hold any frequency; the draw needs at least 1.
        const int bound = static_cast<int>(std::clamp<std::int64_t>(frequency, 1, INT_MAX));
        step =
            ladderStepFor(board, counter, random.uniform(1, bound), useBoostNumber, settings.totalBoostTimes);
        if (step == LadderStep::bigWin) {
            fill = board.bigWinFill;
            // Each drawn big win moves the frequency on, up to the board's cap: 50 with an
            // increase of 10 and a cap of 55 becomes 55.
            frequency = std::min<std::int64_t>(boardIdentity(board.number).bigWinMaxFrequency,
                                               frequency + board.bigWinIncrease);
        } else if (step == LadderStep::boostBonus) {
            fill = board.boostBonusFill;
            settings.totalBoostTimes += 1;
        }
    }
    generate(board, fill, random, result.endingFrameIndex);
    // Counted only after the ladder has read the old value: a new board looks up spin 0 and then
    // stands at 1.
    counter += 1;
    settings.totalSpinTimes.Total += 1;
    return step;
}

void generateFreeSpin(const BoardModel& board, Random& random, SpinResult& result) {
    result.clearGeneration();
    if (board.freeSpinsDrawRegularOnly) {
        fillFreeSpin(board, random, result.endingFrameIndex);
    } else {
        fillRandom(board, random, result.endingFrameIndex);
    }
}

void generateRespin(const BoardModel& board, Random& random, SpinResult& result) {
    result.clearGeneration();
    fillRespin(board, random, result.endingFrameIndex);
}

void markPendingTransforms(const BoardModel& board, SpinResult& result) {
    const Grid& grid = result.endingFrameIndex;
    // A board has at most one grid feature; the guards spare the others the look.
    const FeatureRules& feature = featureRules(board);
    result.sweepPending = feature.sweeps && hasSuperOnFirstReel(board, grid);
    // Tests the same reel list from which expandWild takes its reel.
    result.expandingWildPending =
        feature.expandsWild && isSymbolOnReels(board, grid, board.wildIndex, board.wildLineIndex);
}

int superSpinRespins(const BoardModel& board) {
    // SuperSpinNumber includes the spin that started it, so 3 gives 2 re-spins.
    return featureRules(board).holdsReSpins ? board.SuperSpinNumber - 1 : 0;
}

bool applyPendingTransform(const BoardModel& board, Random& random, SpinResult& result) {
    if (result.sweepPending) {
        // Cleared first, so a second call does not sweep the same grid again.
        result.sweepPending = false;
        sweep(board, random, result);
        return true;
    }
    if (result.expandingWildPending) {
        result.expandingWildPending = false;
        expandWild(board, random, result);
        return true;
    }
    // Keeps an earlier transform's cells from passing as this spin's.
    result.changedCells.clear();
    return false;
}

void evaluateSpin(const BoardModel& board, const GameSettings& settings, int useBoostNumber, int levelBefore,
                  FreeSpinState& freeSpins, SpinResult& result, WinningLists lists) {
    // isFreespin is read before any award, so a paid spin that wins free spins is still evaluated
    // as a paid one.
    const PayoutContext context{settings.lineMultiplier, useBoostNumber, freeSpins.isFreespin, levelBefore,
                                settings.totalScore};
    checkPayout(board, context, result, lists);
    if (result.freeSpinsAwarded)
        awardFreeSpins(board, freeSpins);
}
