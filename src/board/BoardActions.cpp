// The board's lifecycle hooks, its buttons and HUD, and the actions a player takes between spins.
#include "app/GameContext.h"
#include "app/GameServices.h"
#include "board/BoardController.h"
#include "core/UtilityBasic.h"
#include "platform/Alerts.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Runtime.h"
#include "ui/UtilitySpin.h"

namespace {
constexpr std::int64_t kSpeedUpGems = 2;
}  // namespace

// ---------------------------------------------------------------------------------------------------
// Lifecycle

void BoardController::onCreate() {
    cycle_.recomputeLevel(context_.gameSettings.totalScore);
    showLevel();
    refreshBoostSwitches();
    if (countdownCallback_ == 0) {
        countdownCallback_ = context_.runtime.addFrameCallback([this](double) { updateCountdown(); });
    }
}

void BoardController::onShow() {
    if (hudCallback_ == 0) {
        hudCallback_ = context_.runtime.addFrameCallback([this](double) { updateTotalAmount(); });
    }
    if (autoBetCallback_ == 0) {
        autoBetCallback_ = context_.runtime.addFrameCallback([this](double) { updateAutoBet(); });
    }
    if (soundOn())
        context_.audio->playSound(data_.openingSound, state_.soundChannel);
}

void BoardController::onHide() {
    if (hidden_)
        return;
    hidden_ = true;
    removeFrameCallbacks();
    presentation_.stopLineCycle();
    context_.audio->stopAll();
    // Every timer this board set dies with it: a pending free spin, auto spin, re-spin, settlement or
    // feature step would otherwise act on a removed screen. Count-ups are not the board's: they run on.
    timers_.cancelAll();
    waiting_.cancelAll();
    waitingIds_ = WaitingTimers{};
    alive_.reset();
    // What a chain cut short would still have paid (free spins, a mini game) is paid now.
    context_.player.payUnsettledCoins();
}

void BoardController::removeFrameCallbacks() {
    for (FrameCallbackId* id : {&countdownCallback_, &hudCallback_, &autoBetCallback_}) {
        if (*id != 0)
            context_.runtime.removeFrameCallback(*id);
        *id = 0;
    }
}

void BoardController::alert(std::string title, std::string message, std::vector<std::string> buttons,
                            std::function<void(int)> onAnswer) {
    std::weak_ptr<char> alive = alive_;
    context_.alerts->showAlert(std::move(title), std::move(message), std::move(buttons),
                               [alive, onAnswer = std::move(onAnswer)](int answer) {
                                   if (!alive.expired())
                                       onAnswer(answer);
                               });
}

void BoardController::showOverlay(std::string_view scene, const OverlayOptions& options) {
    context_.scenes->showOverlay(scene, options);
}

// ---------------------------------------------------------------------------------------------------
// Buttons and HUD

void BoardController::setButton(BoardButton button, bool enabled) {
    buttonEnabled_[static_cast<std::size_t>(button)] = enabled;
    presentation_.setButtonEnabled(button, respondsNow(button));
}

bool BoardController::respondsNow(BoardButton button) const {
    // The open boost panel leaves only Boost, which can always close it; the others keep the state
    // the spin cycle gave them and get it back when the panel closes.
    if (boostPanelVisible_)
        return button == BoardButton::Boost;
    return buttonEnabled_[static_cast<std::size_t>(button)];
}

void BoardController::showButtonStates() {
    for (int i = 0; i < kMainButtonCount; ++i) {
        const auto button = static_cast<BoardButton>(i);
        presentation_.setButtonEnabled(button, respondsNow(button));
    }
}

void BoardController::setButtons(bool enabled) {
    for (int i = 0; i < kMainButtonCount; ++i)
        setButton(static_cast<BoardButton>(i), enabled);
}

void BoardController::enableButtons() {
    setButtons(true);
}
void BoardController::disableButtons() {
    setButtons(false);
}

bool BoardController::responds(BoardButton button) const {
    if (!respondsNow(button))
        return false;
    return button != BoardButton::Spin || spinButtonVisible_;
}

void BoardController::refreshBoostSwitches() {
    presentation_.refreshBoostSwitches(useBoostNumber_);
}

void BoardController::showLevel() {
    presentation_.setLevel(level(), UtilityBasic::setFillRatio(context_.gameSettings.totalScore, level()));
}

void BoardController::updateTotalAmount() {
    const GameSettings& record = context_.gameSettings;
    presentation_.setHud(
        {UtilityBasic::comma(record.totalAmount), UtilityBasic::comma(record.totalGem),
         UtilityBasic::comma(totalBet()), UtilityBasic::comma(state_.lastWin),
         UtilityBasic::comma(static_cast<std::int64_t>(cycle_.state().freeSpins.freespinLeft) + 1)});
}

// ---------------------------------------------------------------------------------------------------
// Bet and boost

void BoardController::stepBet(std::int64_t newValue) {
    if (newValue == context_.gameSettings.lineMultiplier)
        return;  // held at either end: no save, no sound
    context_.player.update([newValue](GameSettings& s) { s.lineMultiplier = newValue; });
    if (soundOn()) {
        if (context_.audio->isChannelPlaying(state_.soundChannel))
            context_.audio->stopChannel(state_.soundChannel);
        context_.audio->playSound(BoardSound::winLine, state_.soundChannel);
    }
}

void BoardController::onPlusBet() {
    if (hidden_ || !responds(BoardButton::PlusBet))
        return;
    stepBet(UtilityBasic::increaseLineMultiplier(context_.gameSettings.lineMultiplier));
}

void BoardController::onMinusBet() {
    if (hidden_ || !responds(BoardButton::MinusBet))
        return;
    stepBet(UtilityBasic::decreaseLineMultiplier(context_.gameSettings.lineMultiplier));
}

void BoardController::onBoost() {
    if (hidden_ || !responds(BoardButton::Boost))
        return;
    if (!boostPanelVisible_) {
        presentation_.setBoostPanelVisible(true);
        refreshBoostSwitches();
        boostPanelVisible_ = true;
        showButtonStates();
    } else {
        closeBoostPanel();
    }
}

void BoardController::closeBoostPanel() {
    if (!boostPanelVisible_)
        return;
    presentation_.setBoostPanelVisible(false);
    boostPanelVisible_ = false;
    showButtonStates();
}

void BoardController::onBoostSwitch(int n) {
    if (hidden_ || !boostPanelVisible_ || n < 2 || n > 5)
        return;
    useBoostNumber_ = useBoostNumber_ == n ? 1 : n;
    refreshBoostSwitches();
}

void BoardController::onBoostBuy() {
    if (hidden_ || !boostPanelVisible_)
        return;
    showOverlay(BoardScene::buyGems, overlayOptions_);
}

// ---------------------------------------------------------------------------------------------------
// Free coins and the video

std::int64_t BoardController::freeCoinsRemaining() const {
    return GlobalVariable::bonusInterval - (context_.runtime.wallSeconds() - context_.gameSettings.startTime);
}

std::string BoardController::countdownText() const {
    const std::int64_t remaining = freeCoinsRemaining();
    return remaining <= 0 ? std::string("now!") : UtilityBasic::printTime(remaining);
}

void BoardController::updateCountdown() {
    presentation_.setCountdownText(countdownText());
}

void BoardController::onFreeCoins() {
    if (hidden_ || !responds(BoardButton::FreeCoins))
        return;
    if (freeCoinsRemaining() <= 0) {
        awardFreeCoins(true);
    } else if (context_.gameSettings.totalGem < kSpeedUpGems) {
        alert("Speed Up!", "Get more gems to win more free coins right now!", {"Next Time", "Get Gems"},
              [this](int answer) {
                  if (answer == 2)
                      showOverlay(BoardScene::buyGems, overlayOptions_);
              });
    } else {
        alert("Speed Up!", "Use 2 gems to win more free coins right now!", {"Next Time", "Use Gems"},
              [this](int answer) {
                  // The gems are taken only if still there: they may have been spent while the dialog was
                  // open.
                  if (answer == 2)
                      awardFreeCoins(false, kSpeedUpGems);
              });
    }
}

void BoardController::awardFreeCoins(bool withAlert, std::int64_t gems) {
    const std::int64_t amount = std::min<std::int64_t>(level(), GlobalVariable::freeBonusMaxMultiplier) *
                                GlobalVariable::freeBonusMultiplier;
    const std::int64_t now = context_.runtime.wallSeconds();
    if (!UtilitySpin::updateScore(
            context_, amount, [now](GameSettings& s) { s.startTime = now; }, gems))
        return;
    if (!withAlert)
        return;
    alert("Free Coins Awarded!",
          "Congratulations! You just received " + UtilityBasic::comma(amount) +
              " free coins! Continue playing, and get higher free coin amounts as you reach higher levels!",
          {"Play Now!"}, [this](int) { context_.ads->createInterstitial(data_.freeCoinsLabel); });
}

void BoardController::onVungle() {
    if (hidden_ || !responds(BoardButton::Vungle))
        return;
    if (context_.device->isSimulator()) {
        context_.ads->addVungleBonus();
    } else {
        context_.ads->createRewardedVideo(data_.videoLabel);
    }
}

// ---------------------------------------------------------------------------------------------------
// Navigation

void BoardController::onBuy() {
    if (!hidden_ && responds(BoardButton::Buy))
        showOverlay(BoardScene::buyCoins, overlayOptions_);
}

void BoardController::onBuy2() {
    if (!hidden_ && responds(BoardButton::Buy2))
        showOverlay(BoardScene::buyGems, overlayOptions_);
}

void BoardController::onOption() {
    if (!hidden_ && responds(BoardButton::Option))
        showOverlay(BoardScene::option, overlayOptions_);
}

void BoardController::onPayTable() {
    if (!hidden_ && responds(BoardButton::PayTable))
        showOverlay(data_.paytableScene(), paytableOverlayOptions());
}

void BoardController::onMenu() {
    if (hidden_ || !responds(BoardButton::Menu))
        return;
    context_.scenes->gotoScene(BoardScene::menu, SceneEffect::Fade, 100);
}
