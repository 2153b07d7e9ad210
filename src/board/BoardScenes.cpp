#include "board/BoardScenes.h"

#include <array>

#include "board/SceneBoard.h"

namespace {

const std::array kScenes = {
    SceneEntry{"SceneBoardCanyon", &makeScene<SceneBoardCanyon>},
    SceneEntry{"SceneBoardDeer", &makeScene<SceneBoardDeer>},
    SceneEntry{"SceneBoardJungle", &makeScene<SceneBoardJungle>},
};

}  // namespace

std::span<const SceneEntry> boardScenes() {
    return kScenes;
}
