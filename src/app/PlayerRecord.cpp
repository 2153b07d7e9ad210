#include "app/PlayerRecord.h"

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

bool PlayerRecord::debit(std::int64_t coins, std::int64_t gems) {
    if (coins < 0 || gems < 0 || coins > settings_.totalAmount || gems > settings_.totalGem)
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

void PlayerRecord::keepBalances(std::int64_t coins, std::int64_t gems) {
    if (settings_.totalAmount == coins && settings_.totalGem == gems)
        return;
    std::cerr << "slots: a record update changed a balance; only debit and credit may\n";
    settings_.totalAmount = coins;
    settings_.totalGem = gems;
}
