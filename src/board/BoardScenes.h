#pragma once

#include <vector>

struct GameContext;

#include "app/SceneEntry.h"

// The scenes of this folder: one board screen for each loaded board, by its scene name
// ("SceneBoardCanyon", ...), in board-number order.
std::vector<SceneEntry> boardScenes();

// The boards' script commands: "quickspin on|off" saves the record's quick-spin choice, which the
// next spin on any board plays; "autospin SETTING VALUE" sets an auto-spin limit (AutoSpinScript.h).
void addBoardScriptCommands(GameContext& ctx);
