#include "core/GlobalVariable.h"

#include <algorithm>

const GlobalVariable::WorldUnlock* GlobalVariable::world(std::string_view sceneName) {
    for (const auto& entry : worlds) {
        if (entry.sceneName == sceneName) {
            return &entry;
        }
    }
    return nullptr;
}

GlobalVariable GlobalVariable::measure(double viewableWidth, double viewableHeight) {
    GlobalVariable table;
    table.xCenter = contentWidth / 2;
    table.yCenter = contentHeight / 2;
    table.xScale = viewableWidth / boardBackgroundWidth;
    table.yScale = viewableHeight / boardBackgroundHeight;
    table.mScale = std::min(table.xScale, table.yScale);
    return table;
}

ViewableContent viewableContentFor(int windowWidth, int windowHeight) {
    const double w = std::max(1, windowWidth);
    const double h = std::max(1, windowHeight);
    // Fill: the larger of the two ratios wins, and the other axis is cropped.
    const double scale = std::max(w / GlobalVariable::contentWidth, h / GlobalVariable::contentHeight);
    ViewableContent view{};
    view.width = w / scale;
    view.height = h / scale;
    view.pixelsPerUnit = scale;
    view.originX = (GlobalVariable::contentWidth - view.width) / 2;
    view.originY = (GlobalVariable::contentHeight - view.height) / 2;
    return view;
}
