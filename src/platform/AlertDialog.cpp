#include "platform/AlertDialog.h"

#include <algorithm>
#include <sstream>
#include <string_view>

#include "platform/AlertCard.h"
#include "platform/Group.h"
#include "platform/RoundedRect.h"
#include "platform/Stage.h"
#include "platform/Text.h"
#include "platform/Transitions.h"

namespace {

using namespace AlertCard;

// The dialog's width, in content units; the rest of its look is the shared alert card's.
constexpr double kPanelWidth = 280;
constexpr double kMessageLineHeight = kMessageSize * 1.35;

// Answers that turn an offer down: never the lit one, which is the offer's own button.
constexpr std::string_view kDeclines[] = {"Next Time", "No Thanks", "Remind Me Later", "Cancel"};

bool declines(const std::string& label) {
    return std::find(std::begin(kDeclines), std::end(kDeclines), label) != std::end(kDeclines);
}

// Draws text smaller when it is wider than room, and gives it that room.
void fitWithin(Text& text, double room) {
    text.room = room;
    const double width = text.width();
    if (width > room && width > 0)
        text.setFont(text.font(), text.fontSize() * room / width * 0.98);
}

// Opening: the card grows from a little larger and the dim fades in, both over kOpenMs.
constexpr double kOpenMs = 150;
constexpr double kOpenScale = 1.12;
constexpr double kOpenAlpha = 0.3;
// Closing: the answered dialog fades out over kCloseMs, where it takes no touches.
constexpr double kCloseMs = 120;

}  // namespace

// Removes only the open dialog's group. One that is fading out is no longer in view_ and removes
// itself when its fade completes.
AlertDialog::~AlertDialog() {
    if (view_ != nullptr)
        view_->removeSelf();
}

void AlertDialog::showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                            std::function<void(int)> onAnswer) {
    // A dialog without buttons could never be answered and would block every request behind it.
    if (buttons.empty())
        buttons.push_back("OK");
    queue_.push_back({{std::move(title), std::move(message), std::move(buttons)}, std::move(onAnswer)});
    // With a dialog open the request just waits, and answer() opens it in its turn.
    if (!open_)
        openFront();
}

std::vector<std::string> AlertDialog::wrap(const std::string& text, double size, double maxWidth) const {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    // Text is measured at a whole pixel size of at least 1, and the width is scaled back to
    // content units. Size 11 at 1.5 pixels per unit rounds to 17 px, so 340 measured pixels count
    // as 340 * 11 / 17 = 220 units.
    const int px = std::max(1, static_cast<int>(size * stage_.view().pixelsPerUnit + 0.5));
    auto fits = [&](const std::string& s) {
        return stage_.renderer().measureText(s, px).width * size / px <= maxWidth;
    };
    // Reading by words turns line breaks and runs of spaces in the text into single gaps.
    while (words >> word) {
        const std::string candidate = line.empty() ? word : line + " " + word;
        // A word is never split: the first one on a line is taken without measuring, even when it
        // is wider than maxWidth.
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

    view_ = stage_.alertLayer().newGroup();
    Rect* dim = stage_.newTouchCover(*view_, kDim);

    // The card is built about its own centre, so that the opening zoom keeps it in place.
    Group* card = view_->newGroup();
    card->x = v.originX + v.width / 2;
    card->y = v.originY + v.height / 2;
    const double textScale = textScale_ ? std::max(1.0, textScale_()) : 1.0;
    const double titleSize = kTitleSize * textScale, messageSize = kMessageSize * textScale;
    const double lineHeight = kMessageLineHeight * textScale;
    const double room = kPanelWidth - 2 * kMargin;
    const auto lines = wrap(d.message, messageSize, room);
    const double panelHeight = kMargin + titleSize * 1.3 + kMargin / 2 +
                               lineHeight * static_cast<double>(lines.size()) + kMargin + kButtonHeight +
                               kButtonDepth + kMargin;
    addPanel(*card, kPanelWidth, panelHeight);

    double y = -panelHeight / 2 + kMargin;
    Text* title = card->newText(d.title, "", titleSize);
    fitWithin(*title, room);
    title->anchorY = 0;
    title->y = y;
    title->colour = kTitleColour;
    y += titleSize * 1.3 + kMargin / 2;
    for (const auto& l : lines) {
        Text* t = card->newText(l, "", messageSize);
        // A single word wider than the card is the one line wrap cannot break.
        fitWithin(*t, room);
        t->anchorY = 0;
        t->y = y;
        t->colour = kMessageColour;
        y += lineHeight;
    }
    y += kMargin / 2;
    Rect* divider = card->newRect(kPanelWidth - 2 * kMargin, 0.75);
    divider->y = y;
    divider->fill = kDivider;
    y += kMargin / 2;

    const int n = static_cast<int>(d.buttons.size());
    // The first answer that takes the offer is lit green (the first of all when none does).
    int primary = 0;
    for (int k = 0; k < n; ++k) {
        if (!declines(d.buttons[static_cast<std::size_t>(k)])) {
            primary = k;
            break;
        }
    }
    const double buttonWidth = (kPanelWidth - 2 * kMargin - kButtonGap * (n - 1)) / n;
    for (int k = 0; k < n; ++k)
        addButton(*card, k, k == primary, d.buttons[static_cast<std::size_t>(k)],
                  -kPanelWidth / 2 + kMargin + k * (buttonWidth + kButtonGap) + buttonWidth / 2,
                  y + kButtonHeight / 2, buttonWidth, kButtonSize * textScale);

    Transitions& tweens = stage_.transitions();
    TweenOptions opening;
    opening.time = kOpenMs;
    TweenTo shown;
    shown.alpha = 1;
    dim->alpha = 0;
    tweens.to(*dim, shown, opening);
    shown.xScale = shown.yScale = 1;
    // Gently: the card only fades in, at its own size.
    const bool gentle = gentle_ && gentle_();
    card->xScale = card->yScale = gentle ? 1 : kOpenScale;
    card->alpha = kOpenAlpha;
    tweens.to(*card, shown, opening);
}

void AlertDialog::addButton(Group& card, int k, bool primary, const std::string& text, double x, double y,
                            double width, double labelSize) {
    const AlertCard::CardButton button = AlertCard::addButton(card, primary, text, x, y, width);
    if (labelSize != button.label->fontSize()) {
        button.label->setFont(button.label->font(), labelSize);
        fitWithin(*button.label, width - 2 * kButtonRadius);
    }
    RoundedRect* face = button.face;
    face->id = "alert." + std::to_string(k + 1);
    // Pressed: the face sinks onto its edge and darkens, while the finger stays on it.
    const auto look = [button](bool pressed) { showPressed(button, pressed); };
    face->setTouchHandler([this, face, look, k](const TouchEvent& e) {
        switch (e.phase) {
            case TouchPhase::Press:
                look(true);
                break;
            case TouchPhase::Move:
                look(face->containsContentPoint(e.position));
                break;
            case TouchPhase::Cancel:
                look(false);
                break;
            case TouchPhase::Release:
                look(false);
                if (face->containsContentPoint(e.position))
                    answer(k + 1);  // removes the button
                break;
        }
        return true;
    });
}

bool AlertDialog::answer(int n) {
    // open_ is tested first, so front() is not reached with an empty queue. A refused call changes
    // nothing.
    if (!open_ || n < 1 || n > static_cast<int>(queue_.front().dialog.buttons.size()))
        return false;
    // Moved out before the pop destroys the entry.
    auto onAnswer = std::move(queue_.front().onAnswer);
    queue_.pop_front();
    open_ = false;
    stage_.input().cancelAll();
    if (view_ != nullptr) {
        Group* closing = view_;
        // The group changes layers, which leaves the alert layer to the next dialog. The fade
        // keeps its own pointer to the group because view_ is cleared below and may soon name
        // another one.
        stage_.closingAlertLayer().insert(stage_.alertLayer().release(view_));
        TweenOptions fade;
        fade.time = kCloseMs;
        fade.onComplete = [closing] { closing->removeSelf(); };
        TweenTo gone;
        gone.alpha = 0;
        stage_.transitions().to(*closing, gone, fade);
        view_ = nullptr;
    }
    // Runs before the callback, so a showAlert() made from the callback queues behind requests
    // already waiting, or opens at once if there are none.
    openFront();
    if (onAnswer)
        onAnswer(n);
    return true;
}
