#pragma once

#include "board/BoardActions.h"
#include "board/BoardControls.h"
#include "board/BoardData.h"
#include "board/BoardPresentation.h"
#include "board/BoardReminder.h"
#include "board/SpinDriver.h"
#include "platform/Runtime.h"

struct GameContext;

// One loaded board without its screen: the spin driver and the actions between spins over the
// controls they share, and the lifecycle the board scene calls. Constructing it is loading the board:
// the sounds are loaded, every record takes its initial value.
class Board {
  public:
    // context and presentation must outlive this.
    Board(GameContext& context, const BoardModel& board, BoardPresentation& presentation);
    ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // The screen is built: the level is computed and shown, the countdown text starts updating.
    void onCreate();
    // Fully shown: the per-frame HUD, long-press and play-time reminder checks start; the opening
    // sound plays.
    void onShow();
    // Hiding starts: per-frame updates, the line cycle and all audio stop, and every pending timer of
    // this board is cancelled (count-ups go on: they credit coins already won). Answers of alerts it
    // opened are ignored from then on, and no spin starts any more. What a spin chain cut short would
    // still have paid (its free spins, its mini game) is paid at once.
    void onHide();
    // An overlay covers the board: the pending next spin and review prompt pause.
    void onCovered() { driver_.onCovered(); }
    // The overlay has gone: they go on with the time they had left, counted from sinceMs (now when
    // not given).
    void onUncovered() { driver_.onUncovered(); }
    void onUncovered(double sinceMs) { driver_.onUncovered(sinceMs); }

    SpinDriver& driver() { return driver_; }
    const SpinDriver& driver() const { return driver_; }
    BoardActions& actions() { return actions_; }
    const BoardActions& actions() const { return actions_; }
    BoardControls& controls() { return controls_; }
    const BoardControls& controls() const { return controls_; }
    const BoardData& data() const { return data_; }

  private:
    void removeFrameCallbacks();
    // A long press on Spin would start auto spin: with "Ask Before Auto Spin" on, the Auto Spin panel
    // opens with Start instead (true).
    bool askBeforeAutoSpin();
    // Per frame: the panel's Start was tapped and the board is seen again: auto spin starts.
    void startAskedAutoSpin();

    GameContext& context_;
    const BoardData& data_;
    BoardPresentation& presentation_;
    BoardControls controls_;
    SpinDriver driver_;
    BoardActions actions_;
    BoardReminder reminder_;
    FrameCallbackId countdownCallback_ = 0;
    FrameCallbackId hudCallback_ = 0;
    FrameCallbackId autoBetCallback_ = 0;
    FrameCallbackId reminderCallback_ = 0;
};
