#pragma once

#include <cstdint>

#include "slots/BoardModel.h"
#include "slots/Payout.h"
#include "slots/SpinResult.h"
#include "slots/SpinRules.h"

class Random;
struct GameSettings;

// One board's spin cycle as rules alone, without time: the board drives it from its timers and
// presents each step, the simulator drives it in a loop. It never saves and never moves a balance:
// it says what to debit and credit and the score to keep, and the caller does it and saves. Only the
// paid spin's generation writes to the record: the counters of the decision ladder (totalSpinTimes,
// the big-win frequency, totalBoostTimes), saved by the caller at once.
//
// A spin, in call order:
//   requestSpin            refused: tell the player, nothing else happens; else debit coins and gems
//                          of a paid spin and save
//   generatePaid           a paid spin's grid by the decision ladder, counted on the record: save
//   or generateUnpaid      a free spin's or a re-spin's grid
//   planStop               once the grid is final: what follows the reels' stop
//   startSuperSpin         Deer, when planStop said so, as reel 1 lands
//   applyTransform         when planStop named a sweep or an expanding wild, after the reels stop
//   settle                 credit `credit`, keep and save `totalScore` when `scored`, schedule
//                          `next`, open `overlay` (levelClear: credit levelUpBonus and save)
// and then the next spin when `next` is not NextSpin::none.

// How a spin came about: paid (checked, debited, counted), free, or a Deer super-spin re-spin.
enum class SpinKind { Paid, Free, Respin };

// Why a paid spin is refused; coins are tested first.
enum class FundsShort { none, coins, gems };

// What a spin request asks of the caller.
struct SpinRequest {
    SpinKind kind = SpinKind::Paid;
    FundsShort refused = FundsShort::none;  // paid spins only; when set, the spin does not happen
    std::int64_t coins = 0;                 // the stake to debit: the total bet of a paid spin
    std::int64_t gems = 0;                  // the stake to debit: the boost of a boosted paid spin
};

// The grid transform that runs after the reels have stopped.
enum class StopFeature { none, sweep, expandingWild };

// What the stopped reels bring before the settlement.
struct StopPlan {
    StopFeature feature = StopFeature::none;
    bool startsSuperSpin = false;  // Deer: a fire column on a spin that is not a re-spin
};

// What a settlement schedules next.
enum class NextSpin {
    respin,    // Deer: the next held re-spin; the settlement ended before the evaluation
    freeSpin,  // the next free spin
    autoSpin,  // the next auto spin
    none,      // nothing: the buttons come back
};

// What one settlement decided, for the caller to carry out.
struct Settlement {
    bool evaluated = false;         // false for an intermediate super-spin settlement: only `next` holds
    bool superSpinEnded = false;    // Deer: the super spin's last re-spin was settled, then evaluated
    bool freeSpinsEntered = false;  // the award opened a new run of free spins
    bool freeSpinsEnded = false;    // this was the run's last free spin
    std::int64_t credit = 0;        // coins won: totalWin, to credit now
    bool scored = false;            // the score moved: keep totalScore, save, show the level
    double totalScore = 0;          // the record's totalScore after this spin
    NextSpin next = NextSpin::none;
    bool soundsWinSize = false;  // a line won outside free spins (their last one included): the
                                 // Canyon win-size step, result().canyonWinSound, is due
    bool askReview = false;      // free spins and auto spin both off: ask whether the prompt is due
    SpinOverlay overlay = SpinOverlay::none;
    std::int64_t levelUpBonus = 0;  // coins to credit with the level-clear overlay, else 0
};

// The rule state of the cycle; a board starts from these values each time it is entered.
struct SpinCycleState {
    FreeSpinState freeSpins;
    bool isSuperSpin = false;       // Deer: held re-spins running
    bool isFirstSuperSpin = false;  // Deer: the spin under way showed a fire column
    int SuperSpinLeft = 0;          // Deer: re-spins still to schedule
    int level = 1;                  // the level shown on the board
};

class SpinCycle {
  public:
    // A board as it is entered: no free spins, no super spin, the level of totalScore. lists: whether
    // the settlements build the winning lists (a screen shows them; a reader of totals does not).
    SpinCycle(const BoardModel& board, double totalScore, WinningLists lists = WinningLists::build);

    const BoardModel& board() const { return board_; }
    const SpinCycleState& state() const { return state_; }
    const SpinResult& result() const { return result_; }
    // The result for a test seam that rewrites a generated grid before planStop.
    SpinResult& mutableResult() { return result_; }

    // The level of totalScore becomes the level shown (the board is created, a score changed).
    void recomputeLevel(double totalScore);

    // The kind the next spin will be: a re-spin while a super spin runs, else free while free spins
    // run, else paid.
    SpinKind nextKind() const;
    // The funds check and the stake of the next spin; changes nothing. Free spins and re-spins are
    // never refused and stake nothing.
    SpinRequest requestSpin(const GameSettings& settings, int useBoostNumber) const;
    // Generates a paid spin's grid by the decision ladder, which counts the spin and updates the
    // big-win frequency and totalBoostTimes on record (the caller saves at once). Returns the step.
    LadderStep generatePaid(GameSettings& record, int useBoostNumber, Random& random);
    // Generates the grid of a spin that is not paid: a re-spin (fillRespin) while a super spin runs,
    // else a free spin. The record is not touched.
    void generateUnpaid(Random& random);
    // Reads the final grid of the spin just generated: the transform after the stop, and whether a
    // Deer super spin starts with this spin.
    StopPlan planStop();
    // Deer, as the triggering spin's reel 1 lands: two re-spins to come; the last spin's winning
    // lists are emptied and stay empty until the super spin's evaluation.
    void startSuperSpin();
    // Runs the sweep or expanding wild planStop named, drawing from random; nothing without one.
    void applyTransform(Random& random);
    // The settlement of the stopped spin: the super-spin step, then the evaluation, the free-spin
    // award and booking, the score and level, and what comes next. The caller credits, keeps the
    // score, saves and presents. isAutospin: auto spin is on.
    Settlement settle(const GameSettings& settings, int useBoostNumber, bool isAutospin);

  private:
    const BoardModel& board_;
    SpinCycleState state_;
    SpinResult result_;
    SpinKind lastKind_ = SpinKind::Paid;
    WinningLists lists_;
};
