#pragma once

#include <string_view>

// The name of every scene that is not a board, as every request uses it. A board's scene and its
// paytable are named by its registry row (core/BoardRegistry.h: sceneName, infoSceneName).
namespace SceneName {
inline constexpr std::string_view loadingPage = "SceneLoadingPage";
inline constexpr std::string_view menu = "SceneMenu";
inline constexpr std::string_view option = "SceneOption";
inline constexpr std::string_view more = "SceneMore";
inline constexpr std::string_view buyCoins = "SceneBuyCoins";
inline constexpr std::string_view buyGems = "SceneBuyGems";
inline constexpr std::string_view bonusFreeSpin = "SceneBonusFreeSpin";
inline constexpr std::string_view bonusFreeSpinTotalWin = "SceneBonusFreeSpinTotalWin";
inline constexpr std::string_view bonusLevelClear = "SceneBonusLevelClear";
inline constexpr std::string_view bonusMegaWin = "SceneBonusMegaWin";
inline constexpr std::string_view miniJungle = "SceneMiniJungle";
inline constexpr std::string_view history = "SceneHistory";
inline constexpr std::string_view autoSpin = "SceneAutoSpin";
}  // namespace SceneName
