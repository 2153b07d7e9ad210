/*
 * Decides what a release on a world tile leads to. The board name is looked up among the worlds,
 * the visit is reported, and then either the board is entered through BoardPackageWait or a dialog
 * offers the unlock. The dialog's answer arrives in a callback, which spends the gems or opens the
 * gem shop.
 */
#include "lobby/LobbyWorlds.h"

#include "app/GameContext.h"
#include "lobby/BoardPackageWait.h"
#include "lobby/LobbyTexts.h"
#include "platform/Alerts.h"
#include "platform/SceneNavigator.h"

namespace LobbyWorlds {

namespace {

constexpr int kEnterFadeMs = 100;

using namespace LobbyTexts;

std::string str(std::string_view text) {
    return std::string(text);
}

// "UNLOCK NOW": the price is checked again, as the balance may have moved while the dialog was up.
void unlockWithGems(GameContext& ctx, const GlobalVariable::WorldUnlock& world) {
    // The gems and the unlock in one save: a kill can never take the one without the other.
    const bool paid = ctx.player.debit(0, world.gemNumberToUnlock, [&world](GameSettings& s) {
        if (bool* unlocked = s.unlockStage.forBoard(world.sceneName))
            *unlocked = true;
    });
    // A refused debit ends here, so only a paid unlock is reported.
    if (!paid)
        return;
    ctx.analytics->logOpenStage(str(world.sceneName) + str(kUseGemSuffix));
}

void offerUnlock(GameContext& ctx, const GlobalVariable::WorldUnlock& world) {
    GameContext* c = &ctx;
    // The callbacks keep these pointers, so the context and the world's record must outlive the
    // dialog.
    const GlobalVariable::WorldUnlock* w = &world;
    // Holding exactly the price is enough: at 20 gems, a balance of 20 gets UNLOCK NOW and 19 gets
    // GET MORE NOW.
    if (ctx.gameSettings.totalGem >= world.gemNumberToUnlock) {
        ctx.alerts->showAlert(str(kUnlockTitle), unlockMessage(world, true),
                              {str(kUnlockNow), str(kUnlockLater)}, [c, w](int answer) {
                                  if (answer == 1)
                                      unlockWithGems(*c, *w);
                              });
        return;
    }
    ctx.alerts->showAlert(str(kUnlockTitle), unlockMessage(world, false),
                          {str(kGetMoreNow), str(kUnlockLater)}, [c](int answer) {
                              if (answer == 1)
                                  c->scenes->showOverlay(LobbyScenes::kBuyGems, OverlayOptions{});
                          });
}

}  // namespace

bool isOpen(const GameSettings& settings, int level, std::string_view board) {
    const GlobalVariable::WorldUnlock* world = GlobalVariable::world(board);
    if (world == nullptr)
        return false;
    // Either condition is enough: with stageUnlock 15, level 14 needs the bought entry and level
    // 15 does not.
    return level >= world->stageUnlock || settings.unlockStage.isOpen(board);
}

std::string unlockMessage(const GlobalVariable::WorldUnlock& world, bool canPay) {
    return str(kUnlockAt) + std::to_string(world.stageUnlock) + str(kUnlockOr) +
           std::to_string(world.gemNumberToUnlock) + str(canPay ? kUnlockEnd : kUnlockEndShort);
}

bool enterWorld(GameContext& ctx, std::string_view board, int level, std::function<void()> onGiveUp) {
    const GlobalVariable::WorldUnlock* world = GlobalVariable::world(board);
    if (world == nullptr)
        return false;
    // Reported before the open check, so a release on a locked world counts too.
    ctx.analytics->logOpenStage(board);
    if (isOpen(ctx.gameSettings, level, board)) {
        BoardPackageWait::goWhenOnHand(ctx, board, kEnterFadeMs, std::move(onGiveUp));
        return true;
    }
    offerUnlock(ctx, *world);
    // False even if the player then buys the world: entering it takes another call, and onGiveUp
    // is dropped unused.
    return false;
}

}  // namespace LobbyWorlds
