/*
 * Turns the button releases between spins into changes of the player record, overlays, alerts or
 * ad requests. A handler first returns when the board is hidden or its button or panel takes no
 * touches, then acts through the controls and the services in the context. The spin driver is only
 * read, for the level and the sound channel. Free coins and their countdown share startTime in the
 * settings, so a payment restarts the countdown.
 */
#include "board/BoardActions.h"

#include <algorithm>

#include "app/GameContext.h"
#include "app/GameServices.h"
#include "board/SpinDriver.h"
#include "core/UtilityBasic.h"
#include "platform/Alerts.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Runtime.h"
#include "ui/UtilitySpin.h"

namespace {
constexpr std::int64_t kSpeedUpGems = 2;
}  // namespace

BoardActions::BoardActions(GameContext& context, const BoardData& data, BoardControls& controls,
                           const SpinDriver& driver)
    : context_(context), data_(data), controls_(controls), driver_(driver) {}

bool BoardActions::soundOn() const {
    return context_.gameSettings.soundOn;
}

// ---------------------------------------------------------------------------------------------------
// Bet and boost

void BoardActions::stepBet(std::int64_t newValue) {
    if (newValue == context_.gameSettings.lineMultiplier)
        return;  // held at either end: no save, no sound
    context_.player.update([newValue](GameSettings& s) { s.lineMultiplier = newValue; });
    if (soundOn()) {
        // Rapid steps reuse one channel, so a sound still playing there is cut before the new one
        // starts.
        if (context_.audio->isChannelPlaying(driver_.state().soundChannel))
            context_.audio->stopChannel(driver_.state().soundChannel);
        context_.audio->playSound(BoardSound::winLine, driver_.state().soundChannel);
    }
}

void BoardActions::onPlusBet() {
    if (controls_.isHidden() || !controls_.responds(BoardButton::PlusBet))
        return;
    stepBet(UtilityBasic::increaseLineMultiplier(context_.gameSettings.lineMultiplier));
}

void BoardActions::onMinusBet() {
    if (controls_.isHidden() || !controls_.responds(BoardButton::MinusBet))
        return;
    stepBet(UtilityBasic::decreaseLineMultiplier(context_.gameSettings.lineMultiplier));
}

void BoardActions::onBoost() {
    if (controls_.isHidden() || !controls_.responds(BoardButton::Boost))
        return;
    if (!controls_.boostPanelVisible())
        controls_.openBoostPanel();
    else
        controls_.closeBoostPanel();
}

void BoardActions::onBoostSwitch(int n) {
    if (controls_.isHidden() || !controls_.boostPanelVisible() || n < 2 || n > 5)
        return;
    // 1 has no switch: it means no boost and is reached by touching the lit switch. With boost 3,
    // n = 3 gives 1 and n = 5 gives 5.
    controls_.setUseBoostNumber(controls_.useBoostNumber() == n ? 1 : n);
}

void BoardActions::onBoostBuy() {
    // Buy sits in the panel, so the panel's visibility decides instead of a main button's state.
    if (controls_.isHidden() || !controls_.boostPanelVisible())
        return;
    controls_.showOverlay(BoardScene::buyGems, controls_.overlayOptions());
}

// ---------------------------------------------------------------------------------------------------
// Free coins and the video

std::int64_t BoardActions::freeCoinsRemaining() const {
    // The interval less the seconds since startTime: 100 seconds after a payment it is
    // bonusInterval - 100, and it goes below 0 when the coins lie unclaimed. It follows the wall
    // clock, so setting the clock back lengthens the wait.
    return GlobalVariable::bonusInterval - (context_.runtime.wallSeconds() - context_.gameSettings.startTime);
}

std::string BoardActions::countdownText() const {
    const std::int64_t remaining = freeCoinsRemaining();
    return remaining <= 0 ? std::string("now!") : UtilityBasic::printTime(remaining);
}

void BoardActions::onFreeCoins() {
    if (controls_.isHidden() || !controls_.responds(BoardButton::FreeCoins))
        return;
    // When due, the coins cost no gems and are announced with an alert; the gem way below has
    // already had its dialog, so it pays without a second one.
    if (freeCoinsRemaining() <= 0) {
        awardFreeCoins(true);
    } else if (context_.gameSettings.totalGem < kSpeedUpGems) {
        controls_.alert("Speed Up!", "Get more gems to win more free coins right now!",
                        {"Next Time", "Get Gems"}, [this](int answer) {
                            // Answers are numbered from 1 in button order, so 2 is the second
                            // button; any other answer changes nothing.
                            if (answer == 2)
                                controls_.showOverlay(BoardScene::buyGems, controls_.overlayOptions());
                        });
    } else {
        controls_.alert("Speed Up!", "Use 2 gems to win more free coins right now!",
                        {"Next Time", "Use Gems"}, [this](int answer) {
                            // The gems are taken only if still there: they may have been spent while the
                            // dialog was open.
                            if (answer == 2)
                                awardFreeCoins(false, kSpeedUpGems);
                        });
    }
}

void BoardActions::awardFreeCoins(bool withAlert, std::int64_t gems) {
    // The level is capped before multiplying: with the cap of 10 and 1000 coins a level, level 3
    // gives 3000 and level 25 gives 10000.
    const std::int64_t amount =
        std::min<std::int64_t>(driver_.level(), GlobalVariable::freeBonusMaxMultiplier) *
        GlobalVariable::freeBonusMultiplier;
    const std::int64_t now = context_.runtime.wallSeconds();
    // Coins, gems and the new startTime go through one call, so a refusal leaves the countdown
    // unchanged and the player can try again. It returns before the alert, which would announce
    // coins that were not paid.
    if (!UtilitySpin::updateScore(
            context_, amount, [now](GameSettings& s) { s.startTime = now; }, gems))
        return;
    if (!withAlert)
        return;
    controls_.alert(
        "Free Coins Awarded!",
        "Congratulations! You just received " + UtilityBasic::comma(amount) +
            " free coins! Continue playing, and get higher free coin amounts as you reach higher levels!",
        {"Play Now!"}, [this](int) { context_.ads->createInterstitial(data_.freeCoinsLabel); });
}

void BoardActions::onVungle() {
    if (controls_.isHidden() || !controls_.responds(BoardButton::Vungle))
        return;
    // A simulator gets the bonus directly, without asking for a video.
    if (context_.device->isSimulator()) {
        context_.ads->addVungleBonus();
    } else {
        context_.ads->createRewardedVideo(data_.videoLabel);
    }
}

// ---------------------------------------------------------------------------------------------------
// Navigation

void BoardActions::onBuy() {
    if (!controls_.isHidden() && controls_.responds(BoardButton::Buy))
        controls_.showOverlay(BoardScene::buyCoins, controls_.overlayOptions());
}

void BoardActions::onBuy2() {
    if (!controls_.isHidden() && controls_.responds(BoardButton::Buy2))
        controls_.showOverlay(BoardScene::buyGems, controls_.overlayOptions());
}

void BoardActions::onOption() {
    if (!controls_.isHidden() && controls_.responds(BoardButton::Option))
        controls_.showOverlay(BoardScene::option, controls_.overlayOptions());
}

void BoardActions::onPayTable() {
    if (!controls_.isHidden() && controls_.responds(BoardButton::PayTable))
        controls_.showOverlay(data_.paytableScene(), paytableOverlayOptions());
}

void BoardActions::onMenu() {
    if (controls_.isHidden() || !controls_.responds(BoardButton::Menu))
        return;
    context_.scenes->gotoScene(BoardScene::menu, SceneEffect::Fade, 100);
}
