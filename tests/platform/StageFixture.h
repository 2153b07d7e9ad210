#pragma once

#include <gtest/gtest.h>

#include "platform/NullRenderer.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"

// A stage on the virtual clock that draws nothing: a 960 x 640 target shows the whole 480 x 320
// content area at 2 pixels per unit, so content and pixel positions are easy to check.
struct StageFixture : ::testing::Test {
    Runtime runtime{Runtime::Options::virtualClock(1'800'000'000)};
    NullRenderer renderer;
    Stage stage{runtime, renderer, 960, 640};
    Group& scene = stage.sceneLayer();
};
