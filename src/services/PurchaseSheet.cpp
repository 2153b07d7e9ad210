/*
 * Builds the purchase confirmation as one group on the stage's alert layer and passes the player's
 * choice to a callback. show() lays out a dimming cover, a panel, four lines of text and two
 * buttons whose handlers share onAnswer_ and differ in the flag they pass. Answering does not
 * remove the sheet by itself; that is left to hide(), which also drops the callback.
 */
#include "services/PurchaseSheet.h"

#include <cstdio>
#include <string>

#include "platform/Group.h"
#include "platform/Shapes.h"
#include "platform/Stage.h"
#include "platform/Text.h"

namespace {

constexpr double kPanelWidth = 240;
constexpr double kPanelHeight = 150;
constexpr double kButtonWidth = 90;
constexpr double kButtonHeight = 26;

struct SheetText {
    const char* text;
    double size;
    double dy;  // from the panel's centre
    Rgba colour;
};

// Rounds to two decimals, so 4.5 gives "$4.50"; snprintf cuts the text to the buffer if a price is
// too long.
std::string priceText(double dollars) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "$%.2f", dollars);
    return buffer;
}

}  // namespace

PurchaseSheet::~PurchaseSheet() {
    hide();
}

void PurchaseSheet::show(std::string_view title, double price, std::function<void(bool)> onAnswer) {
    // Must precede storing the callback, as hide() clears onAnswer_; it also takes down a sheet
    // still showing.
    hide();
    onAnswer_ = std::move(onAnswer);
    const ViewableContent& v = stage_.view();
    const double cx = v.originX + v.width / 2, cy = v.originY + v.height / 2;

    view_ = stage_.alertLayer().newGroup();
    stage_.newTouchCover(*view_, {0, 0, 0, 0.5});
    Rect* panel = view_->newRect(kPanelWidth, kPanelHeight);
    panel->x = cx;
    panel->y = cy;
    panel->fill = {0.95, 0.95, 0.97, 1};

    // These strings own the characters that lines[] points to, so they must live until the loop
    // below has made its texts.
    const std::string titleText(title), price_ = priceText(price);
    const SheetText lines[] = {
        {"Confirm Your In-App Purchase", 13, -52, {0.1, 0.1, 0.1, 1}},
        {titleText.c_str(), 12, -28, {0.1, 0.1, 0.1, 1}},
        {price_.c_str(), 16, -6, {0.1, 0.1, 0.1, 1}},
        {"[Environment: Sandbox] Nothing is charged", 9, 16, {0.45, 0.45, 0.5, 1}},
    };
    for (const SheetText& line : lines) {
        Text* text = view_->newText(line.text, "", line.size);
        text->x = cx;
        text->y = cy + line.dy;
        text->colour = line.colour;
    }

    struct Choice {
        const char* label;
        const char* id;
        double dx;
        bool confirmed;
        Rgba fill;
    };
    // The centres sit 45 + 8 = 53 to either side of the middle, which leaves a gap of 16 between
    // the two buttons.
    for (const Choice& c :
         {Choice{"Cancel", "store.cancel", -kButtonWidth / 2 - 8, false, {0.75, 0.75, 0.78, 1}},
          Choice{"Buy", "store.confirm", kButtonWidth / 2 + 8, true, {0.1, 0.45, 0.95, 1}}}) {
        Rect* button = view_->newRect(kButtonWidth, kButtonHeight);
        button->x = cx + c.dx;
        // 75 - 13 - 12 = 50 below the panel's centre, so 12 of the panel remains under the
        // buttons.
        button->y = cy + kPanelHeight / 2 - kButtonHeight / 2 - 12;
        button->fill = c.fill;
        button->id = c.id;
        // Copied for the handler, which outlives the loop's temporary list of choices.
        const bool confirmed = c.confirmed;
        button->setTouchHandler([this, button, confirmed](const TouchEvent& e) {
            // A release away from the button gives no answer and leaves the sheet up.
            if (e.phase == TouchPhase::Release && button->containsContentPoint(e.position)) {
                // The store answers and calls hide(), which drops the callback: take it first.
                auto onAnswer = onAnswer_;
                if (onAnswer)
                    onAnswer(confirmed);
            }
            return true;
        });
        Text* label = view_->newText(c.label, "", 12);
        label->x = button->x;
        label->y = button->y;
        label->colour = confirmed ? Rgba{1, 1, 1, 1} : Rgba{0.1, 0.1, 0.1, 1};
    }
}

void PurchaseSheet::hide() {
    if (view_ != nullptr) {
        // Cancelled before the group goes, as the button handlers hold plain pointers into it.
        stage_.input().cancelAll();
        view_->removeSelf();
    }
    // With the pointer reset, a repeated hide(), such as the destructor's, skips the removal.
    view_ = nullptr;
    onAnswer_ = nullptr;
}
