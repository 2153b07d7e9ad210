/*
 * Builds the card's panel and buttons from rounded rectangles and texts added to the caller's
 * group, back to front. The pointers addButton returns are what showPressed later moves and
 * recolours, so they must still be in the card then.
 */
#include "platform/AlertCard.h"

#include <memory>

#include "platform/Group.h"
#include "platform/RoundedRect.h"
#include "platform/Text.h"

namespace AlertCard {

namespace {

RoundedRect* roundedRect(Group& group, double w, double h, double radius, Rgba fill) {
    auto* r = group.add(std::make_unique<RoundedRect>(group.stage(), w, h, radius));
    r->fill = fill;
    return r;
}

}  // namespace

void addPanel(Group& card, double width, double height) {
    // A 280 wide face gets a 283 wide rim; the radius grows by the same 1.5, so the border stays
    // even round the corners.
    roundedRect(card, width + 2 * kBorder, height + 2 * kBorder, kPanelRadius + kBorder, kPanelRim);
    roundedRect(card, width, height, kPanelRadius, kPanelFill);
}

CardButton addButton(Group& card, bool primary, const std::string& text, double x, double y, double width) {
    const ButtonColours& colours = primary ? kPrimaryButton : kOtherButton;
    RoundedRect* edge = roundedRect(card, width, kButtonHeight, kButtonRadius, colours.edge);
    edge->x = x;
    edge->y = y + kButtonDepth;
    RoundedRect* face = roundedRect(card, width, kButtonHeight, kButtonRadius, colours.face);
    face->x = x;
    face->y = y;
    // 13 high and centred 7 above the face's centre, the shine stays within the face's upper half.
    RoundedRect* shine = roundedRect(card, width - 4, kButtonHeight / 2 - 1, kButtonRadius - 2, kShine);
    shine->x = x;
    shine->y = y - kButtonHeight / 4;
    Text* label = card.newText(text, "", kButtonSize);
    label->x = x;
    label->y = y;
    return {face, shine, label, &colours, y};
}

void showPressed(const CardButton& button, bool pressed) {
    // Offsets start from the stored resting y, so repeated calls never add up.
    const double drop = pressed ? kButtonDepth : 0;
    button.face->fill = pressed ? button.colours->pressed : button.colours->face;
    button.face->y = button.y + drop;
    button.shine->y = button.y - kButtonHeight / 4 + drop;
    button.shine->isVisible = !pressed;
    button.label->y = button.y + drop;
}

}  // namespace AlertCard
