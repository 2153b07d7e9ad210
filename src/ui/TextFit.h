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
// A whole number that would have to shrink below this share of its design size is abbreviated.
inline constexpr double kReadableShare = 0.7;

// Shows content in text at designSize, or at the largest smaller size whose drawn width is at most
// maxWidth; a whole number (digits in groups of three) that would shrink below kReadableShare of
// designSize is shown abbreviated (abbreviated) and fitted the same way. maxWidth becomes the text's
// room. The same content again, already fitted, costs nothing (no measuring, no new texture).
void show(Text& text, const std::string& content, double designSize, double maxWidth);

// A whole number written with or without group commas ("4,000,300,000") in three significant
// digits and a suffix: K, M, B, T, Qa, Qi ("4B", "12.5M", "9.22Qi"), a leading plus sign kept
// ("+250B"); under 10,000, or anything that is not such a number, unchanged.
std::string abbreviated(const std::string& number);

// The left and right edges of an unrotated object, in its parent's units.
double leftEdge(const DisplayObject& object);
double rightEdge(const DisplayObject& object);

}  // namespace TextFit
