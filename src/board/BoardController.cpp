/*
 * Runs a board's spins from request to settlement on timers. startSpin checks funds, debits,
 * generates the grid into result_ and starts the reels; the feature then schedules the settlement,
 * and settleSpin pays the win, moves score and level, and sets a timer for the next spin or turns
 * the buttons back on. The flags isFreespin, isAutospin and isSuperSpin are shared by these steps
 * and choose between paid, free and repeated spins. Overlays open after the next spin is set, so
 * that they can pause its timer.
 */
#include "board/BoardController.h"

#include <algorithm>

#include "app/GameContext.h"
#include "core/UtilityBasic.h"
#include "platform/Alerts.h"
#include "platform/Audio.h"
#include "platform/Runtime.h"
#include "services/UtilityPopup.h"
#include "slots/Generation.h"
#include "slots/MiniGame.h"
#include "slots/Payout.h"
#include "ui/UtilitySpin.h"

BoardController::BoardController(GameContext& context, BoardId board, BoardPresentation& presentation)
    : context_(context),
      data_(boardData(board)),
      presentation_(presentation),
      feature_(makeBoardFeature(data_.feature)),
      timers_(context.runtime),
      timing_(data_.timing),
      overlayOptions_(initialOverlayOptions(board)) {
    state_.totalSpinTime = timing_.totalSpinTime();
    state_.firstLineSpinTime = timing_.firstLineSpinTime();
    buttonEnabled_.fill(true);
    level_ = UtilityBasic::calculateLevel(context_.gameSettings.totalScore);
    context_.sharedTimers.clear();
    for (const std::string_view file : data_.sounds)
        context_.audio->loadSound(file);
}

// Callbacks and timers hold this, so both are removed before the members they use go away.
BoardController::~BoardController() {
    removeFrameCallbacks();
    timers_.cancelAll();
}

bool BoardController::soundOn() const {
    return context_.gameSettings.soundOn;
}

std::int64_t BoardController::totalBet() const {
    return model().totalBet(context_.gameSettings.lineMultiplier);
}

// ---------------------------------------------------------------------------------------------------
// Spin request

void BoardController::startSpin() {
    if (hidden_)
        return;  // a board that is gone starts nothing
    const bool respin = timing_.isSuperSpin;
    const bool free = freeSpins_.isFreespin;
    if (!free && !respin && !fundsCheck())
        return;

    if (soundOn()) {
        Audio& audio = *context_.audio;
        // A sound already on the background channel is left alone, so the looped free spin and
        // super spin music goes on from spin to spin instead of being replaced.
        if (!audio.isChannelPlaying(state_.backgroundChannel)) {
            audio.playSound(data_.spinBackgroundSound, state_.backgroundChannel);
        }
        if (data_.stopsEffectsAtSpinStart && audio.isChannelPlaying(state_.soundChannel)) {
            audio.stopChannel(state_.soundChannel);
        }
    }
    disableButtons();
    if (!respin) {
        presentation_.flyStars();
        presentation_.clearWinPresentation();
        feature_->clearDisplay(*this);
    }
    // Boost above 1 costs as many gems as its number: boost 3 takes 3, boost 1 takes none. Free
    // spins and re-spins cost nothing, which is why they also skip the funds check.
    if (!free && !respin) {
        // The funds check has just passed, so the debit cannot fail.
        context_.player.debit(totalBet(), useBoostNumber_ > 1 ? useBoostNumber_ : 0);
    }

    // Respin is tested first: a super spin inside a free spin run generates as a re-spin.
    const SpinKind kind = respin ? SpinKind::Respin : free ? SpinKind::Free : SpinKind::Paid;
    generate(kind);
    if (gridHook_)
        gridHook_(kind, result_);

    presentation_.startReels(result_.endingFrameIndex);
    // The callback reads result_ when it fires, so no other spin may be generated before then; the
    // disabled buttons keep the player from starting one.
    timers_.after(state_.totalSpinTime, [this] { presentation_.stopReels(result_.endingFrameIndex); });
    feature_->scheduleSettlement(*this, kind);
}

// False means the spin is off and the board is ready for another: alert shown, auto spin ended,
// buttons on. A balance equal to the price is enough. Coins are tested first, so a player short of
// both sees only the coin alert and keeps the boost.
bool BoardController::fundsCheck() {
    const GameSettings& record = context_.gameSettings;
    if (totalBet() > record.totalAmount) {
        alert("Insufficient Coins",
              "You don't have sufficient coins to make this spin. Get more coins right now!",
              {"Next Time", "Get More Now"}, [this](int answer) {
                  if (answer == 2)
                      showOverlay(BoardScene::buyCoins, overlayOptions_);
              });
    } else if (useBoostNumber_ > 1 && useBoostNumber_ > record.totalGem) {
        alert("Insufficient Gems",
              "You don't have sufficient gems to make this spin. Get more gems right now!",
              {"Next Time", "Get More Now"}, [this](int answer) {
                  if (answer == 2)
                      showOverlay(BoardScene::buyGems, overlayOptions_);
              });
        // Whatever the answer, the next spin is offered without the boost the player cannot pay.
        useBoostNumber_ = 1;
        refreshBoostSwitches();
    } else {
        return true;
    }
    // stopAutoSpin leaves Spin disabled, so the buttons are enabled after it, not before.
    if (timing_.isAutospin)
        stopAutoSpin();
    enableButtons();
    return false;
}

void BoardController::generate(SpinKind kind) {
    const BoardModel& board = model();
    switch (kind) {
        case SpinKind::Respin:
            generateRespin(board, context_.random, result_);
            break;
        case SpinKind::Free:
            generateFreeSpin(board, context_.random, result_);
            break;
        case SpinKind::Paid:
            // The ladder also counts the spin; the counters are saved with the outcome, before the reels run.
            context_.player.update([&](GameSettings& record) {
                generatePaidSpin(board, record, useBoostNumber_, context_.random, result_);
            });
            break;
    }
}

// ---------------------------------------------------------------------------------------------------
// Settlement

void BoardController::settleSpin() {
    if (hidden_)
        return;
    const int levelBefore = level_;
    // On false nothing is paid here, no next spin is set and the buttons stay as they are; the
    // feature has to carry on from there.
    if (!feature_->beginSettlement(*this))
        return;

    const GameSettings& record = context_.gameSettings;
    // Level, score and isFreespin are copied before the steps below change them, so the spin that
    // awards a run is still evaluated as one outside it.
    const PayoutContext payout{record.lineMultiplier, useBoostNumber_, freeSpins_.isFreespin, levelBefore,
                               record.totalScore};
    checkPayout(model(), payout, result_);
    // When this starts a run, the flag is already set at the booking below, so the awarding spin
    // passes through bookFreeSpin too.
    if (result_.freeSpinsAwarded)
        startFreeSpins();
    for (const WinningCell& cell : result_.winningCells)
        presentation_.highlightCell(cell);

    UtilitySpin::updateScore(context_, result_.totalWin);
    state_.lastWin = result_.totalWin;

    if (result_.scored) {  // not in free spins, nor on the spin that has just awarded them
        context_.player.update([&](GameSettings& s) { s.totalScore += result_.scoreIncrement; });
        level_ = UtilityBasic::calculateLevel(record.totalScore);
        showLevel();
    }

    const auto lines = static_cast<double>(result_.winningLineIndex.size());
    // Winning lines stretch the pause before the next spin within fixed limits: 3 lines ask for 3
    // times eachLineTime, and none still gives kMinLineTime.
    const double lineTime = std::min(kMaxLineTime, std::max(kMinLineTime, lines * timing_.eachLineTime));

    SharedTimers& shared = context_.sharedTimers;
    bool freeSpinsEnded = false;
    if (freeSpins_.isFreespin) {
        freeSpinsEnded = bookFreeSpin(freeSpins_, result_.totalWin);
        if (freeSpinsEnded) {
            endFreeSpins();
        } else {
            shared.freespinTimerId = timers_.after(lineTime, [this] { startSpin(); });
        }
    }
    // Tested anew, not as an else: a run that has just ended falls in here, and an auto spin that
    // was interrupted by it goes on.
    if (!freeSpins_.isFreespin) {
        if (soundOn() && context_.audio->isChannelPlaying(state_.backgroundChannel)) {
            context_.audio->stopChannel(state_.backgroundChannel);
        }
        if (timing_.isAutospin) {
            shared.autospinTimerId = timers_.after(lineTime, [this] { startSpin(); });
        } else {
            enableButtons();
        }
    }

    if (!result_.winningLineIndex.empty()) {
        if (data_.playsWinSizeSound && soundOn() && !freeSpins_.isFreespin)
            playWinSizeSound();
        presentation_.showWinningLines(result_.winningLineIndex, result_.winningLineNumber);
    }

    // Asked only when the player has the next move, as the prompt would otherwise meet a spin
    // started by a timer.
    if (!freeSpins_.isFreespin && !timing_.isAutospin &&
        context_.popup->shouldShowReview(result_.totalWin, model().totalLineBet, level_)) {
        ReviewPrompt* popup = &*context_.popup;
        shared.showReviewPageTimerId = timers_.after(10, [popup] { popup->generateReviewPopup(); });
    }

    // Opened after the timers are set, because it pauses them; a timer set later would start a
    // spin beneath the overlay.
    openOverlay(overlayAfterSpin(result_, freeSpinsEnded));
    feature_->endSettlement(*this);
}

void BoardController::openOverlay(SpinOverlay overlay) {
    nlohmann::json& params = overlayOptions_.params;
    switch (overlay) {
        case SpinOverlay::none:
            return;
        case SpinOverlay::miniGame:
            pauseSharedTimers();
            params["miniGameMinBonus"] = miniGameMinBonus(context_.gameSettings.lineMultiplier);
            showOverlay(BoardScene::miniJungle, overlayOptions_);
            return;
        case SpinOverlay::freeSpin:
            pauseSharedTimers();
            params["freeSpinNumber"] = timing_.freeSpinNumber;
            showOverlay(BoardScene::freeSpin, overlayOptions_);
            return;
        case SpinOverlay::freeSpinTotalWin:
            // A run that won nothing still shows its total, but without the sound. The total is
            // intact here since endFreeSpins resets just the flag and the count.
            if (freeSpins_.freeSpinTotalWin > 0)
                playMegaWinSound();
            pauseSharedTimers();
            params["freeSpinTotalWin"] = freeSpins_.freeSpinTotalWin;
            showOverlay(BoardScene::freeSpinTotalWin, overlayOptions_);
            return;
        case SpinOverlay::levelClear: {
            // Paid only here: a higher-ranked overlay of the same spin forfeits the bonus.
            playMegaWinSound();
            // level_ has been updated by the settlement, so the bonus is the one for the level
            // reached. It is credited now, without waiting for the overlay to close.
            const std::int64_t bonus = levelUpBonusFor(level_);
            params["levelUpBonus"] = bonus;
            UtilitySpin::updateScore(context_, bonus);
            pauseSharedTimers();
            showOverlay(BoardScene::levelClear, overlayOptions_);
            return;
        }
        case SpinOverlay::megaWin:
            playMegaWinSound();
            pauseSharedTimers();
            showOverlay(BoardScene::megaWin, overlayOptions_);
            return;
    }
}

void BoardController::pauseSharedTimers() {
    Runtime& runtime = context_.runtime;
    const SharedTimers& shared = context_.sharedTimers;
    for (const TimerId id : {shared.showReviewPageTimerId, shared.autospinTimerId, shared.freespinTimerId}) {
        // An id other than 0 may belong to a timer that has already fired, so pausing needs one
        // that is still pending and not paused already.
        if (id != 0 && runtime.isPending(id) && !runtime.isPaused(id))
            runtime.pause(id);
    }
}

void BoardController::playEffect(std::string_view file, int channel) {
    Audio& audio = *context_.audio;
    if (audio.isChannelPlaying(channel))
        audio.stopChannel(channel);
    audio.playSound(file, channel);
}

void BoardController::playMegaWinSound() {
    if (soundOn())
        playEffect(BoardSound::megaWin, state_.popupChannel);
}

void BoardController::playWinSizeSound() {
    context_.audio->stopChannel(state_.soundChannel);
    switch (result_.canyonWinSound) {
        case CanyonWinSound::none:
            return;
        case CanyonWinSound::small:
            return context_.audio->playSound(BoardSound::open, state_.soundChannel);
        case CanyonWinSound::big:
            return context_.audio->playSound(BoardSound::winBig, state_.soundChannel);
        case CanyonWinSound::huge:
            return context_.audio->playSound(BoardSound::winHuge, state_.soundChannel);
    }
}

// ---------------------------------------------------------------------------------------------------
// Free spins, auto spin, super spin

void BoardController::startFreeSpins() {
    disableButtons();
    // A new award inside a run leaves the music playing; only entering the run starts it.
    if (!freeSpins_.isFreespin && soundOn()) {
        context_.audio->stopChannel(state_.backgroundChannel);
        context_.audio->playSound(BoardSound::freespin, state_.backgroundChannel, Audio::kLoopForever);
    }
    // Enters free spins (the total starts at 0) when not yet running, and adds the award.
    awardFreeSpins(model(), freeSpins_);
    presentation_.setFreeSpinMarkerVisible(true);
}

void BoardController::endFreeSpins() {
    freeSpins_.isFreespin = false;
    enableButtons();
    presentation_.setFreeSpinMarkerVisible(false);
    context_.audio->stopAll();
    freeSpins_.freespinLeft = 0;
}

void BoardController::SpinEvent(TouchPhase phase) {
    if (hidden_ || timing_.isAutospin)
        return;
    switch (phase) {
        case TouchPhase::Press:
            if (!responds(BoardButton::Spin))
                return;
            // The press only records its time. updateAutoBet watches how long it is held, and
            // whichever comes first, the release or autospinTime, decides between one spin and
            // auto spin.
            state_.isSpinPressed = true;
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
            if (pressed && responds(BoardButton::Spin))
                startSpin();
            return;
        }
    }
}

void BoardController::updateAutoBet() {
    if (!state_.isSpinPressed || timing_.isAutospin || freeSpins_.isFreespin)
        return;
    if (!responds(BoardButton::Spin)) {
        state_.isSpinPressed = false;  // another finger opened the boost panel meanwhile
        return;
    }
    if (context_.runtime.msSinceStart() - state_.pressStartTime <= timing_.autospinTime)
        return;
    // Switched to auto spin before the first spin is asked for: if funds are short, fundsCheck
    // sees the flag and undoes all of this through stopAutoSpin.
    timing_.isAutospin = true;
    state_.isSpinPressed = false;
    presentation_.setAutoSpinMarkerVisible(true);
    spinButtonVisible_ = false;
    presentation_.setSpinButtonVisible(false);
    startSpin();
    // startSpin has just disabled the buttons, so Spin is enabled after it; done earlier, it would
    // be lost.
    setButton(BoardButton::Spin, true);
}

// Spin returns shown but disabled. A spin under way, or one already waiting on its timer, still
// runs, and outside free spins its settlement enables the buttons because isAutospin is now false.
void BoardController::stopAutoSpin() {
    timing_.isAutospin = false;
    presentation_.setAutoSpinMarkerVisible(false);
    setButton(BoardButton::Spin, false);
    spinButtonVisible_ = true;
    presentation_.setSpinButtonVisible(true);
}

void BoardController::onAutoSpinMarker() {
    if (hidden_ || !timing_.isAutospin)
        return;
    stopAutoSpin();
}

void BoardController::startSuperSpin() {
    if (hidden_)
        return;
    presentation_.setTintVisible(true);
    // The count starts one below the number: a SuperSpinNumber of 5 leaves 4.
    timing_.SuperSpinLeft = timing_.SuperSpinNumber - 1;
    if (soundOn()) {
        context_.audio->stopChannel(state_.backgroundChannel);
        context_.audio->playSound(BoardSound::freespin, state_.backgroundChannel, Audio::kLoopForever);
    }
    presentation_.playSuperSpinEffect();
}
