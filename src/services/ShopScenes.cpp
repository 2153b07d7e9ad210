#include "services/ShopScenes.h"

#include <array>

namespace {

const std::array<SceneEntry, 0> kScenes = {};

}  // namespace

std::span<const SceneEntry> shopScenes() {
    return kScenes;
}
