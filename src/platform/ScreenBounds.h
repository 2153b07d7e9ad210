#pragma once

#include <string>
#include <vector>

#include "platform/DisplayObject.h"

// A shown thing and its box in screen pixels, as the stage draws it (cut to its clipping parent).
struct ShownBox {
    std::string picture;  // the picture's file, for a picture or a button
    std::string text;     // the string, for a live text
    std::string kind;     // what else it is ("sprite", "shape"), with its id when it has one
    double left = 0, top = 0, right = 0, bottom = 0;
    bool isPicture = false;    // a plain picture (not a button, a text, a sprite or a shape)
    bool isSolidFill = false;  // a rectangle of one colour, opaque
};

// Every object under root that the stage would draw (shown, not wholly off the screen, not wholly
// clipped away), skipping what crosses the screen's edges by design, with its box through toPixels
// (content units to screen pixels) on a width x height screen.
std::vector<ShownBox> shownBoxes(const DisplayObject& root, const Affine& toPixels, double width,
                                 double height);

// The boxes that run past an edge of a width x height screen while they do not reach the opposite
// edge. Something that spans the screen along an axis (a background drawn to cover it, a bar carried
// to both edges) is meant to be cut there; so is one whose part on the screen lies under a picture
// drawn after it (reel cells passing under the bars). shown is in drawing order.
std::vector<ShownBox> outsideScreen(const std::vector<ShownBox>& shown, double width, double height);

// The boxes of under that a picture of over covers in part; pictures that span the whole screen
// (backgrounds, dims) cover nothing here.
std::vector<ShownBox> coveredBy(const std::vector<ShownBox>& under, const std::vector<ShownBox>& over,
                                double width, double height);
