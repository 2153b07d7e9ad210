#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/AutoSpinChoices.h"

// Why auto spin last ended.
enum class AutoSpinStop {
    none,     // it has not ended since the board was entered
    count,    // its number of spins was played
    loss,     // the balance fell by the chosen share
    win,      // a spin won the chosen multiple of the bet
    feature,  // a chain showed free spins, a board's feature or the bonus game
    player,   // the player touched the marker (or the board stopped it)
    funds,    // a spin could not be paid
};

// The name the driver's state gives a reason: "count", "loss", ...; null for none.
std::string_view autoSpinStopName(AutoSpinStop why);

// One run of auto spin measured against the player's limits, without a screen: the board tells it
// what each chain does, and at each chain's end whether a limit was reached. Free spins and re-spins
// inside a chain are not counted as auto spins: only paid spins are.
class AutoSpinRun {
  public:
    // Auto spin starts with the balance (what is still counted up included) and the limits in force.
    void start(const AutoSpinChoices& choices, std::int64_t balance);
    // A paid auto spin's bet of totalBet coins was taken: one spin fewer is left.
    void paidSpinTaken(std::int64_t totalBet);
    // A spin of the chain was settled and won credit coins.
    void spinWon(std::int64_t credit);
    // The chain under way showed free spins, a board's feature or the bonus game.
    void featureShown() { featureShown_ = true; }
    // The chain has ended with the balance now: the limit of choices it reached, or none. Checked
    // in the order count, loss, win, feature; the chain's win and feature are then forgotten.
    AutoSpinStop chainEnded(const AutoSpinChoices& choices, std::int64_t balance);
    // Auto spin ended for why (the run keeps its figures for the driver's state).
    void end(AutoSpinStop why);

    bool running() const { return running_; }
    // Paid spins still to take; none while until stopped (or before the first run).
    std::optional<std::int64_t> spinsLeft() const { return spinsLeft_; }
    // The balance the run started with (0 before the first run).
    std::int64_t balanceAtStart() const { return balanceAtStart_; }
    AutoSpinStop lastStop() const { return lastStop_; }

  private:
    bool running_ = false;
    std::optional<std::int64_t> spinsLeft_;
    std::int64_t balanceAtStart_ = 0;
    std::int64_t bet_ = 0;       // the total bet of the chain's paid spin
    std::int64_t bestWin_ = 0;   // the largest single win of the chain under way
    bool featureShown_ = false;  // the chain under way showed a feature
    AutoSpinStop lastStop_ = AutoSpinStop::none;
};

// Whether balance has fallen by percent or more of start (exactly, without overflow).
bool fellBy(std::int64_t start, std::int64_t balance, std::int64_t percent);
