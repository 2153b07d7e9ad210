#pragma once

#include <vector>

struct GameContext;

#include "app/SceneEntry.h"
#include "board/BoardData.h"
#include "board/BoardLayout.h"

// The scenes of this folder: one board screen for each board that has a screen, by its scene name
// ("SceneBoardCanyon", ...), in board-number order.
std::vector<SceneEntry> boardScenes();

// The boards' script commands: "quickspin on|off" saves the record's quick-spin choice, which the
// next spin on any board plays.
void addBoardScriptCommands(GameContext& ctx);

// Gives a board registered in src/slots its screen: its data and layout rows, and so its scene in the
// catalogue built after this call.
void registerBoardView(const BoardModel& board, const BoardData& data, const BoardLayout& layout);
