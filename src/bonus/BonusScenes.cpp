/*
 * Pairs each bonus scene's identifier with the function that makes it, so a scene can be looked up
 * and created on demand.
 */
#include "bonus/BonusScenes.h"

#include <array>

#include "bonus/OverlayParams.h"
#include "bonus/SceneCelebration.h"
#include "bonus/SceneMiniJungle.h"

namespace {

const std::array kScenes = {
    SceneEntry{BonusScene::freeSpin, &makeScene<SceneBonusFreeSpin>},
    SceneEntry{BonusScene::freeSpinTotalWin, &makeScene<SceneBonusFreeSpinTotalWin>},
    SceneEntry{BonusScene::levelClear, &makeScene<SceneBonusLevelClear>},
    SceneEntry{BonusScene::megaWin, &makeScene<SceneBonusMegaWin>},
    SceneEntry{BonusScene::miniJungle, &makeScene<SceneMiniJungle>},
};

}  // namespace

// The span views a constant with static storage, so callers may keep it.
std::span<const SceneEntry> bonusScenes() {
    return kScenes;
}
