#pragma once

#include <functional>
#include <memory>

struct GameContext;
class BoardControls;
class SpinDriver;

// The play-time reminder on a board: it shows between spins, never in the middle of one. On a board
// at rest (no chain under way, no auto spin, no overlay, Spin responding and not held) it shows as
// soon as it falls due; on auto spin it waits for the chain under way to end and shows as the next
// auto spin falls due, which then waits for the answer: "Keep Playing" starts it, "Back to Lobby"
// leaves the board, "See History" opens the spin history over the board and starts it once the
// history has closed. Answers that come once the board is hidden are dropped.
class BoardReminder {
  public:
    // context, driver and controls must outlive this.
    BoardReminder(GameContext& context, SpinDriver& driver, BoardControls& controls);

    // Per frame while the board is shown: a due reminder shows if the board is at rest.
    void update();
    // The next auto spin is due: true when a reminder is due and now shows (spin runs after "Keep
    // Playing"); false when none is, and the caller spins at once.
    bool holdAutoSpin(std::function<void()> spin);

  private:
    // An auto spin held for the history the player went to see from the reminder.
    struct AfterHistory {
        std::function<void()> spin;
        bool opened = false;  // the history has been seen open
    };

    bool atRest() const;
    // Starts the held auto spin once the history has opened and closed again.
    void resumeAfterHistory();
    // Offers the reminder; keepPlaying runs after "Keep Playing" while the board is still shown.
    bool offer(std::function<void()> keepPlaying);

    GameContext& context_;
    SpinDriver& driver_;
    BoardControls& controls_;
    AfterHistory afterHistory_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();  // expires with the board
};
