/*
 * Sizes a spin record's lists once and resets its generation and evaluation parts separately,
 * since a grid is generated and transformed before it is evaluated.
 */
#include "slots/SpinResult.h"

namespace {

// The most any spin can list: every line of the largest board, each covering all five reels.
constexpr std::size_t kMaxLines = 64;
constexpr std::size_t kMaxChangedCells = kMaxReels * kMaxCells;

}  // namespace

SpinResult::SpinResult() {
    changedCells.reserve(kMaxChangedCells);
    sweepRows.reserve(kMaxCells);
    winningLineIndex.reserve(kMaxLines);
    winningLineNumber.reserve(kMaxLines);
    winningCells.reserve(kMaxLines * kMaxReels);
}

// endingFrameIndex keeps its symbols, because generateRespin calls this first and then refills
// from the previous grid.
void SpinResult::clearGeneration() {
    sweepPending = false;
    expandingWildPending = false;
    changedCells.clear();
    sweepRows.clear();
}

// scoreMemo survives, as its kept values are useful only to later spins.
void SpinResult::clearEvaluation() {
    winningLineIndex.clear();
    winningLineNumber.clear();
    winningCells.clear();
    winningLineCount = 0;
    winNumber = 0;
    totalWin = 0;
    freeSpinsAwarded = false;
    freeSpinsToAdd = 0;
    bonusGameTriggered = false;
    wildOnReelThree = false;
    scored = false;
    scoreIncrement = 0;
    totalScoreAfter = 0;
    levelAfter = 1;
    levelUp = false;
    levelUpBonus = 0;
    isMegaWin = false;
    canyonWinSound = CanyonWinSound::none;
}
