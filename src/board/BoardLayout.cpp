#include "board/BoardLayout.h"

#include <array>

namespace {

// Canyon, Deer and Jungle side by side. Cell sizes are fractions of an eighth of the frame (80 x 45):
// Canyon 1.05 x 1.55, Deer and Jungle 1.1 x 2.05 with gaps of 0.035 x 0.1.
constexpr std::array<BoardLayout, 3> kLayouts = {{
    {BoardId::Canyon, 4, 84, 69.75, 7.5, 2.5, "assets/canyon/slotGraphics.png", 170, 144, 42, 13,
     "assets/canyon/background.png", false},
    {BoardId::Deer, 3, 88, 92.25, 2.8, 4.5, "assets/deer/slotGraphics.png", 171, 171, 10, 10,
     "assets/deer/background.png", false},
    {BoardId::Jungle, 3, 88, 92.25, 2.8, 4.5, "assets/jungle/slotGraphics.png", 170, 144, 12, 12,
     "assets/jungle/background.png", true},
}};

}  // namespace

Point BoardLayout::cellTopLeft(int reel, int cell) const {
    return {kReelLeft + (reel - 1) * pitchX(), kReelTop + (cell - 2) * pitchY()};
}

Point BoardLayout::cellCentre(int reel, int cell) const {
    const Point corner = cellTopLeft(reel, cell);
    return {corner.x + cellWidth / 2, corner.y + cellHeight / 2};
}

const BoardLayout& boardLayout(BoardId id) {
    return kLayouts[static_cast<std::size_t>(id)];
}
