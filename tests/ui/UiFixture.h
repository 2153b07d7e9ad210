#pragma once

#include <gtest/gtest.h>

#include "app/GameContext.h"
#include "platform/NullRenderer.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"
#include "support/TempDir.h"

// A game context on a 1280 x 720 stage that draws nothing: the viewable area is 480 x 270 content
// units (the content area cropped top and bottom), so xScale = yScale = mScale = 0.75.
struct UiFixture : ::testing::Test {
    TempDir dir;
    Runtime runtime{Runtime::Options::virtualClock(1'800'000'000)};
    NullRenderer renderer;
    Stage stage{runtime, renderer, 1280, 720};
    GameContext ctx{runtime, UtilityLoadsave(dir.path()), 7};
    Group& view = stage.sceneLayer();

    UiFixture() {
        // The balances' frames bound their texts: at their real sizes.
        renderer.setImageSize("assets/graphics/coinsBorder.png", 164, 22);
        renderer.setImageSize("assets/graphics/gemsBorder.png", 108, 22);
        ctx.stage = &stage;
        ctx.globals = GlobalVariable::measure(ViewableContent::centerX, ViewableContent::centerY,
                                              stage.view().width, stage.view().height);
    }
};
