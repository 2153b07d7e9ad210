/*
 * Tallies the sitting's stakes and pays by comparing the record's running count of paid spins with
 * the count last seen, then reading that many of the newest history entries. start must run first,
 * or spins already in the record would count as the sitting's.
 */
#include "core/SittingSpins.h"

#include <algorithm>
#include <limits>

#include "core/GameSettings.h"
#include "core/UtilityBasic.h"

void SittingSpins::start(const GameSettings& record) {
    *this = SittingSpins{};
    seenTotal_ = record.totalSpinTimes.Total;
}

void SittingSpins::follow(const GameSettings& record) {
    const std::int64_t total = record.totalSpinTimes.Total;
    if (total <= seenTotal_) {
        seenTotal_ = total;  // a record replaced under the game counts on from where it stands
        return;
    }
    const std::int64_t fresh = total - seenTotal_;
    seenTotal_ = total;
    paidSpins_ = UtilityBasic::saturatingAdd(paidSpins_, fresh);
    const SpinHistory& history = record.spinHistory;
    const auto held = static_cast<std::int64_t>(history.size());
    // With 60 fresh spins and 50 held, paidSpins_ grows by 60 but only 50 entries add coins.
    for (std::int64_t i = 0; i < std::min(fresh, held); ++i) {
        const HistoryEntry& entry = history.newest(static_cast<std::size_t>(i));
        staked_ = UtilityBasic::saturatingAdd(staked_, entry.totalBet);
        brought_ = UtilityBasic::saturatingAdd(brought_, entry.totalWin);
    }
}

std::int64_t SittingSpins::net(const GameSettings& record) const {
    std::int64_t owed = 0;
    if (record.unsettledSpin)
        owed = UtilityBasic::saturatingAdd(record.unsettledSpin->coins, record.unsettledSpin->countingUp);
    // Both sides lie in 0 .. max, so their difference fits.
    const std::int64_t paid = std::max<std::int64_t>(0, brought_ - std::min(owed, brought_));
    // With 1200 brought, 900 owed and 500 staked this gives 300 - 500 = -200. Capping owed at
    // brought_ keeps a debt from before the sitting from counting as a loss.
    return paid - staked_;
}
