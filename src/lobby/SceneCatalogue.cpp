#include "lobby/SceneCatalogue.h"

#include <array>
#include <string>
#include <vector>

#include "app/GameContext.h"
#include "app/SceneNames.h"
#include "board/BoardScenes.h"
#include "bonus/BonusScenes.h"
#include "core/BoardRegistry.h"
#include "core/LimitedJson.h"
#include "lobby/SceneAutoSpin.h"
#include "lobby/SceneHistory.h"
#include "lobby/SceneInfo.h"
#include "lobby/SceneLoadingPage.h"
#include "lobby/SceneMenu.h"
#include "lobby/SceneMore.h"
#include "lobby/SceneOption.h"
#include "platform/SceneManager.h"
#include "platform/ScriptRegistry.h"
#include "services/ShopScenes.h"

namespace {

// The lobby's own scenes: the loading page, the lobby, the options with their More page and each
// board's paytable.
std::vector<SceneEntry> lobbyScenes() {
    std::vector<SceneEntry> scenes = {
        SceneEntry{SceneName::loadingPage, &makeScene<SceneLoadingPage>},
        SceneEntry{SceneName::menu, &makeScene<SceneMenu>},
        SceneEntry{SceneName::option, &makeScene<SceneOption>},
        SceneEntry{SceneName::more, &makeScene<SceneMore>},
    };
    for (const BoardIdentity& board : boardIdentities()) {
        const SceneInfo::Pages* pages = &SceneInfo::pagesOf(board.number);
        scenes.push_back({pages->sceneName, [pages](GameContext& ctx) -> std::unique_ptr<Scene> {
                              return std::make_unique<SceneInfo>(ctx, *pages);
                          }});
    }
    return scenes;
}

std::vector<SceneEntry> joinCatalogue() {
    std::vector<SceneEntry> all = lobbyScenes();
    const std::vector<SceneEntry> boards = boardScenes();
    all.insert(all.end(), boards.begin(), boards.end());
    for (const std::span<const SceneEntry> part : {bonusScenes(), shopScenes()})
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace

std::span<const SceneEntry> sceneCatalogue() {
    static const std::vector<SceneEntry> all = joinCatalogue();
    return all;
}

std::span<const SceneEntry> comfortScenes() {
    static const std::vector<SceneEntry> all = {SceneEntry{SceneName::history, &makeScene<SceneHistory>},
                                                SceneEntry{SceneName::autoSpin, &makeScene<SceneAutoSpin>}};
    return all;
}

void defineScenes(SceneManager& scenes, GameContext& ctx) {
    std::vector<SceneEntry> every(sceneCatalogue().begin(), sceneCatalogue().end());
    every.insert(every.end(), comfortScenes().begin(), comfortScenes().end());
    for (const SceneEntry& entry : every) {
        GameContext* c = &ctx;
        auto makeScene = entry.make;
        scenes.define(std::string(entry.name), [c, makeScene] { return makeScene(*c); });
    }
    addSceneScriptCommands(scenes, *ctx.scriptCommands);
    addBoardScriptCommands(ctx);
    // The lobby fills this in while it is built.
    ctx.stateFields->add("lobby", [] { return nlohmann::json(); });
    // The history screen fills this in while it is shown; the record's count is always there.
    const GameContext* c = &ctx;
    ctx.stateFields->add("history", [c] { return SceneHistory::closedState(*c); });
}

void addSceneScriptCommands(SceneManager& scenes, ScriptCommands& commands) {
    SceneManager* manager = &scenes;
    commands.add("scene", [manager](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1)
            return "scene takes one scene name";
        if (!manager->isDefined(args[0]))
            return "no scene '" + args[0] + "'";
        manager->gotoScene(args[0], SceneEffect::None, 0);
        // A script command runs between frames: the jump is made now, so the next line (a tap on
        // the new scene's button) finds the scene in place.
        manager->applyRequests();
        return "";
    });
    commands.add("overlay", [manager](const std::vector<std::string>& args) -> std::string {
        if (args.empty() || args.size() > 2)
            return "overlay takes a scene name and an optional JSON object of parameters";
        if (!manager->isDefined(args[0]))
            return "no scene '" + args[0] + "'";
        OverlayOptions options;
        if (args.size() == 2) {
            // Nesting capped: the parameters are copied and dumped recursively.
            options.params = parseLimitedJson(args[1], kJsonFileLimits.maxDepth);
            if (!options.params.is_object())
                return "overlay parameters must be one JSON object without spaces";
        }
        manager->showOverlay(args[0], std::move(options));
        return "";
    });
}
