#include "core/GlobalVariable.h"

#include <algorithm>
#include <cmath>

const GlobalVariable::WorldUnlock* GlobalVariable::world(std::string_view sceneName) {
    return boardIdentityForScene(sceneName);
}

namespace {

// Across, a location moves by the share of the margin its distance from the centre is of the frame's
// half width, so a bar's row spreads evenly to the screen's edges. Up and down only the bars move, by
// the whole margin: the side columns' buttons stay with what they stand beside.
constexpr double kBarBand = 135;  // design units from the centre to the bars' inner edges

double shareAcross(double x) {
    return std::clamp(x / (GlobalVariable::boardBackgroundWidth / 2.0), -1.0, 1.0);
}

double shareDown(double y) {
    return std::abs(y) >= kBarBand ? (y < 0 ? -1.0 : 1.0) : 0.0;
}

}  // namespace

GlobalVariable GlobalVariable::measure(double centerX, double centerY, double viewableWidth,
                                       double viewableHeight, ScreenFit fit) {
    GlobalVariable table;
    table.xCenter = centerX;
    table.yCenter = centerY;
    table.fit = fit;
    table.viewWidth = viewableWidth;
    table.viewHeight = viewableHeight;
    table.xScale = viewableWidth / boardBackgroundWidth;
    table.yScale = viewableHeight / boardBackgroundHeight;
    table.mScale = std::min(table.xScale, table.yScale);
    if (fit == ScreenFit::keepShapes) {
        table.xScale = table.yScale = table.mScale;
        table.xMargin = (viewableWidth - boardBackgroundWidth * table.mScale) / 2;
        table.yMargin = (viewableHeight - boardBackgroundHeight * table.mScale) / 2;
    }
    return table;
}

AxisPair GlobalVariable::coverScale() const {
    const double x = viewWidth / boardBackgroundWidth;
    const double y = viewHeight / boardBackgroundHeight;
    if (fit == ScreenFit::stretch)
        return {x, y};
    const double both = std::max(x, y);
    return {both, both};
}

AxisPair GlobalVariable::edgeShift(double x, double y) const {
    return {xMargin * shareAcross(x), yMargin * shareDown(y)};
}
