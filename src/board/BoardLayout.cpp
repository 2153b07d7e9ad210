/*
 * Turns 1-based reel and cell numbers into frame positions: reel 1, cell 2 lies exactly at
 * kReelLeft, kReelTop, and cell 1 one pitch higher.
 */
#include "board/BoardLayout.h"

#include "board/BoardLook.h"

Point BoardLayout::cellTopLeft(int reel, int cell) const {
    return {kReelLeft + (reel - 1) * pitchX(), kReelTop + (cell - 2) * pitchY()};
}

Point BoardLayout::cellCentre(int reel, int cell) const {
    const Point corner = cellTopLeft(reel, cell);
    return {corner.x + cellWidth / 2, corner.y + cellHeight / 2};
}

const BoardLayout& boardLayout(const BoardModel& board) {
    return boardLook(board).layout;
}
