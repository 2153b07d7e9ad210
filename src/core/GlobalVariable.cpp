/*
 * Finds board unlock entries and fits the 640 x 360 board frame to a device.
 */
#include "core/GlobalVariable.h"

#include <algorithm>

const GlobalVariable::WorldUnlock* GlobalVariable::world(std::string_view sceneName) {
    return boardIdentityForScene(sceneName);
}

GlobalVariable GlobalVariable::measure(double centerX, double centerY, double viewableWidth,
                                       double viewableHeight) {
    GlobalVariable table;
    table.xCenter = centerX;
    table.yCenter = centerY;
    table.xScale = viewableWidth / boardBackgroundWidth;
    table.yScale = viewableHeight / boardBackgroundHeight;
    // The smaller factor fits both ways: 480 x 320 gives 0.75 and 0.89, hence 0.75.
    table.mScale = std::min(table.xScale, table.yScale);
    return table;
}
