#include "lobby/ChosenMark.h"

#include <memory>

#include "app/GameContext.h"
#include "platform/Group.h"
#include "platform/RoundedRect.h"
#include "ui/UtilityImage.h"

namespace ChosenMark {

namespace {

// The bar's size and place in design units: its height, its share of the control's width, its gap
// below the control, and its rise from a plate's foot.
constexpr double kHeight = 2.5;
constexpr double kWidthShare = 0.6;
constexpr double kGap = 1.5;
constexpr double kPlateRise = 2;

RoundedRect* bar(GameContext& ctx, Group& view, double width, Point centre) {
    const double height = kHeight * ctx.globals.yScale;
    auto* r = view.add(std::make_unique<RoundedRect>(view.stage(), width, height, height / 2));
    r->fill = kColour;
    r->x = centre.x;
    r->y = centre.y;
    r->isVisible = false;
    return r;
}

}  // namespace

RoundedRect* under(GameContext& ctx, Group& view, const DisplayObject& control) {
    const double width = control.width() * control.xScale;
    const double height = control.height() * control.yScale;
    const double centreX = control.x + (0.5 - control.anchorX) * width;
    const double foot = control.y + (1 - control.anchorY) * height;
    const double gap = (kGap + kHeight / 2) * ctx.globals.yScale;
    return bar(ctx, view, width * kWidthShare, {centreX, foot + gap});
}

RoundedRect* inPlate(GameContext& ctx, Group& view, Point at, double width, double height) {
    const GlobalVariable& g = ctx.globals;
    const Point p = UtilityImage::screenPosition(ctx, at);
    const double rise = kPlateRise + kHeight / 2;
    return bar(ctx, view, width * kWidthShare * g.xScale, {p.x, p.y + (height / 2 - rise) * g.yScale});
}

}  // namespace ChosenMark
