#pragma once

#include <initializer_list>
#include <vector>

#include "slots/BoardModel.h"
#include "slots/SpinResult.h"

// A grid written as the player sees it: visible rows top to bottom, each with reels 1 to 5. The hidden
// cells hold `hidden` reel by reel; those not given hold 0, no symbol at all.
inline Grid gridFromRows(const BoardModel& /*board*/, std::initializer_list<std::initializer_list<int>> rows,
                         std::initializer_list<int> hidden = {}) {
    Grid grid{};
    int row = 1;
    for (const auto& cells : rows) {
        int reel = 1;
        for (int symbol : cells)
            grid[reel++ - 1][row] = static_cast<std::uint8_t>(symbol);
        ++row;
    }
    int reel = 1;
    for (int symbol : hidden)
        grid[reel++ - 1][0] = static_cast<std::uint8_t>(symbol);
    return grid;
}

// The symbol at visible row r of a reel.
inline int visible(const Grid& grid, int reel, int row) {
    return grid[reel - 1][row];
}
