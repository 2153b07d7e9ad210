#pragma once

#include <string_view>

#include "platform/Geometry.h"

struct GameContext;
class Group;

// A frame's bars (top and bottom, drawn across the whole 640-unit frame) carried to the screen's edges
// when the frame keeps its shape on a screen of another shape: each bar's picture (a strip a few
// pixels wide, one pixel a design unit high) stretched across the whole width. A frame that hides
// what moves past it (spinning cells) keeps its bars where they are and fills on past them with the
// bar's outer colour up to the screen's edge; any other has its bars moved to the screen's edges,
// its background showing between. Nothing when stretched.
struct EdgeBars {
    std::string_view top;     // the top bar's strip, its top at the frame's top
    std::string_view bottom;  // the bottom bar's strip, its bottom at the frame's bottom
    Rgba topColour;           // the top bar's colour at its top
    Rgba bottomColour;        // the bottom bar's colour at its bottom
    bool hidesBeyond;         // the bars stay and the margins past them are filled
};

// Adds bars' strips and fills to group (under the frame picture that is drawn over them).
void buildEdgeBars(GameContext& context, Group& group, const EdgeBars& bars);
// Whether the frame picture itself is to be drawn: not when its bars would stand inside the screen
// while the strips stand at its edges.
bool drawsFramePicture(const GameContext& context, const EdgeBars& bars);
