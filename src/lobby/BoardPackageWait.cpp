/*
 * Moves to a board's scene directly or, while its package is absent, starts a fetch and polls with
 * a repeating timer. The wait ends when the scene has changed, the package is ready or the fetch
 * has failed, and each ending cancels the timer.
 */
#include "lobby/BoardPackageWait.h"

#include <memory>
#include <string>

#include "app/GameContext.h"
#include "core/BoardRegistry.h"
#include "lobby/LobbyTexts.h"
#include "platform/Alerts.h"
#include "platform/Runtime.h"
#include "platform/SceneNavigator.h"

namespace BoardPackageWait {

void goWhenOnHand(GameContext& ctx, std::string_view board, int fadeMs, std::function<void()> onGiveUp) {
    const BoardIdentity* identity = boardIdentityForScene(board);
    if (identity == nullptr || ctx.packages->state(identity->key) == PackageState::ready) {
        ctx.scenes->gotoScene(board, SceneEffect::Fade, fadeMs);
        return;
    }
    ctx.packages->fetch(identity->key);
    // The callback needs the timer's id, known only once performWithDelay returns, so both share
    // this cell; capturing the id by value would keep the 0.
    auto timer = std::make_shared<TimerId>(0);
    // The callback outlives this call: it owns a string copy of board, while the context must last
    // as long as the wait.
    GameContext* c = &ctx;
    *timer = ctx.runtime.performWithDelay(
        kCheckMs,
        [c, timer, scene = std::string(board), key = identity->key, from = ctx.scenes->currentSceneName(),
         fadeMs, onGiveUp = std::move(onGiveUp)] {
            // Tested before the package state, so a late arrival can't pull the player off another
            // scene.
            if (c->scenes->currentSceneName() != from) {
                c->runtime.cancel(*timer);
                return;
            }
            const PackageState state = c->packages->state(key);
            if (state == PackageState::ready) {
                c->runtime.cancel(*timer);
                c->scenes->gotoScene(scene, SceneEffect::Fade, fadeMs);
            } else if (state == PackageState::failed) {
                c->runtime.cancel(*timer);
                c->alerts->showAlert(std::string(LobbyTexts::kOfflineTitle),
                                     std::string(LobbyTexts::kOfflineMessage),
                                     {std::string(LobbyTexts::kOfflineOk)}, [](int) {});
                if (onGiveUp)
                    onGiveUp();
            }
        },
        0);
}

}  // namespace BoardPackageWait
