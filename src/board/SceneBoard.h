#pragma once

#include <memory>

#include "board/Board.h"
#include "board/BoardScreen.h"
#include "platform/Scene.h"

struct GameContext;

// A board scene: its screen and the board that plays it. Building the scene is loading the
// board (its records take their initial values, multitouch is switched on); create
// builds the screen; show, once complete, starts the per-frame updates and the opening sound; hide,
// as it starts, stops the board and every animation of the screen, and once complete the scene
// removes itself, so every visit starts afresh. While an overlay covers it, its pending next spin and
// review prompt wait. While it exists the driver's state has a "board"
// field (null once it is gone).
class SceneBoard : public Scene {
  public:
    SceneBoard(GameContext& ctx, const BoardModel& board);
    ~SceneBoard() override;

    void create(const SceneEvent& event) override;
    void show(const SceneEvent& event) override;
    void hide(const SceneEvent& event) override;
    void covered(const SceneEvent& event) override;
    void uncovered(const SceneEvent& event) override;

    Board& board() { return board_; }
    const BoardScreen& screen() const { return screen_; }

  private:
    GameContext& ctx_;
    BoardScreen screen_;  // before the board, which holds it
    Board board_;
    bool multitouchBefore_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};
