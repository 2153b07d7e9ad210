#include "lobby/SceneCatalogue.h"

#include <array>
#include <string>

#include "lobby/SceneLoadingPage.h"
#include "lobby/SceneMenu.h"
#include "app/GameContext.h"
#include "platform/SceneManager.h"
#include "platform/ScriptRegistry.h"

namespace {

template <class T>
std::unique_ptr<Scene> make(GameContext& ctx) {
    return std::make_unique<T>(ctx);
}

const std::array kScenes = {
    SceneEntry{"SceneLoadingPage", &make<SceneLoadingPage>},
    SceneEntry{"SceneMenu", &make<SceneMenu>},
};

}  // namespace

std::span<const SceneEntry> sceneCatalogue() {
    return kScenes;
}

void defineScenes(SceneManager& scenes, GameContext& ctx) {
    for (const SceneEntry& entry : sceneCatalogue()) {
        GameContext* c = &ctx;
        auto* makeScene = entry.make;
        scenes.define(std::string(entry.name), [c, makeScene] { return makeScene(*c); });
    }
    addSceneScriptCommands(scenes, *ctx.scriptCommands);
}

void addSceneScriptCommands(SceneManager& scenes, ScriptCommands& commands) {
    SceneManager* manager = &scenes;
    commands.add("scene", [manager](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1)
            return "scene takes one scene name";
        if (!manager->isDefined(args[0]))
            return "no scene '" + args[0] + "'";
        manager->gotoScene(args[0], SceneEffect::None, 0);
        return "";
    });
    commands.add("overlay", [manager](const std::vector<std::string>& args) -> std::string {
        if (args.empty() || args.size() > 2)
            return "overlay takes a scene name and an optional JSON object of parameters";
        if (!manager->isDefined(args[0]))
            return "no scene '" + args[0] + "'";
        OverlayOptions options;
        if (args.size() == 2) {
            options.params = nlohmann::json::parse(args[1], nullptr, /*allow_exceptions=*/false);
            if (!options.params.is_object())
                return "overlay parameters must be one JSON object without spaces";
        }
        manager->showOverlay(args[0], std::move(options));
        return "";
    });
}
