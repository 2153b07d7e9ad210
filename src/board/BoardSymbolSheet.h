#pragma once

#include <optional>
#include <string>
#include <string_view>

// What a screen outside the board needs to draw a board's symbols small: its symbol sheet, one
// frame per symbol (symbol n is frame n), and the frame's size in pixels.
struct BoardSymbolSheet {
    std::string file;
    int frameWidth;
    int frameHeight;
    int frames;
};

// The symbol sheet of the board with this scene name; nothing for another name.
std::optional<BoardSymbolSheet> boardSymbolSheet(std::string_view sceneName);
