/*
 * Runs a spin and its follow-ups as a loop of generating a grid, stopping it and settling it,
 * until a settlement schedules neither a re-spin nor a free spin. Grids, transforms and mini-game
 * picks share one random source, so changing their order changes later results.
 */
#include "slots/SpinChain.h"

#include "core/GameSettings.h"
#include "slots/MiniJungleRound.h"

SpinChain::SpinChain(SpinCycle& cycle, GameSettings& record, Random& random, int useBoostNumber,
                     bool isAutospin, SpinChainObserver& observer)
    : cycle_(cycle),
      record_(record),
      random_(random),
      useBoostNumber_(useBoostNumber),
      isAutospin_(isAutospin),
      observer_(observer) {}

void SpinChain::play() {
    generate();
    playFromGenerated();
}

void SpinChain::playFromGenerated() {
    // The condition itself stops and settles, so a generated grid must already be waiting on
    // entry.
    while (continuesChain(stopAndSettle()))
        generate();
}

// Leaves the score of the settlement passed in to the caller; only later settlements are written
// to the record here.
void SpinChain::playAfter(const Settlement& settlement) {
    if (settlement.overlay == SpinOverlay::miniGame)
        playMiniGame();
    if (continuesChain(settlement)) {
        generate();
        playFromGenerated();
    }
}

void SpinChain::generate() {
    const SpinRequest request = cycle_.requestSpin(record_, useBoostNumber_);
    observer_.spinRequested(request);
    if (request.kind == SpinKind::Paid) {
        const LadderStep step = cycle_.generatePaid(record_, useBoostNumber_, random_);
        // The step is a local, so the pointer holds only during this call.
        observer_.spinGenerated(cycle_, request.kind, &step);
    } else {
        cycle_.generateUnpaid(random_);
        observer_.spinGenerated(cycle_, request.kind, nullptr);
    }
}

Settlement SpinChain::stopAndSettle() {
    const StopPlan plan = cycle_.planStop();
    // Sets the countdown settle uses: with 2, the triggering spin leaves 1, the first re-spin 0,
    // and the second is evaluated.
    if (plan.startsSuperSpin)
        cycle_.startSuperSpin();
    if (plan.feature != StopFeature::none)
        cycle_.applyTransform(random_);
    observer_.stopPlayed(cycle_, plan);

    const Settlement settlement = cycle_.settle(record_, useBoostNumber_, isAutospin_);
    observer_.spinSettled(cycle_, settlement);
    if (!settlement.evaluated)
        return settlement;  // the next held re-spin
    if (settlement.scored)
        record_.totalScore = settlement.totalScore;
    // The mini game's picks each draw a prize before the next spin is generated.
    if (settlement.overlay == SpinOverlay::miniGame)
        playMiniGame();
    observer_.settlementDone(cycle_, settlement);
    return settlement;
}

void SpinChain::playMiniGame() {
    MiniJungleRound round(MiniJungleRules::forBoard(cycle_.board(), record_.lineMultiplier));
    round.open();
    for (int tile = 1; !round.isOver(); ++tile)
        observer_.miniGamePicked(round.pick(tile, random_).coins);
}
