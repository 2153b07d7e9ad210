#include "core/Startup.h"

#include <iostream>

#include "core/GameContext.h"
#include "platform/Device.h"
#include "platform/Runtime.h"
#include "platform/SceneNavigator.h"
#include "platform/ScriptRegistry.h"
#include "platform/Stage.h"

std::vector<std::string> loadPlayerRecord(GameContext& context) {
    const std::int64_t now = context.runtime.wallSeconds();
    std::vector<std::string> repaired;
    auto table = context.loadsave.loadTable(GameContext::kRecordFile);
    if (!table) {
        context.gameSettings = GameSettings::createDefault(now);
        context.saveSettings();
    } else {
        // Missing keys (Total, freeCoinsAdNextShowTime, lastReviewSpinNumber of older versions, or any
        // key lost by hand-editing) and wrongly typed ones take the value a new record would have.
        context.gameSettings = GameSettings::fromJson(*table, now, &repaired);
    }
    context.saveSettings();
    return repaired;
}

std::vector<std::string> runStartup(GameContext& context, const std::function<void()>& initialiseOutsideServices) {
    if (context.device != nullptr)
        context.device->hideStatusBar();
    if (context.stage != nullptr) {
        const ViewableContent& view = context.stage->view();
        context.globals = GlobalVariable::measure(view.width, view.height);
    }
    if (initialiseOutsideServices)
        initialiseOutsideServices();
    auto repaired = loadPlayerRecord(context);
    if (context.stateFields != nullptr) {
        GameContext* c = &context;
        // The record as saved: what the file holds, not what memory holds.
        context.stateFields->add("record", [c] {
            auto table = c->loadsave.loadTable(GameContext::kRecordFile);
            return table ? *table : nlohmann::json(nullptr);
        });
    }
    if (context.scenes != nullptr)
        context.scenes->gotoScene("SceneLoadingPage", SceneEffect::Fade, 0);
    return repaired;
}
