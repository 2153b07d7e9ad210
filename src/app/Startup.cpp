#include "app/Startup.h"

#include <iostream>

#include "app/GameContext.h"
#include "platform/Device.h"
#include "platform/Runtime.h"
#include "platform/SceneNavigator.h"
#include "platform/ScriptRegistry.h"
#include "platform/Stage.h"

std::vector<std::string> loadPlayerRecord(GameContext& context) {
    const std::int64_t now = context.runtime.wallSeconds();
    std::vector<std::string> repaired;
    auto table = context.player.file().loadTable(GameContext::kRecordFile);
    if (!table) {
        context.player.reset(GameSettings::createDefault(now));
        context.saveSettings();
    } else {
        // Missing keys (Total, freeCoinsAdNextShowTime, lastReviewSpinNumber of older versions, or any
        // key lost by hand-editing) and wrongly typed ones take the value a new record would have.
        context.player.reset(GameSettings::fromJson(*table, now, &repaired));
    }
    context.saveSettings();
    return repaired;
}

std::vector<std::string> runStartup(GameContext& context,
                                    const std::function<void()>& initialiseOutsideServices) {
    context.device->hideStatusBar();
    if (context.stage != nullptr) {
        const ViewableContent& view = context.stage->view();
        context.globals = GlobalVariable::measure(ViewableContent::centerX, ViewableContent::centerY,
                                                  view.width, view.height);
    }
    if (initialiseOutsideServices)
        initialiseOutsideServices();
    auto repaired = loadPlayerRecord(context);
    // The record as the game holds it; every change is saved at once, so this is also what the file holds.
    GameContext* c = &context;
    context.stateFields->add("record", [c] { return c->gameSettings.toJson(); });
    context.scenes->gotoScene("SceneLoadingPage", SceneEffect::Fade, 0);
    return repaired;
}
