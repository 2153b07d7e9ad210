#include "board/BoardLayout.h"

#include <iterator>
#include <map>
#include <utility>

namespace {

BoardLayout withPictures(const BoardModel& board, BoardLayout layout) {
    const std::string folder = "assets/" + std::string(board.worldName) + "/";
    layout.symbolSheet = folder + "slotGraphics.png";
    layout.background = folder + "background.png";
    return layout;
}

// The shipped rows and those of added boards, by board number; entries never move.
std::map<int, BoardLayout>& layouts() {
    static std::map<int, BoardLayout> rows = [] {
        // Canyon, Deer and Jungle side by side. Cell sizes are fractions of an eighth of the frame
        // (80 x 45): Canyon 1.05 x 1.55, Deer and Jungle 1.1 x 2.05 with gaps of 0.035 x 0.1. Each row:
        // rows, cell w x h, gaps, sheet frame w x h, frames, symbols, borders over the frame,
        // animated winning symbols, boxed win lines.
        const BoardLayout kShipped[] = {{4, 84, 69.75, 7.5, 2.5, 170, 144, 42, 13, false, true, true},
                                        {3, 88, 92.25, 2.8, 4.5, 171, 171, 10, 10, false, false, false},
                                        {3, 88, 92.25, 2.8, 4.5, 170, 144, 12, 12, true, false, false}};
        std::map<int, BoardLayout> shipped;
        for (int number = 0; number < static_cast<int>(std::size(kShipped)); ++number)
            shipped.emplace(number, withPictures(boardByNumber(number), kShipped[number]));
        return shipped;
    }();
    return rows;
}

}  // namespace

Point BoardLayout::cellTopLeft(int reel, int cell) const {
    return {kReelLeft + (reel - 1) * pitchX(), kReelTop + (cell - 2) * pitchY()};
}

Point BoardLayout::cellCentre(int reel, int cell) const {
    const Point corner = cellTopLeft(reel, cell);
    return {corner.x + cellWidth / 2, corner.y + cellHeight / 2};
}

const BoardLayout& boardLayout(const BoardModel& board) {
    return layouts().at(board.number);
}

const BoardLayout& boardLayout(BoardId id) {
    return boardLayout(boardModel(id));
}

const BoardLayout& addBoardLayout(const BoardModel& board, BoardLayout layout) {
    return layouts().try_emplace(board.number, withPictures(board, std::move(layout))).first->second;
}
