#include "lobby/SceneMenu.h"

#include "core/GameContext.h"
#include "platform/SceneNavigator.h"

void SceneMenu::hide(const SceneEvent& event) {
    if (event.phase == ScenePhase::Did && ctx_.scenes != nullptr)
        ctx_.scenes->removeScene("SceneMenu");
}
