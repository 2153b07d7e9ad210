#include "board/BoardScenes.h"

#include <array>

namespace {

const std::array<SceneEntry, 0> kScenes = {};

}  // namespace

std::span<const SceneEntry> boardScenes() {
    return kScenes;
}
