#pragma once

#include "platform/Scene.h"

struct GameContext;

// The lobby. For now an empty scene that, like every scene but the loading page, removes itself
// once hidden, so each visit starts afresh.
class SceneMenu : public Scene {
  public:
    explicit SceneMenu(GameContext& ctx) : ctx_(ctx) {}

    void hide(const SceneEvent& event) override;

  private:
    GameContext& ctx_;
};
