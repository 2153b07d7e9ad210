#pragma once

#include <cstdint>

struct GameSettings;

// What the sitting's paid spins did to the balance, without a screen: what they staked and what
// their chains pay. It follows the record rather than the board, so no spin path needs to tell it:
// each paid spin counts once in totalSpinTimes.Total and leaves its entry (stake and all its chain
// pays) in the spin history, in the same save.
//
// Typical use: start(record) as the sitting starts; follow(record) every frame a board is shown
// (it takes in up to the history's kMaxHistoryEntries spins at once); net(record) for the words.
class SittingSpins {
  public:
    // The sitting starts with the record as it stands: the paid spins it holds are not the sitting's.
    void start(const GameSettings& record);
    // Takes in the paid spins the record counts since the last call: each one's stake and all its
    // chain pays. Spins past what the history still holds are counted without coins.
    void follow(const GameSettings& record);
    // The coins the sitting's paid spins have brought so far less what they staked: what a chain
    // still owes (not yet begun or still counting up, in unsettledSpin) is not in it yet, so it moves
    // as the balance does. Purchases, bonuses and rewards are never in it.
    std::int64_t net(const GameSettings& record) const;
    // Paid spins of the sitting taken in so far.
    std::int64_t paidSpins() const { return paidSpins_; }

  private:
    std::int64_t seenTotal_ = 0;  // the record's totalSpinTimes.Total last taken in
    std::int64_t paidSpins_ = 0;
    std::int64_t staked_ = 0;
    std::int64_t brought_ = 0;  // all the chains pay, owed or not
};
