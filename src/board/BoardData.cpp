#include "board/BoardData.h"

#include "board/BoardLook.h"

const BoardData& boardData(const BoardModel& board) {
    return boardLook(board).data;
}

OverlayOptions initialOverlayOptions(const BoardModel& board) {
    OverlayOptions options;
    options.effect = SceneEffect::ZoomOutIn;
    options.time = 150;
    options.isModal = true;
    // Only a board with a bonus symbol has the mini game, and carries its parameters.
    options.params = OverlayParams{}.toJson(board.bonusIndex != 0);
    return options;
}

OverlayOptions paytableOverlayOptions() {
    OverlayOptions options;
    options.effect = SceneEffect::ZoomOutIn;
    options.time = 50;
    options.isModal = true;
    options.params = nlohmann::json::object();
    return options;
}
