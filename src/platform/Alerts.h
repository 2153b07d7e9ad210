#pragma once

#include <functional>
#include <string>
#include <vector>

// System alert dialogs: a title, a message and an ordered list of buttons. The answer arrives later
// with the 1-based index of the pressed button. One dialog is open at a time; a second request waits
// until the first is answered.
class Alerts {
  public:
    virtual ~Alerts() = default;
    virtual void showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                           std::function<void(int buttonIndex)> onAnswer) = 0;
};
