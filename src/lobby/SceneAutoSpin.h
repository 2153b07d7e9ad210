#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/Scene.h"

struct GameContext;
class Text;
class RoundedRect;

// The Auto Spin panel, an overlay like the More page: the auto-spin limits, each a plate that a tap
// steps through its choices, saved at once. Opened from the More page (params {"backTo": "SceneMore"}:
// its Back goes there again) or by a long press on Spin when the player asked to be asked (params
// {"start": true}: a Start button begins auto spin as the panel goes, and Back closes it without
// spinning). A plate whose limit is set (or switch is on) is green and underlined with a bar
// (lobby/ChosenMark.h), so not told by colour alone. While it is built the driver's state has an
// "autoSpinPanel" field, null once it is gone. Removes itself once hidden.
class SceneAutoSpin : public Scene {
  public:
    explicit SceneAutoSpin(GameContext& ctx) : ctx_(ctx) {}
    ~SceneAutoSpin() override;

    void create(const SceneEvent& event) override;
    void hide(const SceneEvent& event) override;

  private:
    struct Value {
        RoundedRect* plate = nullptr;
        Text* text = nullptr;
        RoundedRect* mark = nullptr;  // under the text while the limit is set
    };

    void buildValues(Group& view);
    void buildStart(Group& view);
    void close();
    // Shows every value as the record stands.
    void refresh();
    nlohmann::json state() const;

    GameContext& ctx_;
    std::vector<Value> values_;
    bool offersStart_ = false;
    nlohmann::json backTo_;
};
