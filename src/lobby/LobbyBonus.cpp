/*
 * Runs the timed lobby bonus and the video coins. On a release, collectFreeCoins asks
 * secondsRemaining whether the bonus is due, then either pays through awardWithDialog or lets
 * offerEarlyBonus sell it for gems. Both ways end in award, which hands the coins, the gem price
 * and the clock restart to UtilitySpin::updateScore in one call. The shared state is
 * menuBonusStartTime in the settings: award restarts it, and secondsRemaining may pull it back.
 */
#include "lobby/LobbyBonus.h"

#include <algorithm>

#include "app/GameContext.h"
#include "core/UtilityBasic.h"
#include "lobby/LobbyTexts.h"
#include "platform/Alerts.h"
#include "platform/Device.h"
#include "platform/Runtime.h"
#include "platform/SceneNavigator.h"
#include "ui/UtilitySpin.h"

namespace LobbyBonus {

namespace {

using namespace LobbyTexts;

std::string str(std::string_view text) {
    return std::string(text);
}

void awardWithDialog(GameContext& ctx, int level) {
    award(ctx, level);
    const std::string message = str(kAwardedStart) + UtilityBasic::comma(amount(level)) + str(kAwardedEnd);
    // The dialog callbacks keep this pointer, so the context must outlive an open dialog.
    GameContext* c = &ctx;
    ctx.alerts->showAlert(str(kAwardedTitle), message, {str(kPlayNow)},
                          [c](int) { c->ads->createInterstitial(kLabelCollect); });
}

void offerEarlyBonus(GameContext& ctx, int level) {
    GameContext* c = &ctx;
    if (ctx.gameSettings.totalGem < kEarlyGems) {
        ctx.alerts->showAlert(str(kSpeedUpTitle), str(kSpeedUpShort), {str(kGetGems), str(kNextTime)},
                              [c](int answer) {
                                  // Answers count the buttons from 1 in the order listed, so 1 is
                                  // kGetGems here, while in the offer below 2 is kUseGems.
                                  if (answer == 1)
                                      c->scenes->showOverlay(LobbyScenes::kBuyGems, OverlayOptions{});
                              });
        return;
    }
    ctx.alerts->showAlert(str(kSpeedUpTitle), str(kSpeedUpOffer), {str(kNextTime), str(kUseGems)},
                          [c, level](int answer) {
                              // The gems are counted again because the balance may have changed
                              // while the dialog was open.
                              if (answer != 2 || c->gameSettings.totalGem < kEarlyGems)
                                  return;
                              c->analytics->logBonus(kBonusUseGem);
                              award(*c, level, kEarlyGems);
                          });
}

}  // namespace

std::int64_t amount(int level) {
    // Levels of 1 and below add no step; level 3 gives the base plus two multipliers, up to
    // menuBonusMax.
    const std::int64_t above = std::max(0, level - 1);
    return std::min(GlobalVariable::menuBonusMax,
                    GlobalVariable::menuBonusBase + above * GlobalVariable::menuBonusMultiplier);
}

std::int64_t secondsRemaining(GameContext& ctx) {
    const std::int64_t now = ctx.runtime.wallSeconds();
    if (ctx.gameSettings.menuBonusStartTime > now)
        ctx.player.update([now](GameSettings& s) { s.menuBonusStartTime = now; });
    return GlobalVariable::menuBonusInterval - (now - ctx.gameSettings.menuBonusStartTime);
}

std::string countdownText(std::int64_t remaining) {
    return remaining > 0 ? UtilityBasic::printTime(remaining) : str(kCountdownReady);
}

void collectFreeCoins(GameContext& ctx, int level) {
    // The clock is read afresh at the release, so a countdown text drawn earlier does not decide
    // the payment.
    if (secondsRemaining(ctx) <= 0) {
        awardWithDialog(ctx, level);
        ctx.analytics->logBonus(kBonusReady);
        return;
    }
    offerEarlyBonus(ctx, level);
}

bool award(GameContext& ctx, int level, std::int64_t gems) {
    // Read once, before the update, so the callback stores this moment whenever it runs.
    const std::int64_t now = ctx.runtime.wallSeconds();
    return UtilitySpin::updateScore(
        ctx, amount(level), [now](GameSettings& s) { s.menuBonusStartTime = now; }, gems);
}

void videoFreeCoins(GameContext& ctx) {
    if (ctx.device->isSimulator()) {
        ctx.ads->addVungleBonus();
        return;
    }
    ctx.analytics->logBonus(kBonusFromAd);
    ctx.ads->createRewardedVideo(kLabelFreeCoins);
}

}  // namespace LobbyBonus
