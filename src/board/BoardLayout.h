#pragma once

#include <string>
#include <string_view>

#include "platform/Geometry.h"
#include "slots/BoardModel.h"
#include "ui/EdgeBars.h"

// The reel window of one board, the pictures and the ways of showing a win that tell the screens
// apart. Every position is in design units of the 640 x 360 board frame, from its centre, x to the
// right and y downward.
struct BoardLayout {
    int rows;                      // visible rows
    double cellWidth, cellHeight;  // w x h of one cell
    double gapX, gapY;             // between reels, between rows
    int frameWidth, frameHeight;   // one frame of the symbol sheet, pixels
    int sheetFrames;               // frames in the symbol sheet
    int symbolCount;               // symbols a spinning or new cell shows: 1 to symbolCount
    bool bordersOverFrame;         // Jungle draws the border sprites above the board frame
    // Canyon: a winning symbol plays its own animation (frames after the stills on the sheet, or a
    // flip or dim); the others light the cell's border sprite.
    bool animatesWinningSymbols;
    // Canyon: a win line boxes the cells it won on and takes a colour of the line palette, silently;
    // the others trace the cell centres in a random colour, each with the line sound.
    bool boxesWinningCells;
    // The board's art folder, "assets/<art>/" (its key's, or the board it borrows art from), and two
    // of its pictures.
    std::string artFolder = {};
    std::string symbolSheet = {};  // "assets/<key>/slotGraphics.png": one frame per symbol, then animations
    std::string background = {};   // "assets/<key>/background.png"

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
inline constexpr EdgeBars bars = {"assets/graphics/frameTopBar.png",
                                  "assets/graphics/frameBottomBar.png",
                                  {0x3a / 255.0, 0x15 / 255.0, 0x50 / 255.0, 1},
                                  {0x3e / 255.0, 0x18 / 255.0, 0x58 / 255.0, 1},
                                  true};
inline constexpr std::string_view border = "assets/graphics/border.png";
inline constexpr int borderFrameSize = 96;
inline constexpr int borderFrames = 30;
inline constexpr double borderCycleMs = 2000;
}  // namespace BoardPicture

// The layout of a loaded board, read from its file's "look" on first use (board/BoardLook.h).
const BoardLayout& boardLayout(const BoardModel& board);
