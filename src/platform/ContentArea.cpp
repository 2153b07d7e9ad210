#include "platform/ContentArea.h"

#include <algorithm>

ViewableContent viewableContentFor(int windowWidth, int windowHeight) {
    const double w = std::max(1, windowWidth);
    const double h = std::max(1, windowHeight);
    // Fill: the larger of the two ratios wins, and the other axis is cropped.
    const double scale = std::max(w / kContentWidth, h / kContentHeight);
    ViewableContent view{};
    view.width = w / scale;
    view.height = h / scale;
    view.pixelsPerUnit = scale;
    view.originX = (kContentWidth - view.width) / 2;
    view.originY = (kContentHeight - view.height) / 2;
    return view;
}
