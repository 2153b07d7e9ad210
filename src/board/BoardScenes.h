#pragma once

#include <vector>

#include "app/SceneEntry.h"
#include "board/BoardData.h"
#include "board/BoardLayout.h"

// The scenes of this folder: one board screen for each board that has a screen, by its scene name
// ("SceneBoardCanyon", ...), in board-number order.
std::vector<SceneEntry> boardScenes();

// Gives a board registered in src/slots its screen: its data and layout rows, and so its scene in the
// catalogue built after this call.
void registerBoardView(const BoardModel& board, const BoardData& data, const BoardLayout& layout);
