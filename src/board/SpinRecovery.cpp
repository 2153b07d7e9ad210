#include "board/SpinRecovery.h"

#include "app/PlayerRecord.h"
#include "core/GameSettings.h"
#include "core/Random.h"
#include "slots/MiniGame.h"

namespace {

// A chain played on copies, from wherever the cycle stands.
struct Chain {
    SpinCycle cycle;
    GameSettings record;
    Random random;
    int useBoostNumber;
    ChainForecast forecast;

    // The mini-game prizes that follow an evaluated settlement; true when a free spin follows.
    bool after(const Settlement& settlement) {
        if (settlement.overlay == SpinOverlay::miniGame) {
            // The mini game's picks draw one prize each, before the next spin is generated.
            for (int pick = 0; pick < kMiniGameClick; ++pick)
                forecast.coins +=
                    miniGamePrize(random, kMiniGameMaxMultiplier, miniGameMinBonus(record.lineMultiplier));
        }
        return settlement.next == NextSpin::freeSpin;
    }

    // From a spin just generated to the end of the chain, in the board's order of draws.
    void playOn() {
        for (;;) {
            const StopPlan plan = cycle.planStop();
            if (plan.startsSuperSpin)
                cycle.startSuperSpin();
            if (plan.feature != StopFeature::none)
                cycle.applyTransform(random);
            const Settlement settlement = cycle.settle(record, useBoostNumber, /*isAutospin=*/false);
            if (!settlement.evaluated) {
                cycle.generateUnpaid(random);  // the next held re-spin
                continue;
            }
            if (settlement.scored) {
                record.totalScore = settlement.totalScore;
                forecast.totalScore = settlement.totalScore;
            }
            forecast.coins += settlement.credit + settlement.levelUpBonus;
            if (!after(settlement))
                return;
            cycle.generateUnpaid(random);
        }
    }
};

}  // namespace

ChainForecast forecastChain(const SpinCycle& cycle, const GameSettings& record, int useBoostNumber,
                            const Random& random) {
    Chain chain{cycle, record, random, useBoostNumber, {}};
    chain.playOn();
    return chain.forecast;
}

ChainForecast forecastAfter(const SpinCycle& cycle, const Settlement& settlement, const GameSettings& record,
                            int useBoostNumber, const Random& random) {
    Chain chain{cycle, record, random, useBoostNumber, {}};
    if (chain.after(settlement)) {
        chain.cycle.generateUnpaid(chain.random);
        chain.playOn();
    }
    return chain.forecast;
}

void oweSpinChain(GameSettings& record, std::string_view board, const SpinCycle& cycle, int useBoostNumber,
                  const Random& random) {
    const ChainForecast forecast = forecastChain(cycle, record, useBoostNumber, random);
    UnsettledSpin& spin = record.unsettledSpin ? *record.unsettledSpin : record.unsettledSpin.emplace();
    spin.board = std::string(board);
    // Anything an earlier chain still owed was paid before this debit (BoardController::startSpin);
    // should any be left, it stays owed beside this chain.
    spin.coins = PlayerRecord::saturatingAdd(spin.coins, forecast.coins);
    spin.totalScore = forecast.totalScore;
    if (spin.isSettled())
        record.unsettledSpin.reset();
}

void bookSettlement(GameSettings& record, const SpinCycle& cycle, const Settlement& settlement,
                    int useBoostNumber, const Random& random) {
    if (!record.unsettledSpin)
        return;
    UnsettledSpin& spin = *record.unsettledSpin;
    spin.countingUp = PlayerRecord::saturatingAdd(
        spin.countingUp, PlayerRecord::saturatingAdd(settlement.credit, settlement.levelUpBonus));
    spin.coins = forecastAfter(cycle, settlement, record, useBoostNumber, random).coins;
    spin.totalScore.reset();  // the paid spin's score is saved with this settlement; free spins score nothing
    if (spin.isSettled())
        record.unsettledSpin.reset();
}
