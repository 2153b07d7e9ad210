#pragma once

#include <string_view>

#include "platform/Geometry.h"
#include "slots/BoardModel.h"

// The reel window of one board and the pictures that tell the three screens apart. Every position is
// in design units of the 640 x 360 board frame, from its centre, x to the right and y downward.
struct BoardLayout {
    BoardId id;
    int rows;                      // visible rows
    double cellWidth, cellHeight;  // w x h of one cell
    double gapX, gapY;             // between reels, between rows
    std::string_view symbolSheet;  // the reel symbols, one frame per symbol (Canyon adds animation frames)
    int frameWidth, frameHeight;   // one frame of the symbol sheet, pixels
    int sheetFrames;               // frames in the symbol sheet
    int symbolCount;               // symbols a spinning or new cell shows: 1 to symbolCount
    std::string_view background;
    bool bordersOverFrame;  // Jungle draws the border sprites above the board frame

    int cellsPerReel() const { return rows + 1; }
    // Distance from one reel's left edge to the next, from one cell's top to the next.
    double pitchX() const { return cellWidth + gapX; }
    double pitchY() const { return cellHeight + gapY; }
    // Top-left corner of cell (reel, cell), both 1-based; cell 1 is the hidden cell above the window.
    Point cellTopLeft(int reel, int cell) const;
    Point cellCentre(int reel, int cell) const;
};

// The top-left corner of the first visible cell of reel 1, on every board.
inline constexpr double kReelLeft = -224.8;
inline constexpr double kReelTop = -153;

// The shared pictures of the board frame and the border sprites on the cells.
namespace BoardPicture {
inline constexpr std::string_view frame = "assets/graphics/backgroundFrame.png";
inline constexpr std::string_view border = "assets/graphics/border.png";
inline constexpr int borderFrameSize = 96;
inline constexpr int borderFrames = 30;
inline constexpr double borderCycleMs = 2000;
}  // namespace BoardPicture

// The layout of a board; every id has one.
const BoardLayout& boardLayout(BoardId id);
