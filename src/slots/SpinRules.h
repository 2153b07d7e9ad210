#pragma once

#include <cstdint>
#include <string_view>

#include "slots/BoardModel.h"
#include "slots/Payout.h"
#include "slots/SpinResult.h"

class Random;
struct GameSettings;

// The pieces of a spin's rules: generation by spin kind, the pending transforms, the free-spin award
// and booking, the overlay ranking. SpinCycle puts them together in their order; the board and the
// simulator use that, not these one by one. Generation leaves the pending flags clear:
// markPendingTransforms reads them off the final grid.

// The step's name as the dump writes it ("forceBigWin", ..., "fillRandom").
std::string_view ladderStepName(LadderStep step);

// The ladder step a paid spin takes on a board for counter n (the board's paid spins so far), given
// the big-win draw r in [1, frequency], the boost and totalBoostTimes. Pure; for tests and tools.
LadderStep ladderStepFor(const BoardModel& board, std::int64_t n, int bigWinDraw, int useBoostNumber,
                         std::int64_t totalBoostTimes);

// A paid spin: fills result by the board's decision ladder, then updates
// the board's big-win frequency (after a drawn big win), totalBoostTimes (after the boost bonus),
// the board's counter and Total in totalSpinTimes. Never saves: the caller saves at once.
LadderStep generatePaidSpin(const BoardModel& board, GameSettings& settings, int useBoostNumber,
                            Random& random, SpinResult& result);

// A free spin: fillRandom (Deer: fillFreeSpin); no counter changes.
void generateFreeSpin(const BoardModel& board, Random& random, SpinResult& result);

// A Deer super-spin re-spin: fillRespin on the grid the previous spin left.
void generateRespin(const BoardModel& board, Random& random, SpinResult& result);

// The re-spins a super spin adds after the spin that showed the fire column (Deer: 2, else 0).
int superSpinRespins(const BoardModel& board);

// Sets result's pending flags from its grid: the Canyon sweep (a super symbol on reel 1) and the
// Jungle expanding wild (a wild on reel 3).
void markPendingTransforms(const BoardModel& board, SpinResult& result);

// Runs the pending sweep (Canyon) or expanding wild (Jungle) and clears its flag. Returns whether a
// transform ran; without one, changedCells is left empty.
bool applyPendingTransform(const BoardModel& board, Random& random, SpinResult& result);

// The free-spin part of a board's spin state.
struct FreeSpinState {
    bool isFreespin = false;
    int freespinLeft = 0;               // free spins still to play after the current one
    std::int64_t freeSpinTotalWin = 0;  // coins won since free spins began
};

// The settlement's evaluation: checkPayout with the record's lineMultiplier and totalScore, then,
// when free spins were awarded, the award into freeSpins (entering free spins if needed) before the
// caller books or scores anything. result.scored says whether the score moved to totalScoreAfter.
// lists: as checkPayout's.
void evaluateSpin(const BoardModel& board, const GameSettings& settings, int useBoostNumber, int levelBefore,
                  FreeSpinState& freeSpins, SpinResult& result, WinningLists lists = WinningLists::build);

// The award's bookkeeping: enters free spins (total reset to 0) if not running, adds freeSpinNumber.
inline void awardFreeSpins(const BoardModel& board, FreeSpinState& freeSpins) {
    if (!freeSpins.isFreespin) {
        freeSpins.isFreespin = true;
        freeSpins.freeSpinTotalWin = 0;
    }
    freeSpins.freespinLeft += board.freeSpinNumber;
}

// Books a settled spin while free spins run: one fewer left, its win added to the total. Returns true
// when that was the last one: free spins are then over (isFreespin false, freespinLeft 0; the total
// stays for the overlay). Does nothing and returns false outside free spins.
inline bool bookFreeSpin(FreeSpinState& freeSpins, std::int64_t totalWin) {
    if (!freeSpins.isFreespin)
        return false;
    freeSpins.freespinLeft -= 1;
    freeSpins.freeSpinTotalWin += totalWin;
    if (freeSpins.freespinLeft >= 0)
        return false;
    freeSpins.isFreespin = false;
    freeSpins.freespinLeft = 0;
    return true;
}

// The celebration a settled spin opens, highest rank first; at most one.
enum class SpinOverlay { none, miniGame, freeSpin, freeSpinTotalWin, levelClear, megaWin };

// The overlay of a settled spin: the Jungle mini game, the free-spin award, the free-spin total (when
// bookFreeSpin just ended them), a level-up, a mega win. The level-up bonus is paid only for
// levelClear; a higher overlay forfeits it.
inline SpinOverlay overlayAfterSpin(const SpinResult& result, bool freeSpinsEnded) {
    if (result.bonusGameTriggered)
        return SpinOverlay::miniGame;
    if (result.freeSpinsAwarded)
        return SpinOverlay::freeSpin;
    if (freeSpinsEnded)
        return SpinOverlay::freeSpinTotalWin;
    if (result.levelUp)
        return SpinOverlay::levelClear;
    if (result.isMegaWin)
        return SpinOverlay::megaWin;
    return SpinOverlay::none;
}
