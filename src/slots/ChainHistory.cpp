/*
 * Turns the callbacks of a played chain into history records. A stop sets feature bits, the
 * settlement that follows takes them together with the grid and the win, and a mini-game prize
 * becomes a record of its own. Records are appended in the order the callbacks arrive, so a stop
 * has to be reported before its spin settles.
 */
#include "slots/ChainHistory.h"

#include <utility>
#include <vector>

#include "core/UtilityBasic.h"

namespace {

HistorySpinKind kindOf(SpinKind kind) {
    switch (kind) {
        case SpinKind::Paid:
            return HistorySpinKind::paid;
        case SpinKind::Free:
            return HistorySpinKind::free;
        case SpinKind::Respin:
            return HistorySpinKind::respin;
    }
    return HistorySpinKind::paid;
}

}  // namespace

void ChainHistory::stopPlayed(const SpinCycle&, const StopPlan& plan) {
    if (plan.startsSuperSpin)
        features_ |= kFeatureSuperSpin;
    if (plan.feature == StopFeature::sweep)
        features_ |= kFeatureSweep;
    if (plan.feature == StopFeature::expandingWild)
        features_ |= kFeatureExpandingWild;
}

void ChainHistory::spinSettled(const SpinCycle& cycle, const Settlement& settlement) {
    HistorySpin spin;
    spin.kind = kindOf(kind_);
    spin.grid = historyGridOf(cycle.board(), cycle.result());
    // Reading and clearing the bits in one step keeps this spin's features from showing up on the
    // next one.
    spin.features = std::exchange(features_, 0u);
    // An intermediate super-spin settlement pays nothing: the last re-spin's evaluation pays for all.
    if (settlement.evaluated) {
        const SpinResult& result = cycle.result();
        spin.win = UtilityBasic::saturatingAdd(settlement.credit, settlement.levelUpBonus);
        if (result.freeSpinsAwarded)
            spin.features |= kFeatureFreeSpins;
        if (result.bonusGameTriggered)
            spin.features |= kFeatureMiniGame;
        if (settlement.levelUpBonus > 0)
            spin.features |= kFeatureLevelUp;
        if (result.isMegaWin)
            spin.features |= kFeatureMegaWin;
    }
    entry_.append(std::move(spin));
}

void ChainHistory::miniGamePicked(std::int64_t coins) {
    HistorySpin prize;
    prize.kind = HistorySpinKind::prize;
    prize.win = coins;
    entry_.append(std::move(prize));
}

std::string historyGridOf(const BoardModel& board, const SpinResult& result) {
    std::vector<std::vector<int>> rows(static_cast<std::size_t>(board.rows));
    for (int row = 1; row <= board.rows; ++row) {
        // Visible row r is cell r + 1, because cell 1 is hidden: a four-row board is read from
        // cells 2 to 5.
        for (int reel = 1; reel <= board.reels; ++reel)
            rows[static_cast<std::size_t>(row - 1)].push_back(result.symbolAt(reel, row + 1));
    }
    return historyGridText(rows);
}
