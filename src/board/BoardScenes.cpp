#include "board/BoardScenes.h"

#include <memory>

#include "board/SceneBoard.h"

std::vector<SceneEntry> boardScenes() {
    std::vector<SceneEntry> scenes;
    for (const BoardModel* board : allBoards()) {
        if (!hasBoardData(*board))
            continue;
        scenes.push_back({board->sceneName, [board](GameContext& ctx) -> std::unique_ptr<Scene> {
                              return std::make_unique<SceneBoard>(ctx, *board);
                          }});
    }
    return scenes;
}

void registerBoardView(const BoardModel& board, const BoardData& data, const BoardLayout& layout) {
    addBoardLayout(board, layout);
    addBoardData(board, data);
}
