#include "app/PlayerRecord.h"

#include <algorithm>
#include <iostream>
#include <limits>

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// balance + amount, stopping at the largest value instead of overflowing.
std::int64_t saturatingAdd(std::int64_t balance, std::int64_t amount) {
    if (amount <= 0)
        return balance;
    return balance > kMax - amount ? kMax : balance + amount;
}

}  // namespace

bool PlayerRecord::canTake(std::int64_t coins, std::int64_t gems) const {
    return coins >= 0 && gems >= 0 && coins <= settings_.totalAmount && gems <= settings_.totalGem;
}

bool PlayerRecord::debit(std::int64_t coins, std::int64_t gems) {
    if (!canTake(coins, gems))
        return false;
    settings_.totalAmount -= coins;
    settings_.totalGem -= gems;
    save();
    return true;
}

bool PlayerRecord::credit(std::int64_t coins, std::int64_t gems) {
    settings_.totalAmount = saturatingAdd(settings_.totalAmount, coins);
    settings_.totalGem = saturatingAdd(settings_.totalGem, gems);
    return save();
}

void PlayerRecord::creditWon(std::int64_t coins) {
    settings_.totalAmount = saturatingAdd(settings_.totalAmount, coins);
    if (std::optional<UnsettledSpin>& spin = settings_.unsettledSpin; spin && coins > 0) {
        spin->countingUp -= std::min(coins, spin->countingUp);
        if (spin->isSettled())
            spin.reset();
    }
    save();
}

std::int64_t PlayerRecord::payUnsettledCoins() {
    std::optional<UnsettledSpin>& spin = settings_.unsettledSpin;
    if (!spin || (spin->coins == 0 && !spin->totalScore))
        return 0;
    const std::int64_t owed = spin->coins;
    settings_.totalAmount = saturatingAdd(settings_.totalAmount, owed);
    if (spin->totalScore)
        settings_.totalScore = std::max(settings_.totalScore, *spin->totalScore);
    spin->coins = 0;
    spin->totalScore.reset();
    if (spin->isSettled())
        spin.reset();
    save();
    return owed;
}

std::int64_t PlayerRecord::settleUnsettledSpin() {
    if (!settings_.unsettledSpin)
        return 0;
    const UnsettledSpin spin = *settings_.unsettledSpin;
    const std::int64_t owed = saturatingAdd(spin.coins, spin.countingUp);
    settings_.totalAmount = saturatingAdd(settings_.totalAmount, owed);
    if (spin.totalScore)
        settings_.totalScore = std::max(settings_.totalScore, *spin.totalScore);
    settings_.unsettledSpin.reset();
    save();
    return owed;
}

void PlayerRecord::keepBalances(std::int64_t coins, std::int64_t gems) {
    if (settings_.totalAmount == coins && settings_.totalGem == gems)
        return;
    std::cerr << "slots: a record update changed a balance; only debit and credit may\n";
    settings_.totalAmount = coins;
    settings_.totalGem = gems;
}
