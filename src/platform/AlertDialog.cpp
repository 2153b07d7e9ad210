#include "platform/AlertDialog.h"

#include <algorithm>
#include <sstream>

#include "platform/Group.h"
#include "platform/Shapes.h"
#include "platform/Stage.h"
#include "platform/Text.h"

namespace {
constexpr double kPanelWidth = 300;
constexpr double kTitleSize = 15;
constexpr double kMessageSize = 11;
constexpr double kButtonSize = 12;
constexpr double kButtonHeight = 26;
constexpr double kMargin = 12;
}  // namespace

AlertDialog::~AlertDialog() {
    if (view_ != nullptr)
        view_->removeSelf();
}

void AlertDialog::showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                            std::function<void(int)> onAnswer) {
    if (buttons.empty())
        buttons.push_back("OK");
    queue_.push_back({{std::move(title), std::move(message), std::move(buttons)}, std::move(onAnswer)});
    if (!open_)
        openFront();
}

std::vector<std::string> AlertDialog::wrap(const std::string& text, double size, double maxWidth) const {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    const int px = std::max(1, static_cast<int>(size * stage_.view().pixelsPerUnit + 0.5));
    auto fits = [&](const std::string& s) {
        return stage_.renderer().measureText(s, px).width * size / px <= maxWidth;
    };
    while (words >> word) {
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (line.empty() || fits(candidate)) {
            line = candidate;
        } else {
            lines.push_back(line);
            line = word;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

void AlertDialog::openFront() {
    if (queue_.empty())
        return;
    open_ = true;
    const Open& d = queue_.front().dialog;
    const ViewableContent& v = stage_.view();
    const double cx = v.originX + v.width / 2, cy = v.originY + v.height / 2;

    view_ = stage_.alertLayer().newGroup();
    stage_.newTouchCover(*view_, {0, 0, 0, 0.5});

    const auto lines = wrap(d.message, kMessageSize, kPanelWidth - 2 * kMargin);
    const double lineHeight = kMessageSize * 1.3;
    const double panelHeight = kMargin + kTitleSize * 1.4 + lineHeight * static_cast<double>(lines.size()) +
                               kMargin + kButtonHeight + kMargin;
    Rect* panel = view_->newRect(kPanelWidth, panelHeight);
    panel->x = cx;
    panel->y = cy;
    panel->fill = {0.12, 0.12, 0.16, 0.96};

    double y = cy - panelHeight / 2 + kMargin;
    Text* title = view_->newText(d.title, "", kTitleSize);
    title->anchorY = 0;
    title->x = cx;
    title->y = y;
    y += kTitleSize * 1.4;
    for (const auto& l : lines) {
        Text* t = view_->newText(l, "", kMessageSize);
        t->anchorY = 0;
        t->x = cx;
        t->y = y;
        t->colour = {0.9, 0.9, 0.9, 1};
        y += lineHeight;
    }
    y += kMargin;

    const int n = static_cast<int>(d.buttons.size());
    const double gap = 8;
    const double buttonWidth = (kPanelWidth - 2 * kMargin - gap * (n - 1)) / n;
    for (int k = 0; k < n; ++k) {
        Rect* button = view_->newRect(buttonWidth, kButtonHeight);
        button->anchorX = 0;
        button->anchorY = 0;
        button->x = cx - kPanelWidth / 2 + kMargin + k * (buttonWidth + gap);
        button->y = y;
        button->fill = {0.3, 0.3, 0.4, 1};
        button->id = "alert." + std::to_string(k + 1);
        button->setTouchHandler([this, button, k](const TouchEvent& e) {
            if (e.phase == TouchPhase::Press)
                button->fill = {0.5, 0.5, 0.65, 1};
            if (e.phase == TouchPhase::Cancel)
                button->fill = {0.3, 0.3, 0.4, 1};
            if (e.phase == TouchPhase::Release) {
                button->fill = {0.3, 0.3, 0.4, 1};
                if (button->containsContentPoint(e.position))
                    answer(k + 1);  // removes button
            }
            return true;
        });
        Text* label = view_->newText(d.buttons[static_cast<std::size_t>(k)], "", kButtonSize);
        label->x = button->x + buttonWidth / 2;
        label->y = y + kButtonHeight / 2;
    }
}

bool AlertDialog::answer(int n) {
    if (!open_ || n < 1 || n > static_cast<int>(queue_.front().dialog.buttons.size()))
        return false;
    auto onAnswer = std::move(queue_.front().onAnswer);
    queue_.pop_front();
    open_ = false;
    stage_.input().cancelAll();
    if (view_ != nullptr) {
        view_->removeSelf();
        view_ = nullptr;
    }
    openFront();
    if (onAnswer)
        onAnswer(n);
    return true;
}
