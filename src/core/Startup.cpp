#include "core/Startup.h"

#include <iostream>

#include "core/GameContext.h"
#include "platform/Runtime.h"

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
