#include "slots/SpinRecovery.h"

#include <utility>

#include "core/GameSettings.h"
#include "core/Random.h"
#include "core/UtilityBasic.h"
#include "slots/ChainHistory.h"
#include "slots/SpinChain.h"

namespace {

// Sums what a chain pays: every credit, level-up bonus and mini-game prize, and the paid spin's score.
class ForecastSum final : public SpinChainObserver {
  public:
    void spinSettled(const SpinCycle&, const Settlement& settlement) {
        if (!settlement.evaluated)
            return;
        if (settlement.scored)
            forecast.totalScore = settlement.totalScore;
        forecast.coins += settlement.credit + settlement.levelUpBonus;
    }
    void miniGamePicked(std::int64_t coins) { forecast.coins += coins; }

    ChainForecast forecast;
};

// The forecast's sum and a history entry, from one run.
class SumAndHistory final : public SpinChainObserver {
  public:
    SumAndHistory() : history(entry) {}
    SumAndHistory(const SumAndHistory&) = delete;

    void spinGenerated(const SpinCycle& cycle, SpinKind kind, const LadderStep* step) {
        history.spinGenerated(cycle, kind, step);
    }
    void stopPlayed(const SpinCycle& cycle, const StopPlan& plan) { history.stopPlayed(cycle, plan); }
    void spinSettled(const SpinCycle& cycle, const Settlement& settlement) {
        sum.spinSettled(cycle, settlement);
        history.spinSettled(cycle, settlement);
    }
    void miniGamePicked(std::int64_t coins) {
        sum.miniGamePicked(coins);
        history.miniGamePicked(coins);
    }

    ForecastSum sum;
    HistoryEntry entry;
    ChainHistory history;
};

// A chain played on copies of the cycle, the record and the random source, so the real ones are left
// as they were.
struct ChainCopies {
    SpinCycle cycle;
    GameSettings record;
    Random random;
    ForecastSum sum;

    SpinChain<ForecastSum> chain(int useBoostNumber) {
        return SpinChain(cycle, record, random, useBoostNumber, /*isAutospin=*/false, sum);
    }
};

}  // namespace

ChainForecast forecastChain(const SpinCycle& cycle, const GameSettings& record, int useBoostNumber,
                            const Random& random) {
    ChainCopies copies{cycle, record, random, {}};
    copies.chain(useBoostNumber).playFromGenerated();
    return copies.sum.forecast;
}

ChainForecast forecastAfter(const SpinCycle& cycle, const Settlement& settlement, const GameSettings& record,
                            int useBoostNumber, const Random& random) {
    ChainCopies copies{cycle, record, random, {}};
    copies.chain(useBoostNumber).playAfter(settlement);
    return copies.sum.forecast;
}

namespace {

void oweForecast(GameSettings& record, std::string_view board, const ChainForecast& forecast) {
    UnsettledSpin& spin = record.unsettledSpin ? *record.unsettledSpin : record.unsettledSpin.emplace();
    spin.board = std::string(board);
    // Anything an earlier chain still owed was paid before this debit (the board's SpinDriver::startSpin);
    // should any be left, it stays owed beside this chain.
    spin.coins = UtilityBasic::saturatingAdd(spin.coins, forecast.coins);
    spin.totalScore = forecast.totalScore;
    if (spin.isSettled())
        record.unsettledSpin.reset();
}

}  // namespace

void oweSpinChain(GameSettings& record, std::string_view board, const SpinCycle& cycle, int useBoostNumber,
                  const Random& random) {
    oweForecast(record, board, forecastChain(cycle, record, useBoostNumber, random));
}

void oweAndRecordSpinChain(GameSettings& record, std::string_view board, const SpinCycle& cycle,
                           int useBoostNumber, const Random& random, std::int64_t now) {
    SpinCycle cycleCopy = cycle;
    GameSettings recordCopy = record;
    Random randomCopy = random;
    SumAndHistory observer;
    SpinChain(cycleCopy, recordCopy, randomCopy, useBoostNumber, /*isAutospin=*/false, observer)
        .playFromGenerated();
    oweForecast(record, board, observer.sum.forecast);
    observer.entry.time = now;
    observer.entry.board = std::string(board);
    observer.entry.totalBet = cycle.board().totalBet(record.lineMultiplier);
    observer.entry.boost = useBoostNumber;
    record.spinHistory.add(std::move(observer.entry));
}

void bookSettlement(GameSettings& record, const SpinCycle& cycle, const Settlement& settlement,
                    int useBoostNumber, const Random& random) {
    if (!record.unsettledSpin)
        return;
    UnsettledSpin& spin = *record.unsettledSpin;
    spin.countingUp = UtilityBasic::saturatingAdd(
        spin.countingUp, UtilityBasic::saturatingAdd(settlement.credit, settlement.levelUpBonus));
    spin.coins = forecastAfter(cycle, settlement, record, useBoostNumber, random).coins;
    spin.totalScore.reset();  // the paid spin's score is saved with this settlement; free spins score nothing
    if (spin.isSettled())
        record.unsettledSpin.reset();
}
