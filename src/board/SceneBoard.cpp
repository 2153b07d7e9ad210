#include "board/SceneBoard.h"

#include "app/GameContext.h"
#include "board/BoardState.h"
#include "platform/SceneNavigator.h"
#include "platform/ScriptRegistry.h"
#include "platform/Stage.h"

SceneBoard::SceneBoard(GameContext& ctx, const BoardModel& board)
    : ctx_(ctx), screen_(ctx, board), controller_(ctx, board, screen_) {
    if (ctx_.stage != nullptr) {
        // Several fingers may hold controls at once while a board is loaded.
        multitouchBefore_ = ctx_.stage->input().multitouch();
        ctx_.stage->input().setMultitouch(true);
    }
}

SceneBoard::~SceneBoard() {
    // Removed without being hidden (the game is closing): the controller's own timers and frame
    // callbacks go with it, the screen's here.
    screen_.stop();
    if (ctx_.stage != nullptr)
        ctx_.stage->input().setMultitouch(multitouchBefore_);
}

void SceneBoard::create(const SceneEvent& event) {
    screen_.build(event.view, controller_);
    controller_.onCreate();
    // The field outlives the scene in the registry: once the scene is gone it reads null.
    std::weak_ptr<char> alive = alive_;
    ctx_.stateFields->add("board", [this, alive]() -> nlohmann::json {
        if (alive.expired())
            return nullptr;
        return boardState(controller_, screen_);
    });
}

void SceneBoard::show(const SceneEvent& event) {
    if (event.phase == ScenePhase::Did)
        controller_.onShow();
}

void SceneBoard::hide(const SceneEvent& event) {
    if (event.phase == ScenePhase::Will) {
        controller_.onHide();
        screen_.stop();
        return;
    }
    ctx_.scenes->removeScene(controller_.data().sceneName());
}

void SceneBoard::covered(const SceneEvent&) {
    controller_.onCovered();
}

void SceneBoard::uncovered(const SceneEvent& event) {
    controller_.onUncovered(event.requestedAt);
}
