#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/GlobalVariable.h"

struct GameContext;
struct GameSettings;

// Entering and unlocking the worlds from the lobby's tiles. A world is open when the lobby's level has
// reached its stageUnlock or its unlockStage entry is true (bought with gems). Typical use, on a release
// on a world tile:
//   if (LobbyWorlds::enterWorld(ctx, "SceneBoardJungle", level)) spinner.start();
namespace LobbyWorlds {

// True when the world of the board scene name board is open at level; false for a name that is no world.
bool isOpen(const GameSettings& settings, int level, std::string_view board);

// The unlock dialog's message: "Unlock at Level 15  OR  Access now for 20 gems!", followed by
// " Get more gems right now!" when the player cannot pay.
std::string unlockMessage(const GlobalVariable::WorldUnlock& world, bool canPay);

// Reports the stage opening of board, then goes to an open world's board with a fade of 100 ms and
// returns true; a board whose package is still to come is entered when it arrives, and one that
// cannot come says so and calls onGiveUp (see BoardPackageWait). A locked world offers the unlock instead
// ("UNLOCK NOW" for the gems, or "GET MORE NOW" for the gem shop) and returns false; "UNLOCK NOW" takes the
// gems, opens the world in the record and reports board + "UseGem", leaving the player in the lobby. A name
// that is no world does nothing.
bool enterWorld(GameContext& ctx, std::string_view board, int level, std::function<void()> onGiveUp = {});

}  // namespace LobbyWorlds
