#pragma once

#include <nlohmann/json.hpp>

class Board;
class BoardScreen;

// The "board" field of the headless driver's state: what the board shows and where its spin cycle
// stands. Keys: name, grid (the visible rows top down, each the symbols of reels 1 to 5 as now on
// screen), resultGrid (the same rows of the spin result: the generated grid, as features change it),
// spinning, lastWin, level, useBoostNumber, isFreespin, freespinLeft, isAutospin, isSuperSpin, superSpinLeft,
// winningLineIndex, shownLine (the line drawn now, or null), highlighted (cells started), buttonsEnabled
// (each main button: whether it responds), panelOpen, boostShown (the indicator's boost, 1 for none), markers
// {spinButton, autoSpin, freeSpin}, hud {coins, gems, totalBet, lastWin, level, freeSpinCount (null while
// hidden), countdown} and feature (the board's own layers).
nlohmann::json boardState(const Board& board, const BoardScreen& screen);
