/*
 * Makes the two drawn controls in the same way: a design point goes through screenPosition, and
 * the object is returned for the caller to keep and change. No state is held between calls.
 */
#include "lobby/TapPlate.h"

#include <memory>
#include <string>

#include "app/GameContext.h"
#include "platform/Group.h"
#include "platform/RoundedRect.h"
#include "platform/Text.h"
#include "ui/UtilityImage.h"

namespace TapPlate {

RoundedRect* add(GameContext& ctx, Group& view, std::string_view id, Point at, double width, double height,
                 Rgba fill, std::function<void()> act) {
    const GlobalVariable& g = ctx.globals;
    // The group takes ownership; the returned pointer only borrows. The radius is half the drawn
    // height, giving round ends: height 30 at yScale 2 is 60 high with radius 30.
    auto* r = view.add(std::make_unique<RoundedRect>(view.stage(), width * g.xScale, height * g.yScale,
                                                     height * g.yScale / 2));
    const Point p = UtilityImage::screenPosition(ctx, at);
    r->x = p.x;
    r->y = p.y;
    r->fill = fill;
    r->id = std::string(id);
    // It keeps the finger from the press, so a release anywhere after it still belongs to it.
    r->setTouchHandler([act = std::move(act)](const TouchEvent& e) {
        if (e.phase == TouchPhase::Release)
            act();
        return true;
    });
    return r;
}

// The font size follows yScale alone, as a plate's height does, so text and plate grow together.
Text* addText(GameContext& ctx, Group& view, Point at, double fontSize, Rgba colour) {
    Text* text =
        view.newText(std::string(), std::string(GlobalVariable::font), fontSize * ctx.globals.yScale);
    text->colour = colour;
    UtilityImage::alignObject(*text, "center");
    const Point p = UtilityImage::screenPosition(ctx, at);
    text->x = p.x;
    text->y = p.y;
    return text;
}

}  // namespace TapPlate
