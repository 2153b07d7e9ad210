#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/Alerts.h"

class Stage;
class Group;

// Alert dialogs drawn by the game itself, over everything on the stage's alert layer, so they look
// and behave the same in the window and headless: a rounded card over a dimmed screen that zooms
// and fades in over 150 ms (on the runtime's clock), with rounded buttons that sink while pressed.
// While one is open only its buttons take touches, from its first frame on. Requests made while
// one is open wait in order. Button k (1-based) has the touch id "alert.k". An answered dialog
// goes at once, so the game beneath takes touches again in the same frame.
class AlertDialog : public Alerts {
  public:
    struct Open {
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
    };

    explicit AlertDialog(Stage& stage) : stage_(stage) {}
    ~AlertDialog() override;

    void showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                   std::function<void(int buttonIndex)> onAnswer) override;

    // Asked as each dialog opens: while it answers true the card fades in without its zoom.
    void setGentleMotion(std::function<bool()> gentle) { gentle_ = std::move(gentle); }
    // Asked as each dialog opens: the share of their design sizes its title, message and button
    // labels are written at (1 without it); the card grows to hold the message, and a title or label
    // wider than its room is drawn smaller to fit.
    void setTextScale(std::function<double()> scale) { textScale_ = std::move(scale); }

    // The dialog shown now, or nullptr.
    const Open* current() const { return open_ ? &queue_.front().dialog : nullptr; }
    // Presses button n (1-based) of the open dialog: it closes, the next waiting one opens, then
    // the answer is delivered. False when no dialog is open or n names no button.
    bool answer(int n);

  private:
    struct Pending {
        Open dialog;
        std::function<void(int)> onAnswer;
    };
    void openFront();
    // Button k (0-based) of the open dialog, centred at (x, y) of the card, width units wide; the
    // primary one (the offer) green, the others muted.
    void addButton(Group& card, int k, bool primary, const std::string& text, double x, double y,
                   double width, double labelSize);
    // Splits text into lines no wider than maxWidth content units at size.
    std::vector<std::string> wrap(const std::string& text, double size, double maxWidth) const;

    Stage& stage_;
    std::deque<Pending> queue_;
    bool open_ = false;
    Group* view_ = nullptr;
    std::function<bool()> gentle_;
    std::function<double()> textScale_;
};
