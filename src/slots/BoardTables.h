#pragma once

#include "slots/BoardModel.h"

// The model half of registerBoard: registers the identity row and keeps a copy of the model with its
// number and names filled in. Its tables are not built yet.
const BoardModel& addBoardModel(const BoardModel& model, const BoardIdentityRow& identity);

// The line, scan and draw tables of a board added after start-up, built when it is registered
// (the shipped boards' tables are built before main). Each is called once per added board.
void prepareLineTables(const BoardModel& board);
void prepareScanTables(const BoardModel& board);
void prepareDraws(const BoardModel& board);

// How many boards have their tables built before main: board numbers below it index those arrays.
inline constexpr int kShippedBoardCount = 3;
