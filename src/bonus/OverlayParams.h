#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "app/SceneNames.h"

// The celebration overlays and the mini game a board opens, by scene name.
namespace BonusScene {
inline constexpr std::string_view freeSpin = SceneName::bonusFreeSpin;
inline constexpr std::string_view freeSpinTotalWin = SceneName::bonusFreeSpinTotalWin;
inline constexpr std::string_view levelClear = SceneName::bonusLevelClear;
inline constexpr std::string_view megaWin = SceneName::bonusMegaWin;
inline constexpr std::string_view miniJungle = SceneName::miniJungle;
}  // namespace BonusScene

// The parameter record a board hands to every overlay it opens. One record per board is reused, so
// fields keep the values last written; the mini-game fields exist on the Jungle board only.
struct OverlayParams {
    int freeSpinNumber = 0;
    std::int64_t freeSpinTotalWin = 0;
    std::int64_t levelUpBonus = 0;
    int miniGameMaxMultiplier = 5;
    std::int64_t miniGameMinBonus = 100;
    int miniGameClick = 3;

    // The record an overlay was opened with; a missing or wrongly typed key keeps its initial value.
    static OverlayParams fromJson(const nlohmann::json& params);
    // The record as the overlay options carry it; withMiniGame adds the Jungle fields.
    nlohmann::json toJson(bool withMiniGame) const;

    friend bool operator==(const OverlayParams&, const OverlayParams&) = default;
};
