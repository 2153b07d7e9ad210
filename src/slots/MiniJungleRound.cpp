/*
 * Plays one game: the rules are clamped, open makes the tiles pickable, then each accepted pick
 * draws a prize, adds it to the total and uses up a pick.
 */
#include "slots/MiniJungleRound.h"

#include <algorithm>

#include "slots/BoardModel.h"
#include "slots/MiniGame.h"

MiniJungleRules MiniJungleRules::from(int maxMultiplier, std::int64_t minBonus, int clicks) {
    MiniJungleRules rules;
    rules.maxMultiplier = std::max(1, maxMultiplier);
    rules.minBonus = std::max<std::int64_t>(0, minBonus);
    rules.clicks = std::clamp(clicks, 1, kTiles);
    return rules;
}

MiniJungleRules MiniJungleRules::forBoard(const BoardModel& board, std::int64_t lineMultiplier) {
    return from(board.miniGameMaxMultiplier, miniGameMinBonus(lineMultiplier), board.miniGameClick);
}

void MiniJungleRound::open() {
    if (picksLeft_ > 0)
        pickable_.fill(true);
}

bool MiniJungleRound::isPickable(int tile) const {
    // The range test must come first: it keeps tile - 1 inside the array.
    return tile >= 1 && tile <= MiniJungleRules::kTiles && pickable_[static_cast<std::size_t>(tile - 1)];
}

MiniJungleRound::Pick MiniJungleRound::pick(int tile, Random& random) {
    // Refusing before the draw leaves the random stream where it was.
    if (!isPickable(tile) || picksLeft_ <= 0)
        return {};
    pickable_[static_cast<std::size_t>(tile - 1)] = false;
    const std::int64_t coins = miniGamePrize(random, rules_.maxMultiplier, rules_.minBonus);
    total_ = addMiniGamePrize(total_, coins);
    revealed_.push_back({tile, coins});
    // With 3 clicks, the third pick also closes the tiles never picked.
    if (--picksLeft_ == 0)
        pickable_.fill(false);
    return {true, coins};
}
