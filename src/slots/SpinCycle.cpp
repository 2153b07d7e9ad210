#include "slots/SpinCycle.h"

#include "core/GameSettings.h"
#include "core/UtilityBasic.h"
#include "slots/Generation.h"
#include "slots/Payout.h"

SpinCycle::SpinCycle(const BoardModel& board, double totalScore, WinningLists lists)
    : board_(board), lists_(lists) {
    recomputeLevel(totalScore);
}

void SpinCycle::recomputeLevel(double totalScore) {
    state_.level = UtilityBasic::calculateLevel(totalScore);
}

SpinKind SpinCycle::nextKind() const {
    if (state_.isSuperSpin)
        return SpinKind::Respin;  // a re-spin inside free spins is still a re-spin
    return state_.freeSpins.isFreespin ? SpinKind::Free : SpinKind::Paid;
}

SpinRequest SpinCycle::requestSpin(const GameSettings& settings, int useBoostNumber) const {
    SpinRequest request;
    request.kind = nextKind();
    if (request.kind != SpinKind::Paid)
        return request;
    request.coins = board_.totalBet(settings.lineMultiplier);
    request.gems = useBoostNumber > 1 ? useBoostNumber : 0;
    if (request.coins > settings.totalAmount) {
        request.refused = FundsShort::coins;
    } else if (request.gems > settings.totalGem) {
        request.refused = FundsShort::gems;
    }
    return request;
}

LadderStep SpinCycle::generatePaid(GameSettings& record, int useBoostNumber, Random& random) {
    lastKind_ = SpinKind::Paid;
    return generatePaidSpin(board_, record, useBoostNumber, random, result_);
}

void SpinCycle::generateUnpaid(Random& random) {
    if (state_.isSuperSpin) {
        lastKind_ = SpinKind::Respin;
        generateRespin(board_, random, result_);
    } else {
        lastKind_ = SpinKind::Free;
        generateFreeSpin(board_, random, result_);
    }
}

StopPlan SpinCycle::planStop() {
    markPendingTransforms(board_, result_);
    StopPlan plan;
    if (result_.sweepPending) {
        plan.feature = StopFeature::sweep;
    } else if (result_.expandingWildPending) {
        plan.feature = StopFeature::expandingWild;
    }
    // A re-spin keeps the fire column it was dealt; only a fresh spin can start a super spin.
    if (lastKind_ != SpinKind::Respin)
        state_.isFirstSuperSpin = board_.fireIndex != 0 && isFireColumn(board_, result_.endingFrameIndex);
    plan.startsSuperSpin = lastKind_ != SpinKind::Respin && state_.isFirstSuperSpin;
    return plan;
}

void SpinCycle::startSuperSpin() {
    state_.SuperSpinLeft = superSpinRespins(board_);
    result_.clearEvaluation();
}

void SpinCycle::applyTransform(Random& random) {
    applyPendingTransform(board_, random, result_);
}

Settlement SpinCycle::settle(const GameSettings& settings, int useBoostNumber, bool isAutospin) {
    Settlement settlement;
    const int levelBefore = state_.level;

    // Deer: the spin that showed the fire column and its first re-spin are not evaluated.
    if (!state_.isSuperSpin && state_.isFirstSuperSpin) {
        state_.isSuperSpin = true;
        state_.isFirstSuperSpin = false;
    }
    if (state_.isSuperSpin) {
        if (state_.SuperSpinLeft > 0) {
            state_.SuperSpinLeft -= 1;
            settlement.next = NextSpin::respin;
            return settlement;
        }
        state_.isSuperSpin = false;
        settlement.superSpinEnded = true;
    }

    settlement.evaluated = true;
    FreeSpinState& freeSpins = state_.freeSpins;
    const bool wasFreespin = freeSpins.isFreespin;
    evaluateSpin(board_, settings, useBoostNumber, levelBefore, freeSpins, result_, lists_);
    settlement.freeSpinsEntered = result_.freeSpinsAwarded && !wasFreespin;
    settlement.credit = result_.totalWin;

    settlement.scored = result_.scored;  // not in free spins, nor on the spin that awarded them
    settlement.totalScore = result_.totalScoreAfter;
    if (result_.scored)
        state_.level = result_.levelAfter;

    settlement.freeSpinsEnded = bookFreeSpin(freeSpins, result_.totalWin);
    if (freeSpins.isFreespin) {
        settlement.next = NextSpin::freeSpin;
    } else {
        settlement.next = isAutospin ? NextSpin::autoSpin : NextSpin::none;
    }

    // The run's last free spin still belongs to the run: no win-size sound and no review prompt.
    const bool inFreeSpins = freeSpins.isFreespin || settlement.freeSpinsEnded;
    settlement.soundsWinSize = !inFreeSpins && result_.winningLineCount > 0;
    settlement.askReview = !inFreeSpins && !isAutospin;

    settlement.overlay = overlayAfterSpin(result_, settlement.freeSpinsEnded);
    // Paid only with its own overlay: a higher-ranked overlay of the same spin forfeits the bonus.
    if (settlement.overlay == SpinOverlay::levelClear)
        settlement.levelUpBonus = result_.levelUpBonus;
    return settlement;
}
