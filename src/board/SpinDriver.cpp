#include "board/SpinDriver.h"

#include <algorithm>

#include "app/GameContext.h"
#include "app/GameServices.h"
#include "board/FeatureViewTable.h"
#include "core/PlayReminder.h"
#include "core/UtilityBasic.h"
#include "platform/Alerts.h"
#include "platform/Audio.h"
#include "platform/Runtime.h"
#include "slots/MiniJungleRound.h"
#include "slots/SpinRecovery.h"
#include "ui/UtilitySpin.h"

namespace {

// Coins a spin won count up at the pace the spin played.
UtilitySpin::CountUpPace countUpPace(const SpinPace& pace) {
    return pace.quick() ? UtilitySpin::CountUpPace::quick : UtilitySpin::CountUpPace::design;
}

}  // namespace

SpinDriver::SpinDriver(GameContext& context, const BoardData& data, BoardPresentation& presentation,
                       BoardControls& controls)
    : context_(context),
      data_(data),
      presentation_(presentation),
      controls_(controls),
      feature_(featureViewOf(data_).makeFeature(presentation.featureView())),
      timers_(context.runtime),
      waiting_(context.runtime),
      timing_(data_.timing),
      pace_(data_.timing, context.gameSettings.quickSpin),
      cycle_(data_.model(), context.gameSettings.totalScore),
      steps_(cycle_) {
    state_.totalSpinTime = timing_.totalSpinTime();
    state_.firstLineSpinTime = timing_.firstLineSpinTime();
}

SpinDriver::~SpinDriver() {
    stop();
}

void SpinDriver::stop() {
    // Every timer this board set dies with it: a pending free spin, auto spin, re-spin, settlement or
    // feature step would otherwise act on a removed screen. Count-ups are not the board's: they run on.
    timers_.cancelAll();
    waiting_.cancelAll();
    waitingIds_ = WaitingTimers{};
    stopTapWindow_ = false;
    heldSpin_ = nullptr;
}

void SpinDriver::recomputeLevel() {
    cycle_.recomputeLevel(context_.gameSettings.totalScore);
    showLevel();
}

void SpinDriver::showLevel() {
    presentation_.setLevel(level(), UtilityBasic::setFillRatio(context_.gameSettings.totalScore, level()));
}

void SpinDriver::updateTotalAmount() {
    const GameSettings& record = context_.gameSettings;
    presentation_.setHud(
        {UtilityBasic::comma(record.totalAmount), UtilityBasic::comma(record.totalGem),
         UtilityBasic::comma(totalBet()), UtilityBasic::comma(state_.lastWin),
         UtilityBasic::comma(static_cast<std::int64_t>(cycle_.state().freeSpins.freespinLeft) + 1)});
}

bool SpinDriver::soundOn() const {
    return context_.gameSettings.soundOn;
}

std::int64_t SpinDriver::totalBet() const {
    return model().totalBet(context_.gameSettings.lineMultiplier);
}

// ---------------------------------------------------------------------------------------------------
// Spin request

void SpinDriver::startSpin() {
    if (controls_.isHidden())
        return;  // a board that is gone starts nothing
    // A spin never runs under the panel: its switches would change the boost of a spin under way.
    controls_.closeBoostPanel();
    const SpinRequest request = steps_.request(context_.gameSettings, controls_.useBoostNumber());
    if (request.refused != FundsShort::none) {
        refuseSpin(request.refused);
        return;
    }

    if (soundOn()) {
        Audio& audio = *context_.audio;
        if (!audio.isChannelPlaying(state_.backgroundChannel)) {
            audio.playSound(data_.spinBackgroundSound, state_.backgroundChannel);
        }
        if (data_.stopsEffectsAtSpinStart && audio.isChannelPlaying(state_.soundChannel)) {
            audio.stopChannel(state_.soundChannel);
        }
    }
    controls_.disableButtons();
    if (request.kind != SpinKind::Respin) {
        presentation_.flyStars();
        presentation_.clearWinPresentation();
        feature_->clearDisplay(*this);
    }
    if (request.kind == SpinKind::Paid) {
        if (timing_.isAutospin) {
            autoRun_.paidSpinTaken(totalBet());
            showAutoSpinsLeft();
        }
        // What an earlier chain still owes (a mini game left by another way than its own end, before
        // its picks were made) is paid now, as leaving the board would: the new chain's forecast
        // must not take its place.
        context_.player.payUnsettledCoins();
        steps_.begin();
        // The funds check has just passed, so the debit cannot fail. One save holds the stake, the
        // ladder's counters and all the chain will pay (SpinRecovery): a kill can never part them.
        context_.player.debit(request.coins, request.gems, [&](GameSettings& record) {
            steps_.advancePaid(record, controls_.useBoostNumber(), context_.random);
            if (gridHook_)
                gridHook_(request.kind, cycle_.mutableResult());
            oweAndRecordSpinChain(record, model().sceneName, cycle_, controls_.useBoostNumber(),
                                  context_.random, context_.runtime.wallSeconds());
        });
    } else {
        steps_.advanceUnpaid(context_.random);
        if (gridHook_)
            gridHook_(request.kind, cycle_.mutableResult());
    }
    // The stop's parts play on the feature's timers, the settle step after them.
    const StopPlan plan = steps_.advanceStop();
    if (plan.startsSuperSpin || plan.feature != StopFeature::none)
        autoRun_.featureShown();

    pace_.start(context_.gameSettings.quickSpin, context_.runtime.msSinceStart(), state_);
    presentation_.setSpinPace(pace_.reelTiming(), state_.waitShare);
    presentation_.startReels(cycle_.result().endingFrameIndex);
    timers_.after(state_.totalSpinTime, [this] {
        pace_.landed();
        presentation_.stopReels(cycle_.result().endingFrameIndex);
        // A timer rather than a time stamp: a board waiting for the window to close is not yet idle.
        stopTapWindow_ = true;
        timers_.after(kStopTapGraceMs, [this] { stopTapWindow_ = false; });
    });
    feature_->scheduleSettlement(*this, plan);
}

void SpinDriver::refuseSpin(FundsShort shortOf) {
    if (shortOf == FundsShort::coins) {
        controls_.alert("Insufficient Coins",
                        "You don't have sufficient coins to make this spin. Get more coins right now!",
                        {"Next Time", "Get More Now"}, [this](int answer) {
                            if (answer == 2)
                                controls_.showOverlay(BoardScene::buyCoins, controls_.overlayOptions());
                        });
    } else {
        controls_.alert("Insufficient Gems",
                        "You don't have sufficient gems to make this spin. Get more gems right now!",
                        {"Next Time", "Get More Now"}, [this](int answer) {
                            if (answer == 2)
                                controls_.showOverlay(BoardScene::buyGems, controls_.overlayOptions());
                        });
        // Whatever the answer, the next spin is offered without the boost the player cannot pay.
        controls_.setUseBoostNumber(1);
    }
    if (timing_.isAutospin)
        stopAutoSpin(AutoSpinStop::funds);
    controls_.enableButtons();
}

// ---------------------------------------------------------------------------------------------------
// Settlement

void SpinDriver::settleSpin() {
    if (controls_.isHidden())
        return;
    const Settlement settlement =
        steps_.advanceSettle(context_.gameSettings, controls_.useBoostNumber(), timing_.isAutospin);
    if (settlementHook_)
        settlementHook_(settlement);
    feature_->beginSettlement(*this, settlement);
    if (steps_.holdsRespin())
        return;  // a held re-spin comes next; the feature has scheduled it

    const SpinResult& result = cycle_.result();
    if (settlement.evaluated)
        autoRun_.spinWon(settlement.credit);
    if (result.freeSpinsAwarded || result.bonusGameTriggered)
        autoRun_.featureShown();
    if (result.freeSpinsAwarded)
        startFreeSpins(settlement.freeSpinsEntered);
    for (const WinningCell& cell : result.winningCells)
        presentation_.highlightCell(cell);

    // One save: the score, and the payments that begin now moved on in the unsettled spin.
    if (settlement.scored || context_.gameSettings.unsettledSpin) {
        context_.player.update([&](GameSettings& record) {
            if (settlement.scored)
                record.totalScore = settlement.totalScore;
            bookSettlement(record, cycle_, settlement, controls_.useBoostNumber(), context_.random);
        });
    }
    UtilitySpin::countUpWon(context_, settlement.credit, countUpPace(pace_));
    state_.lastWin = settlement.credit;
    if (settlement.scored)
        showLevel();

    scheduleNext(settlement, pace_.lineTime(result.winningLineIndex.size()));

    if (!result.winningLineIndex.empty()) {
        feature_->soundWin(*this, settlement);
        presentation_.showWinningLines(result.winningLineIndex, result.winningLineNumber);
    }

    if (settlement.askReview &&
        context_.popup->shouldShowReview(settlement.credit, model().totalLineBet, level())) {
        ReviewPrompt* popup = &*context_.popup;
        waitingIds_.showReviewPageTimerId =
            waiting_.after(10, [this, popup] { popup->generateReviewPopup(&waiting_); });
    }

    openOverlay(settlement);
    feature_->endSettlement(*this);
}

void SpinDriver::scheduleNext(const Settlement& settlement, double lineTime) {
    // A mini game waits in its overlay, which draws the picks; the free spin after it waits paused.
    if (steps_.continues()) {
        waitingIds_.freespinTimerId =
            waiting_.after(lineTime, [this] { startWhenSeen([this] { startSpin(); }); });
        return;
    }
    if (settlement.freeSpinsEnded)
        endFreeSpins();
    if (soundOn() && context_.audio->isChannelPlaying(state_.backgroundChannel)) {
        context_.audio->stopChannel(state_.backgroundChannel);
    }
    if (settlement.next == NextSpin::autoSpin && autoSpinLimitReached()) {
        controls_.enableButtons();
    } else if (settlement.next == NextSpin::autoSpin) {
        waitingIds_.autospinTimerId =
            waiting_.after(lineTime, [this] { startWhenSeen([this] { startNextAutoSpin(); }); });
    } else {
        controls_.enableButtons();
    }
}

bool SpinDriver::autoSpinLimitReached() {
    // Read as the chain ends, with what it still counts up: a limit stops before the next bet.
    const AutoSpinStop why =
        autoRun_.chainEnded(context_.gameSettings.autoSpinLimits, reminderBalance(context_.gameSettings));
    if (why == AutoSpinStop::none)
        return false;
    stopAutoSpin(why);
    return true;
}

void SpinDriver::showAutoSpinsLeft() {
    presentation_.setAutoSpinsLeft(timing_.isAutospin ? autoRun_.spinsLeft() : std::nullopt);
}

void SpinDriver::startNextAutoSpin() {
    if (autoSpinGate_ && autoSpinGate_([this] { startSpin(); }))
        return;
    startSpin();
}

bool SpinDriver::covered() const {
    return coveredByOverlay_ || (coverCheck_ && coverCheck_());
}

void SpinDriver::startWhenSeen(std::function<void()> spin) {
    if (covered()) {
        heldSpin_ = std::move(spin);
        return;
    }
    spin();
}

void SpinDriver::startHeldSpin() {
    if (!heldSpin_ || controls_.isHidden() || covered())
        return;
    const std::function<void()> spin = std::move(heldSpin_);
    heldSpin_ = nullptr;
    spin();
}

void SpinDriver::openOverlay(const Settlement& settlement) {
    OverlayParams& params = overlayParams_;
    const FreeSpinState& freeSpins = cycle_.state().freeSpins;
    std::string_view scene;
    switch (settlement.overlay) {
        case SpinOverlay::none:
            return;
        case SpinOverlay::miniGame:
            waiting_.pauseAll();
            // The scene plays the rules the spin chain plays headless and the recovery forecast counted.
            {
                const MiniJungleRules rules =
                    MiniJungleRules::forBoard(model(), context_.gameSettings.lineMultiplier);
                params.miniGameMaxMultiplier = rules.maxMultiplier;
                params.miniGameMinBonus = rules.minBonus;
                params.miniGameClick = rules.clicks;
            }
            scene = BoardScene::miniJungle;
            break;
        case SpinOverlay::freeSpin:
            waiting_.pauseAll();
            params.freeSpinNumber = model().freeSpinNumber;
            scene = BoardScene::freeSpin;
            break;
        case SpinOverlay::freeSpinTotalWin:
            if (freeSpins.freeSpinTotalWin > 0)
                playMegaWinSound();
            waiting_.pauseAll();
            params.freeSpinTotalWin = freeSpins.freeSpinTotalWin;
            scene = BoardScene::freeSpinTotalWin;
            break;
        case SpinOverlay::levelClear:
            playMegaWinSound();
            params.levelUpBonus = settlement.levelUpBonus;
            UtilitySpin::countUpWon(context_, settlement.levelUpBonus, countUpPace(pace_));
            waiting_.pauseAll();
            scene = BoardScene::levelClear;
            break;
        case SpinOverlay::megaWin:
            playMegaWinSound();
            waiting_.pauseAll();
            scene = BoardScene::megaWin;
            break;
    }
    // The overlay reads the same record back with OverlayParams::fromJson.
    controls_.mutableOverlayOptions().params = params.toJson(model().bonusIndex != 0);
    controls_.showOverlay(scene, controls_.overlayOptions());
}

void SpinDriver::onCovered() {
    coveredByOverlay_ = true;
    waiting_.pauseAll();
}

void SpinDriver::onUncovered() {
    coveredByOverlay_ = false;
    finishMiniGame();
    waiting_.resumeAll();
}

void SpinDriver::onUncovered(double sinceMs) {
    coveredByOverlay_ = false;
    finishMiniGame();
    waiting_.resumeAll(sinceMs);
}

void SpinDriver::finishMiniGame() {
    // The overlay that covered the board was the mini game's: its picks are made.
    if (steps_.nextStep() == ChainStep::miniGame)
        steps_.advanceMiniGame();
}

void SpinDriver::playEffect(std::string_view file, int channel) {
    Audio& audio = *context_.audio;
    if (audio.isChannelPlaying(channel))
        audio.stopChannel(channel);
    audio.playSound(file, channel);
}

void SpinDriver::playMegaWinSound() {
    if (soundOn())
        playEffect(BoardSound::megaWin, state_.popupChannel);
}

void SpinDriver::playWinSound(std::string_view file) {
    if (!soundOn())
        return;
    context_.audio->stopChannel(state_.soundChannel);
    if (!file.empty())
        context_.audio->playSound(file, state_.soundChannel);
}

// ---------------------------------------------------------------------------------------------------
// Free spins, auto spin, super spin

void SpinDriver::startFreeSpins(bool entered) {
    controls_.disableButtons();
    if (entered && soundOn()) {
        context_.audio->stopChannel(state_.backgroundChannel);
        context_.audio->playSound(BoardSound::freespin, state_.backgroundChannel, Audio::kLoopForever);
    }
    presentation_.setFreeSpinMarkerVisible(true);
}

void SpinDriver::endFreeSpins() {
    controls_.enableButtons();
    presentation_.setFreeSpinMarkerVisible(false);
    context_.audio->stopAll();
}

void SpinDriver::SpinEvent(TouchPhase phase) {
    if (controls_.isHidden() || timing_.isAutospin)
        return;
    switch (phase) {
        case TouchPhase::Press:
            if (!controls_.responds(BoardButton::Spin))
                return;
            state_.isSpinPressed = true;
            pressIsStop_ = stopTapWindow_;
            state_.pressStartTime = context_.runtime.msSinceStart();
            return;
        case TouchPhase::Move:
            return;
        case TouchPhase::Cancel:
            state_.isSpinPressed = false;
            return;
        case TouchPhase::Release: {
            // Only the release of a press still pending spins: a long press has already become auto spin.
            const bool pressed = state_.isSpinPressed;
            state_.isSpinPressed = false;
            // A tap begun just after the reels landed meant to stop them; a long hold is still auto spin.
            if (pressed && !pressIsStop_ && controls_.responds(BoardButton::Spin))
                startSpin();
            return;
        }
    }
}

void SpinDriver::updateAutoBet() {
    if (!state_.isSpinPressed || timing_.isAutospin || cycle_.state().freeSpins.isFreespin)
        return;
    if (!presentation_.isSpinHeld()) {
        state_.isSpinPressed = false;  // let go while Spin could not hear it (under the boost panel)
        return;
    }
    if (!controls_.responds(BoardButton::Spin)) {
        // Another finger has the boost panel open: the hold counts again from when Spin responds.
        state_.pressStartTime = context_.runtime.msSinceStart();
        return;
    }
    if (context_.runtime.msSinceStart() - state_.pressStartTime <= timing_.autospinTime)
        return;
    state_.isSpinPressed = false;
    if (autoSpinAsk_ && autoSpinAsk_())
        return;
    startAutoSpin();
}

void SpinDriver::startAutoSpin() {
    if (controls_.isHidden() || timing_.isAutospin)
        return;
    timing_.isAutospin = true;
    state_.isSpinPressed = false;
    autoRun_.start(context_.gameSettings.autoSpinLimits, reminderBalance(context_.gameSettings));
    presentation_.setAutoSpinMarkerVisible(true);
    controls_.setSpinButtonVisible(false);
    showAutoSpinsLeft();
    startSpin();
    controls_.setButton(BoardButton::Spin, true);
}

void SpinDriver::stopAutoSpin(AutoSpinStop why) {
    timing_.isAutospin = false;
    autoRun_.end(why);
    presentation_.setAutoSpinMarkerVisible(false);
    presentation_.setAutoSpinsLeft(std::nullopt);
    controls_.setButton(BoardButton::Spin, false);
    controls_.setSpinButtonVisible(true);
}

void SpinDriver::slamStop() {
    double left = 0;
    if (controls_.isHidden() || !pace_.slam(context_.runtime.msSinceStart(), left))
        return;
    // The reels' stop and the feature's steps all wait on this group: the stop falls due now.
    timers_.bringForward(left);
}

void SpinDriver::onAutoSpinMarker() {
    if (controls_.isHidden() || !timing_.isAutospin || controls_.boostPanelVisible())
        return;
    stopAutoSpin();
}

bool SpinDriver::startSuperSpin() {
    if (controls_.isHidden())
        return false;
    cycle_.startSuperSpin();
    if (soundOn()) {
        context_.audio->stopChannel(state_.backgroundChannel);
        context_.audio->playSound(BoardSound::freespin, state_.backgroundChannel, Audio::kLoopForever);
    }
    return true;
}

void SpinDriver::applyTransform() {
    cycle_.applyTransform(context_.random);
}
