#include "lobby/SceneCatalogue.h"

#include <array>
#include <string>

#include "lobby/SceneLoadingPage.h"
#include "lobby/SceneMenu.h"
#include "platform/SceneManager.h"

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
}
