/*
 * Converts the overlay record to and from JSON, key by key. The key strings must match in both
 * directions, or reading quietly keeps the field's initial value.
 */
#include "bonus/OverlayParams.h"

namespace {

template <class T>
void read(const nlohmann::json& params, const char* key, T& field) {
    // Only a JSON integer is taken: 3.0 or "3" leaves the field as it was.
    const auto it = params.find(key);
    if (it != params.end() && it->is_number_integer())
        field = it->get<T>();
}

}  // namespace

OverlayParams OverlayParams::fromJson(const nlohmann::json& params) {
    OverlayParams p;
    if (!params.is_object())
        return p;
    read(params, "freeSpinNumber", p.freeSpinNumber);
    read(params, "freeSpinTotalWin", p.freeSpinTotalWin);
    read(params, "levelUpBonus", p.levelUpBonus);
    read(params, "miniGameMaxMultiplier", p.miniGameMaxMultiplier);
    read(params, "miniGameMinBonus", p.miniGameMinBonus);
    read(params, "miniGameClick", p.miniGameClick);
    return p;
}

nlohmann::json OverlayParams::toJson(bool withMiniGame) const {
    nlohmann::json params = {
        {"freeSpinNumber", freeSpinNumber},
        {"freeSpinTotalWin", freeSpinTotalWin},
        {"levelUpBonus", levelUpBonus},
    };
    // When these are left out, fromJson gives 5, 100 and 3, whatever this record holds.
    if (withMiniGame) {
        params["miniGameMaxMultiplier"] = miniGameMaxMultiplier;
        params["miniGameMinBonus"] = miniGameMinBonus;
        params["miniGameClick"] = miniGameClick;
    }
    return params;
}
