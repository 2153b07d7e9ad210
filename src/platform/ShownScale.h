#pragma once

#include <string>
#include <vector>

#include "platform/DisplayObject.h"

// How much one shown picture or live text is enlarged: target pixels per pixel it was drawn with.
struct ShownScale {
    std::string picture;  // the picture's file, for a picture, a button or a sprite (its sheet's)
    std::string text;     // the string, for a live text or a button's caption
    double scale = 1;
};

// Every shown picture, button, sprite (its sheet, with the captions of the frame it shows) and live
// text under root (every group above it visible), with its enlargement at pixelsPerUnit target
// pixels per content unit (the larger of its two axes).
std::vector<ShownScale> shownScales(const DisplayObject& root, double pixelsPerUnit);
