#pragma once

#include <string_view>

#include "platform/TimerGroup.h"

struct BoardModel;
struct SpinResult;
struct SpinState;

// What a board's feature reaches of the board that plays it: its timers, the spin under way and the
// steps of the cycle it may take. The board implements it; a feature never sees the rest.
class FeatureHost {
  public:
    virtual ~FeatureHost() = default;

    // The board's timers: every one is cancelled when the board is left.
    virtual TimerGroup& timers() = 0;
    virtual const BoardModel& model() const = 0;
    // The spin times of this board (totalSpinTime, firstLineSpinTime).
    virtual const SpinState& state() const = 0;
    // The spin under way: its grid as generated, or as transformed once applyTransform has run.
    virtual const SpinResult& result() const = 0;
    // Runs the grid transform of the spin under way (sweep, expanding wild).
    virtual void applyTransform() = 0;
    // The evaluation of the stopped spin and its consequences.
    virtual void settleSpin() = 0;
    // The next spin of the chain (a Deer re-spin); nothing once the board is hidden.
    virtual void startSpin() = 0;
    // Deer: the rules' super spin begins and its music starts. False (and nothing done) once the board
    // is hidden.
    virtual bool startSuperSpin() = 0;
    // When sound is on: stops the board's sound channel, then plays file on it (nothing when empty).
    virtual void playWinSound(std::string_view file) = 0;
};
