#pragma once

#include "platform/Scene.h"

struct GameContext;
class Button;
class Group;

// The options overlay, opened from the lobby and from every board: the sound switch, the store page to
// rate the game, and two prepared mails (recommend the game; join the mailing list) to the support
// address. Every change is saved at once; the lobby's music follows the switch on the next frame and
// the boards start no new sound while it is off. "More" puts the More page (SceneMore) in its place.
// On the panel's bottom edge, either side of the lobby's countdown beneath, stand "More" and the
// Show Session switch (the board's sitting line, "showSitting"). While it is built the driver's
// state has an "options" field (null once it is gone). Reads no parameters; removes itself once
// hidden.
class SceneOption : public Scene {
  public:
    explicit SceneOption(GameContext& ctx) : ctx_(ctx) {}
    ~SceneOption() override;

    void create(const SceneEvent& event) override;
    void hide(const SceneEvent& event) override;

  private:
    // Writes soundOn and shows the button of the new state.
    void setSound(bool on);
    void rate();
    // Builds the Show Session switch, showing the record's choice.
    void buildSessionSwitch(Group& view);
    // Writes showSitting and shows the switch of the new state.
    void setShowSitting(bool on);

    GameContext& ctx_;
    Button* soundOn_ = nullptr;
    Button* soundOff_ = nullptr;
    Button* sessionOn_ = nullptr;
    Button* sessionOff_ = nullptr;
    Button* more_ = nullptr;
};
