/*
 * Builds the payment sheet as a group on the stage's alert layer and hands the player's choice to
 * a callback. show() replaces a sheet already up, lays the card out from top to bottom around the
 * view's centre and gives both buttons a touch handler. A release over a button calls onAnswer_
 * with true for Buy and false for Cancel. The sheet does not close itself then: it stays until
 * hide() is called.
 */
#include "services/PurchaseSheet.h"

#include <cstdio>
#include <string>

#include "platform/AlertCard.h"
#include "platform/Group.h"
#include "platform/RoundedRect.h"
#include "platform/Shapes.h"
#include "platform/Stage.h"
#include "platform/Text.h"

namespace {

using namespace AlertCard;

// The sheet is an alert card: as wide, with the same title, lines, divider and buttons.
constexpr double kPanelWidth = 280;
constexpr double kLineHeight = kMessageSize * 1.35;
constexpr double kPriceSize = 14;
constexpr Rgba kNoteColour{0.7, 0.68, 0.8, 1};
constexpr const char* kTitle = "Confirm Your In-App Purchase";
constexpr const char* kNote = "[Environment: Sandbox] Nothing is charged";

struct SheetLine {
    std::string text;
    double size;
    Rgba colour;
};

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
    hide();
    onAnswer_ = std::move(onAnswer);
    const ViewableContent& v = stage_.view();

    view_ = stage_.alertLayer().newGroup();
    stage_.newTouchCover(*view_, kDim);
    Group* card = view_->newGroup();
    card->x = v.originX + v.width / 2;
    card->y = v.originY + v.height / 2;

    const SheetLine lines[] = {
        {std::string(title), kMessageSize, kMessageColour},
        {priceText(price), kPriceSize, kMessageColour},
        {kNote, kMessageSize * 0.85, kNoteColour},
    };
    const double linesHeight = kLineHeight * 2 + kPriceSize * 1.35;
    // The height must add up the same steps that y takes below, or the buttons leave the panel.
    // The kMargin before the buttons is split in two around the divider, and the note, smaller
    // than the full line reserved for it, leaves a little spare at the bottom.
    const double panelHeight = kMargin + kTitleSize * 1.3 + kMargin / 2 + linesHeight + kMargin +
                               kButtonHeight + kButtonDepth + kMargin;
    addPanel(*card, kPanelWidth, panelHeight);

    // Positions are relative to the card's centre, so the top edge is at minus half the height.
    double y = -panelHeight / 2 + kMargin;
    Text* heading = card->newText(kTitle, "", kTitleSize);
    heading->anchorY = 0;
    heading->y = y;
    heading->colour = kTitleColour;
    y += kTitleSize * 1.3 + kMargin / 2;
    for (const SheetLine& line : lines) {
        Text* text = card->newText(line.text, "", line.size);
        text->anchorY = 0;
        text->y = y;
        text->colour = line.colour;
        text->room = kPanelWidth - 2 * kMargin;
        y += line.size * 1.35;
    }
    y += kMargin / 2;
    Rect* divider = card->newRect(kPanelWidth - 2 * kMargin, 0.75);
    divider->y = y;
    divider->fill = kDivider;
    y += kMargin / 2;

    struct Choice {
        const char* label;
        const char* id;
        bool confirmed;
    };
    const double buttonWidth = (kPanelWidth - 2 * kMargin - kButtonGap) / 2;
    int k = 0;
    for (const Choice& c : {Choice{"Cancel", "store.cancel", false}, Choice{"Buy", "store.confirm", true}}) {
        // The two centres lie evenly about the middle. With a margin of 20 and a gap of 10,
        // buttonWidth would be 115 and the centres -62.5 and 62.5.
        const double x = -kPanelWidth / 2 + kMargin + k++ * (buttonWidth + kButtonGap) + buttonWidth / 2;
        const AlertCard::CardButton button =
            addButton(*card, c.confirmed, c.label, x, y + kButtonHeight / 2, buttonWidth);
        RoundedRect* face = button.face;
        face->id = c.id;
        const bool confirmed = c.confirmed;
        face->setTouchHandler([this, button, face, confirmed](const TouchEvent& e) {
            switch (e.phase) {
                case TouchPhase::Press:
                    showPressed(button, true);
                    break;
                case TouchPhase::Move:
                    showPressed(button, face->containsContentPoint(e.position));
                    break;
                case TouchPhase::Cancel:
                    showPressed(button, false);
                    break;
                case TouchPhase::Release:
                    // Restored before answering, because the answer may remove the sheet and this
                    // button with it.
                    showPressed(button, false);
                    if (face->containsContentPoint(e.position)) {
                        // The store answers and calls hide(), which drops the callback: take it first.
                        auto answer = onAnswer_;
                        if (answer)
                            answer(confirmed);
                    }
                    break;
            }
            return true;
        });
    }
}

void PurchaseSheet::hide() {
    if (view_ != nullptr) {
        // Touches are cancelled while the buttons still exist, as their Cancel case redraws them.
        // With no sheet up, touches elsewhere are left alone.
        stage_.input().cancelAll();
        view_->removeSelf();
    }
    view_ = nullptr;
    onAnswer_ = nullptr;
}
