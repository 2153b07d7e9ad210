#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "slots/BoardModel.h"

// The board of a loaded key ("deer"); throws for a key no loaded board has.
inline const BoardModel& boardOf(std::string_view key) {
    const BoardModel* board = boardForKey(key);
    if (board == nullptr)
        throw std::invalid_argument("no loaded board " + std::string(key));
    return *board;
}

// The keys of every loaded board, in board-number order, as the loader gives them.
inline std::vector<std::string_view> loadedBoardKeys() {
    std::vector<std::string_view> keys;
    for (const BoardModel* board : allBoards())
        keys.push_back(board->worldName);
    return keys;
}
