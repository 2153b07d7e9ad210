#pragma once

#include <utility>

#include "app/GameContext.h"

// Sets up the player a test needs, past the record's owner: nothing is saved, nothing is checked.
template <class Fn>
void editRecord(GameContext& context, Fn&& fn) {
    GameSettings settings = context.gameSettings;
    std::forward<Fn>(fn)(settings);
    context.player.reset(std::move(settings));
}
