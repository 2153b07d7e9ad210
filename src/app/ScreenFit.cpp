/*
 * Turns the stage's viewable content and the record's stretchScreen flag into the frame kept in
 * context.globals and the stage's minimum touch size. Start-up, a changed choice and the per-frame
 * size check all go through measureScreen, so the frame and the touch size are set together. The
 * remaining functions report the frame, object boxes and overflowing texts as JSON in content
 * units, apart from the screen's pixel size.
 */
#include "app/ScreenFit.h"

#include <algorithm>

#include "app/GameContext.h"
#include "platform/ScriptRegistry.h"
#include "platform/Stage.h"
#include "platform/Text.h"

namespace {

// A fingertip: no button takes less of the screen than this many pixels (CSS pixels in the browser).
constexpr double kMinimumTouchPixels = 44;

}  // namespace

ScreenFit chosenScreenFit(const GameContext& context) {
    return context.gameSettings.stretchScreen ? ScreenFit::stretch : ScreenFit::keepShapes;
}

void measureScreen(GameContext& context) {
    if (context.stage == nullptr)
        return;
    const ViewableContent& view = context.stage->view();
    context.globals = GlobalVariable::measure(ViewableContent::centerX, ViewableContent::centerY, view.width,
                                              view.height, chosenScreenFit(context));
    // The stage takes this size in content units, so the pixels are divided by the scale: at 2
    // pixels per unit, 44 pixels become 22 units.
    context.stage->setMinimumTouchSize(kMinimumTouchPixels / view.pixelsPerUnit);
}

void chooseScreenFit(GameContext& context, ScreenFit fit) {
    const bool stretch = fit == ScreenFit::stretch;
    // The record is written only when the choice differs, since each update saves the file; the
    // frame is measured either way.
    if (stretch != context.gameSettings.stretchScreen)
        context.player.update([stretch](GameSettings& s) { s.stretchScreen = stretch; });
    measureScreen(context);
}

nlohmann::json screenState(const GameContext& context) {
    const GlobalVariable& g = context.globals;
    const int width = context.stage != nullptr ? context.stage->pixelWidth() : 0;
    const int height = context.stage != nullptr ? context.stage->pixelHeight() : 0;
    return {
        {"width", width},
        {"height", height},
        {"xScale", g.xScale},
        {"yScale", g.yScale},
        {"fit", g.fit == ScreenFit::stretch ? "stretch" : "keepShapes"},
    };
}

nlohmann::json contentBox(const DisplayObject& object) {
    // Corners 0 and 2 are taken as opposite ones. A negative scale can swap them, so min and max
    // put left and top first.
    const Quad q = object.localQuad(false);
    const Point a = object.contentTransform().apply(q[0]);
    const Point b = object.contentTransform().apply(q[2]);
    return {{"left", std::min(a.x, b.x)},
            {"top", std::min(a.y, b.y)},
            {"right", std::max(a.x, b.x)},
            {"bottom", std::max(a.y, b.y)}};
}

nlohmann::json overflowState(const GameContext& context) {
    nlohmann::json list = nlohmann::json::array();
    if (context.stage == nullptr)
        return list;
    for (const Text* text : overflowingTexts(context.stage->root()))
        list.push_back(
            {{"text", text->text()}, {"width", text->width() * text->xScale}, {"room", text->room}});
    return list;
}

void followScreenSize(GameContext& context) {
    if (context.stage == nullptr)
        return;
    // The callback outlives this call, so it holds a pointer to the context, which must live as
    // long as the callback runs.
    GameContext* c = &context;
    context.runtime.addFrameCallback([c](double) {
        const ViewableContent& view = c->stage->view();
        const GlobalVariable& g = c->globals;
        // Compares with the size last measured, so an unchanged view costs two comparisons a
        // frame.
        if (view.width != g.viewWidth || view.height != g.viewHeight)
            measureScreen(*c);
    });
}

void addScreenFitScript(GameContext& context) {
    GameContext* c = &context;
    context.stateFields->add("screen", [c] { return screenState(*c); });
    context.stateFields->add("overflowingTexts", [c] { return overflowState(*c); });
    context.scriptCommands->add("fit", [c](const std::vector<std::string>& args) -> std::string {
        if (args.size() == 1 && (args[0] == "keep" || args[0] == "stretch")) {
            chooseScreenFit(*c, args[0] == "keep" ? ScreenFit::keepShapes : ScreenFit::stretch);
            return "";
        }
        // An empty string means the command was accepted; any other text is the error.
        return "fit takes keep or stretch";
    });
}
