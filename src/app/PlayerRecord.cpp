/*
 * Moves coins and gems in and out of the player's balances and keeps account of winnings not yet
 * paid. A spin's winnings wait in its coins, beginWonPayment shifts them to countingUp, and
 * creditWon adds them to the balance while taking them off there. The separate owedCoins are paid
 * in parts by payOwed or all at once by settleOwedCoins. Additions stop at the limit instead of
 * wrapping.
 */
#include "app/PlayerRecord.h"

#include <algorithm>
#include <iostream>
#include <limits>

#include "core/UtilityBasic.h"

std::int64_t PlayerRecord::saturatingAdd(std::int64_t balance, std::int64_t amount) {
    return UtilityBasic::saturatingAdd(balance, amount);
}

// Negative amounts are refused, since debit would otherwise raise the balance. Both amounts must
// be covered, or neither is taken.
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
    if (coins <= 0)
        return;
    settings_.totalAmount = saturatingAdd(settings_.totalAmount, coins);
    std::int64_t tracked = 0;
    if (std::optional<UnsettledSpin>& spin = settings_.unsettledSpin) {
        // Paying 100 with 30 counting up tracks 30, and the other 70 call for a save; paying 30
        // with 80 counting up leaves 50 and saves nothing here.
        tracked = std::min(coins, spin->countingUp);
        spin->countingUp -= tracked;
        if (spin->isSettled())
            spin.reset();
    }
    // Coins the record owed already reach the file with the next save; others only through this one.
    if (tracked < coins)
        save();
}

void PlayerRecord::beginWonPayment(std::int64_t coins) {
    if (!settings_.unsettledSpin || coins <= 0)
        return;
    UnsettledSpin& owed = *settings_.unsettledSpin;
    // With 250 waiting, a payment of 100 leaves 150 in coins and adds 100 to countingUp. The
    // balance is not touched until creditWon, and nothing is saved here.
    const std::int64_t moved = std::min(coins, owed.coins);
    owed.coins -= moved;
    owed.countingUp = saturatingAdd(owed.countingUp, moved);
}

void PlayerRecord::payOwed(std::int64_t coins) {
    if (coins <= 0)
        return;
    settings_.totalAmount = saturatingAdd(settings_.totalAmount, coins);
    // Paying 80 against a debt of 50 adds all 80 to the balance but stops the debt at 0.
    settings_.owedCoins -= std::min(coins, settings_.owedCoins);
}

std::int64_t PlayerRecord::settleOwedCoins() {
    const std::int64_t owed = settings_.owedCoins;
    if (owed == 0)
        return 0;
    settings_.totalAmount = saturatingAdd(settings_.totalAmount, owed);
    settings_.owedCoins = 0;
    save();
    return owed;
}

std::int64_t PlayerRecord::payUnsettledCoins() {
    std::optional<UnsettledSpin>& spin = settings_.unsettledSpin;
    // Coins already counting up are left for creditWon; adding them here as well would pay them
    // twice.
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
    // Both parts are paid here, waiting and counting up, and the spin is cleared before the save,
    // so the file does not hold it as paid and still owed.
    const std::int64_t owed = saturatingAdd(spin.coins, spin.countingUp);
    settings_.totalAmount = saturatingAdd(settings_.totalAmount, owed);
    if (spin.totalScore)
        settings_.totalScore = std::max(settings_.totalScore, *spin.totalScore);
    settings_.unsettledSpin.reset();
    save();
    return owed;
}

// Takes the balances to hold: a difference is reported and put back in memory, without a save.
void PlayerRecord::keepBalances(std::int64_t coins, std::int64_t gems) {
    if (settings_.totalAmount == coins && settings_.totalGem == gems)
        return;
    std::cerr << "slots: a record update changed a balance; only debit and credit may\n";
    settings_.totalAmount = coins;
    settings_.totalGem = gems;
}
