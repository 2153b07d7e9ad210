#include "lobby/SceneMenu.h"

#include "app/GameContext.h"
#include "platform/SceneNavigator.h"

void SceneMenu::hide(const SceneEvent& event) {
    if (event.phase == ScenePhase::Did)
        ctx_.scenes->removeScene("SceneMenu");
}
