#include "board/SceneBoard.h"

#include "app/GameContext.h"
#include "board/BoardState.h"
#include "platform/SceneNavigator.h"
#include "platform/ScriptRegistry.h"
#include "platform/Stage.h"

SceneBoard::SceneBoard(GameContext& ctx, const BoardModel& board)
    : ctx_(ctx), screen_(ctx, board), board_(ctx, board, screen_) {
    if (ctx_.stage != nullptr) {
        // Several fingers may hold controls at once while a board is loaded.
        multitouchBefore_ = ctx_.stage->input().multitouch();
        ctx_.stage->input().setMultitouch(true);
        // Alerts, the video ad and the store's sheet are drawn on the alert layer: while it shows
        // anything the board is covered and its next spin waits.
        Stage* stage = ctx_.stage;
        board_.driver().setCoverCheck([stage] { return stage->alertLayer().numChildren() > 0; });
    }
}

SceneBoard::~SceneBoard() {
    // Removed without being hidden (the game is closing): the board's own timers and frame
    // callbacks go with it, the screen's here.
    screen_.stop();
    if (ctx_.stage != nullptr)
        ctx_.stage->input().setMultitouch(multitouchBefore_);
}

void SceneBoard::create(const SceneEvent& event) {
    screen_.build(event.view, board_);
    board_.onCreate();
    // The field outlives the scene in the registry: once the scene is gone it reads null.
    std::weak_ptr<char> alive = alive_;
    ctx_.stateFields->add("board", [this, alive]() -> nlohmann::json {
        if (alive.expired())
            return nullptr;
        return boardState(board_, screen_);
    });
}

void SceneBoard::show(const SceneEvent& event) {
    if (event.phase == ScenePhase::Did)
        board_.onShow();
}

void SceneBoard::hide(const SceneEvent& event) {
    if (event.phase == ScenePhase::Will) {
        board_.onHide();
        screen_.stop();
        return;
    }
    ctx_.scenes->removeScene(board_.data().sceneName());
}

void SceneBoard::covered(const SceneEvent&) {
    board_.onCovered();
}

void SceneBoard::uncovered(const SceneEvent& event) {
    board_.onUncovered(event.requestedAt);
}
