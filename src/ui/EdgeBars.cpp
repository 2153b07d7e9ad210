/*
 * Places the top and bottom bar pictures of a letterboxed frame, stretched over the full view
 * width, and fills the margins beyond them where the bars stay put. buildEdgeBars works out the
 * frame's top and bottom from the screen centre and the scaled background height, then hands
 * positions to the two helpers. drawsFramePicture answers from the same globals, so its conditions
 * must stay in step with the cases in buildEdgeBars.
 */
#include "ui/EdgeBars.h"

#include <algorithm>
#include <string>

#include "app/GameContext.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Shapes.h"

namespace {

// A strip stretched across the whole screen width at y: its top there (anchorY 0) or its bottom (1).
void strip(Group& group, std::string_view file, const GlobalVariable& g, double left, double y,
           double anchorY) {
    Image* image = group.newImage(std::string(file));
    image->anchorX = 0;
    image->anchorY = anchorY;
    // The floor of 1 keeps a picture reporting zero width from dividing by zero; a 4-wide picture
    // on an 800-wide view gets a scale of 200.
    image->xScale = g.viewWidth / std::max(1.0, image->width());
    image->yScale = g.mScale;
    image->x = left;
    image->y = y;
}

void fill(Group& group, Rgba colour, double left, double top, double width, double height) {
    // With margins only at the sides yMargin is 0, so no empty rectangle is made.
    if (height <= 0)
        return;
    Rect* rect = group.newRect(width, height);
    rect->anchorX = rect->anchorY = 0;
    rect->x = left;
    rect->y = top;
    rect->fill = colour;
}

}  // namespace

void buildEdgeBars(GameContext& context, Group& group, const EdgeBars& bars) {
    const GlobalVariable& g = context.globals;
    if (g.fit != ScreenFit::keepShapes || (g.xMargin <= 0 && g.yMargin <= 0))
        return;
    const double left = g.xCenter - g.viewWidth / 2;
    const double frameTop = g.yCenter - GlobalVariable::boardBackgroundHeight / 2.0 * g.mScale;
    const double frameBottom = g.yCenter + GlobalVariable::boardBackgroundHeight / 2.0 * g.mScale;
    if (bars.hidesBeyond) {
        fill(group, bars.topColour, left, frameTop - g.yMargin, g.viewWidth, g.yMargin);
        fill(group, bars.bottomColour, left, frameBottom, g.viewWidth, g.yMargin);
        strip(group, bars.top, g, left, frameTop, 0);
        strip(group, bars.bottom, g, left, frameBottom, 1);
        return;
    }
    strip(group, bars.top, g, left, frameTop - g.yMargin, 0);
    strip(group, bars.bottom, g, left, frameBottom + g.yMargin, 1);
}

bool drawsFramePicture(const GameContext& context, const EdgeBars& bars) {
    const GlobalVariable& g = context.globals;
    // With no vertical margin the strips land on the frame's own edges, so picture and strips
    // agree.
    return bars.hidesBeyond || g.fit != ScreenFit::keepShapes || g.yMargin <= 0;
}
