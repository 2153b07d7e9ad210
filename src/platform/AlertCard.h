#pragma once

#include <string>

#include "platform/Renderer.h"

class Group;
class RoundedRect;
class Text;

// The look of the game's alert card, shared by everything drawn as one on the alert layer (the
// alerts, the sandbox store's purchase sheet): a rounded card with a gold rim over a dimmed screen, a
// gold title over quieter lines, and rounded buttons that stand up on a darker edge. Content units.
namespace AlertCard {

inline constexpr double kPanelRadius = 14;
inline constexpr double kBorder = 1.5;
inline constexpr double kMargin = 14;
inline constexpr double kTitleSize = 16;
inline constexpr double kMessageSize = 11;
inline constexpr double kButtonSize = 12;
inline constexpr double kButtonHeight = 28;
inline constexpr double kButtonRadius = 9;
inline constexpr double kButtonGap = 8;
inline constexpr double kButtonDepth = 2;  // the darker lower edge that makes a button stand up

inline constexpr Rgba kDim{0, 0, 0, 0.5};
inline constexpr Rgba kPanelFill{0.12, 0.08, 0.22, 0.97};
inline constexpr Rgba kPanelRim{0.86, 0.67, 0.27, 1};
inline constexpr Rgba kTitleColour{1, 0.84, 0.35, 1};
inline constexpr Rgba kMessageColour{0.93, 0.92, 0.97, 1};
inline constexpr Rgba kDivider{1, 1, 1, 0.14};
inline constexpr Rgba kShine{1, 1, 1, 0.16};

// A button's face, its face while pressed, and its lower edge.
struct ButtonColours {
    Rgba face, pressed, edge;
};
// The offer's own button (UNLOCK NOW, OK, Buy) is lit green; the others step back.
inline constexpr ButtonColours kPrimaryButton{
    {0.17, 0.62, 0.31, 1}, {0.11, 0.45, 0.22, 1}, {0.07, 0.3, 0.14, 1}};
inline constexpr ButtonColours kOtherButton{
    {0.33, 0.31, 0.48, 1}, {0.23, 0.21, 0.35, 1}, {0.15, 0.13, 0.24, 1}};

// Adds the card's rim and face, width x height units of face, centred at card's origin.
void addPanel(Group& card, double width, double height);

// A button as built: its face takes the touches.
struct CardButton {
    RoundedRect* face;
    RoundedRect* shine;
    Text* label;
    const ButtonColours* colours;
    double y;  // the face's centre when up
};
// Adds a button centred at (x, y) of card, width units wide, lit when primary.
CardButton addButton(Group& card, bool primary, const std::string& text, double x, double y, double width);
// Shows the button up, or pressed: the face sunk onto its edge and darkened.
void showPressed(const CardButton& button, bool pressed);

}  // namespace AlertCard
