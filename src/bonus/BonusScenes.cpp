#include "bonus/BonusScenes.h"

#include <array>

namespace {

const std::array<SceneEntry, 0> kScenes = {};

}  // namespace

std::span<const SceneEntry> bonusScenes() {
    return kScenes;
}
