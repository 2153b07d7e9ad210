#pragma once

#include <nlohmann/json.hpp>

#include "platform/Runtime.h"

struct GameContext;
class BoardControls;
class DisplayObject;
class Group;
class Rect;
class RoundedRect;
class Text;

// Quick spin at hand on the board: a small toggle beside Spin, lit while the record's quickSpin is
// on and saying ON or OFF under its TURBO, that switches it as the More page's switch does (the next spin
// plays the new pace); and, the first time quick spin is on (chosen anywhere) while the board is in sight, a
// hint over the reels that a tap on them stops them, shown for a few seconds once and marked shown in the
// record
// ("quickSpinHintShown"), so it never comes again, not after a restart either.
class BoardHudQuickSpin {
  public:
    // context must outlive this.
    explicit BoardHudQuickSpin(GameContext& context) : context_(context) {}
    ~BoardHudQuickSpin();
    BoardHudQuickSpin(const BoardHudQuickSpin&) = delete;
    BoardHudQuickSpin& operator=(const BoardHudQuickSpin&) = delete;

    // Builds the toggle into view, wired to controls (which must outlive this): a tap does nothing
    // once the board is hidden. From then on it follows the record every frame.
    void build(Group& view, BoardControls& controls);
    // Builds the hint, hidden, into view (over the reels and the buttons).
    void buildHint(Group& view);

    // Whether the toggle is drawn lit.
    bool lit() const { return lit_; }
    // Whether the hint is shown now (from its fade-in to the end of its fade-out).
    bool hintShown() const;
    // The headless state's "turbo": {lit, says (ON or OFF as drawn), hint (its words while shown, else
    // null), box, wordsBox (both lines' texts), touchBox} with boxes {left, top, right, bottom} in
    // content units; null before build.
    nlohmann::json state() const;

  private:
    // Shows the record's choice, changing the drawing only when it changed.
    void showChoice();
    // The hint is due: quick spin is on, the hint was never shown, and nothing covers the board.
    bool hintDue() const;
    void showHint();

    GameContext& context_;
    BoardControls* controls_ = nullptr;
    RoundedRect* rim_ = nullptr;
    RoundedRect* plate_ = nullptr;
    Text* word_ = nullptr;
    Text* says_ = nullptr;  // ON or OFF, under the word
    Rect* touchArea_ = nullptr;
    Group* hint_ = nullptr;
    Text* hintWords_ = nullptr;
    bool lit_ = false;
    FrameCallbackId follow_ = 0;
};
