#pragma once

#include <string>

class DisplayObject;
class Text;

// Numbers that grow with the player's balances are shown in boxes of fixed width: a text keeps its
// design size while it fits and shrinks just enough when it would not. Widths are in the units of
// the text's parent (content units for a scene's own objects).
namespace TextFit {

// The smallest size a fitted text is drawn at, content units: below it a text is left to overflow.
inline constexpr double kSmallestSize = 1;

// Shows content in text at designSize, or at the largest smaller size whose drawn width is at most
// maxWidth. The same content again, already fitted, costs nothing (no measuring, no new texture).
void show(Text& text, const std::string& content, double designSize, double maxWidth);

// The left and right edges of an unrotated object, in its parent's units.
double leftEdge(const DisplayObject& object);
double rightEdge(const DisplayObject& object);

}  // namespace TextFit
