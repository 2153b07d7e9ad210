/*
 * Keeps one round as plain state: a flag per tile, a countdown of picks and a running total. The
 * flags start false, so open must come before the first pick; the pick that brings the countdown
 * to 0 clears the flags again.
 */
#include "bonus/MiniJungleRound.h"

#include <algorithm>

#include "bonus/OverlayParams.h"
#include "slots/MiniGame.h"

MiniJungleRules MiniJungleRules::from(const OverlayParams& params) {
    MiniJungleRules rules;
    rules.maxMultiplier = std::max(1, params.miniGameMaxMultiplier);
    rules.minBonus = std::max<std::int64_t>(0, params.miniGameMinBonus);
    // One pick per tile at most: 9 becomes 6, since a countdown larger than the tiles could never
    // reach 0.
    rules.clicks = std::clamp(params.miniGameClick, 1, kTiles);
    return rules;
}

// Sets every flag, picked tiles included, so it belongs before the first pick.
void MiniJungleRound::open() {
    if (picksLeft_ > 0)
        pickable_.fill(true);
}

bool MiniJungleRound::isPickable(int tile) const {
    return tile >= 1 && tile <= MiniJungleRules::kTiles && pickable_[static_cast<std::size_t>(tile - 1)];
}

MiniJungleRound::Pick MiniJungleRound::pick(int tile, Random& random) {
    // Checked before the draw, so a refused pick takes nothing from random.
    if (!isPickable(tile) || picksLeft_ <= 0)
        return {};
    pickable_[static_cast<std::size_t>(tile - 1)] = false;
    const std::int64_t coins = miniGamePrize(random, rules_.maxMultiplier, rules_.minBonus);
    total_ = addMiniGamePrize(total_, coins);
    revealed_.push_back({tile, coins});
    if (--picksLeft_ == 0)
        pickable_.fill(false);
    return {true, coins};
}
