#include "app/Startup.h"

#include <iostream>

#include "app/GameContext.h"
#include "app/PlayReminderPrompt.h"
#include "app/SaveNotices.h"
#include "app/SceneNames.h"
#include "app/ScreenFit.h"
#include "core/UtilityBasic.h"
#include "platform/Alerts.h"
#include "platform/Device.h"
#include "platform/Runtime.h"
#include "platform/SceneNavigator.h"
#include "platform/ScriptRegistry.h"
#include "platform/Stage.h"

namespace {

// A spin or a bonus's count-up the last run was killed in the middle of: everything still owed is
// paid now, once, with a line for each that owed coins (a spin owing only its score says nothing).
void settleInterruptedCredits(GameContext& context) {
    if (const std::optional<UnsettledSpin>& spin = context.gameSettings.unsettledSpin) {
        const std::string board = spin->board.empty() ? "a board" : spin->board;
        if (const std::int64_t paid = context.player.settleUnsettledSpin(); paid > 0) {
            std::cerr << "slots: a spin on " << board << " was interrupted; paid the "
                      << UtilityBasic::comma(paid) << " coins it still owed\n";
        }
    }
    if (const std::int64_t paid = context.player.settleOwedCoins(); paid > 0) {
        std::cerr << "slots: a bonus was interrupted while it was being paid; paid the "
                  << UtilityBasic::comma(paid) << " coins it still owed\n";
    }
}

void tellThePlayer(GameContext& context, std::string_view message) {
    context.alerts->showAlert(std::string(SaveNotices::title), std::string(message),
                              {std::string(SaveNotices::ok)}, [](int) {});
}

// A record that could not be decoded, now set aside: the copy kept before its last save takes its
// place, with what it owed paid; only without a good copy does a fresh record start. Either way the
// player is told, once.
void restoreOrStartAfresh(GameContext& context, const LoadResult& damaged, const std::string& path,
                          std::int64_t now, std::vector<std::string>& repaired) {
    UtilityLoadsave& file = context.player.file();
    const std::string previousName = UtilityLoadsave::previousCopyName(GameContext::kRecordFile);
    const LoadResult previous = file.load(previousName);
    if (previous.outcome == LoadResult::Outcome::loaded) {
        std::cerr << "slots: " << path << " could not be read as a record (" << damaged.problem
                  << "); kept it as " << damaged.keptAs.string() << " and restored the copy " << previousName
                  << "\n";
        context.player.reset(GameSettings::fromJson(*previous.table, now, &repaired));
        settleInterruptedCredits(context);
        tellThePlayer(context, SaveNotices::restored);
    } else {
        std::cerr << "slots: " << path << " could not be read as a record (" << damaged.problem
                  << "); kept it as " << damaged.keptAs.string()
                  << (previous.outcome == LoadResult::Outcome::missing
                          ? ", found no previous copy"
                          : ", could not restore " + previousName)
                  << " and started a fresh record\n";
        context.player.reset(GameSettings::createDefault(now));
        tellThePlayer(context, SaveNotices::startedAfresh);
    }
    context.saveSettings();
}

}  // namespace

std::vector<std::string> loadPlayerRecord(GameContext& context) {
    const std::int64_t now = context.runtime.wallSeconds();
    std::vector<std::string> repaired;
    UtilityLoadsave& file = context.player.file();
    file.removeStaleTemporaries();
    const LoadResult loaded = file.load(GameContext::kRecordFile);
    const std::string path = (file.documentsFolder() / GameContext::kRecordFile).string();
    switch (loaded.outcome) {
        case LoadResult::Outcome::loaded:
            // Missing keys (Total, freeCoinsAdNextShowTime, lastReviewSpinNumber of older versions, or
            // any key lost by hand-editing) and wrongly typed ones take the value a new record would have.
            context.player.reset(GameSettings::fromJson(*loaded.table, now, &repaired));
            settleInterruptedCredits(context);
            break;
        case LoadResult::Outcome::setAside:
            restoreOrStartAfresh(context, loaded, path, now, repaired);
            break;
        case LoadResult::Outcome::missing:
            context.player.reset(GameSettings::createDefault(now));
            context.saveSettings();
            break;
        case LoadResult::Outcome::untouchable:
            // Never replace what may still be the player's coins: the file stays as it is (saves of it
            // are refused for this run) and the game plays on a fresh record in memory.
            std::cerr << "slots: cannot read " << path << " (" << loaded.problem
                      << "); it is left untouched and this run plays on a fresh record that is not saved\n";
            context.player.reset(GameSettings::createDefault(now));
            break;
    }
    context.saveSettings();
    return repaired;
}

std::vector<std::string> runStartup(GameContext& context,
                                    const std::function<void()>& initialiseOutsideServices) {
    context.device->hideStatusBar();
    measureScreen(context);
    if (initialiseOutsideServices)
        initialiseOutsideServices();
    auto repaired = loadPlayerRecord(context);
    // The fit the player chose, once the record says which.
    measureScreen(context);
    followScreenSize(context);
    addScreenFitScript(context);
    // The record as the game holds it; every change is saved at once, so this is also what the file holds.
    GameContext* c = &context;
    context.stateFields->add("record", [c] { return c->gameSettings.toJson(); });
    // The play-time reminder's sitting begins with the balance the record now holds.
    startPlaySitting(context);
    addComfortScript(context);
    context.scenes->gotoScene(SceneName::loadingPage, SceneEffect::Fade, 0);
    return repaired;
}
