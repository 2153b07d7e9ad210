#include "services/ShopScenes.h"

#include <array>

#include "services/SceneShop.h"

namespace {

const std::array kScenes = {
    SceneEntry{"SceneBuyCoins", &makeScene<SceneBuyCoins>},
    SceneEntry{"SceneBuyGems", &makeScene<SceneBuyGems>},
};

}  // namespace

std::span<const SceneEntry> shopScenes() {
    return kScenes;
}
