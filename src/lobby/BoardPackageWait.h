#pragma once

#include <functional>
#include <string_view>

struct GameContext;

// Entering a board whose pictures and sounds are fetched apart from the game (the browser build).
namespace BoardPackageWait {

// How often a wait looks whether the package has arrived.
inline constexpr double kCheckMs = 100;

// Goes to the board scene board with a fade of fadeMs once its package is on hand: at once when it
// is, else when it arrives (fetching it now if needed), while the scene that asked stays on screen.
// A package that cannot be fetched shows an alert saying why and calls onGiveUp; the asking scene
// left meanwhile ends the wait without a move. A name that is no board goes at once.
void goWhenOnHand(GameContext& ctx, std::string_view board, int fadeMs, std::function<void()> onGiveUp);

}  // namespace BoardPackageWait
