/*
 * Binds the coin and gem shop scene names to their makeScene functions in one static table.
 */
#include "services/ShopScenes.h"

#include <array>

#include "app/SceneNames.h"
#include "services/SceneShop.h"

namespace {

const std::array kScenes = {
    SceneEntry{SceneName::buyCoins, &makeScene<SceneBuyCoins>},
    SceneEntry{SceneName::buyGems, &makeScene<SceneBuyGems>},
};

}  // namespace

std::span<const SceneEntry> shopScenes() {
    return kScenes;
}
