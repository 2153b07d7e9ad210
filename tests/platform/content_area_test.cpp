#include <gtest/gtest.h>

#include "platform/ContentArea.h"

TEST(ContentArea, FillsTheWindowAndCropsTheRest) {
    struct Case {
        int width, height;
        double viewWidth, viewHeight;
    };
    for (const Case c : {Case{1280, 720, 480, 270}, Case{960, 640, 480, 320},
                         Case{1024, 768, 426.666666, 320}, Case{2400, 1080, 480, 216}}) {
        const auto view = viewableContentFor(c.width, c.height);
        EXPECT_NEAR(view.width, c.viewWidth, 1e-4) << c.width << "x" << c.height;
        EXPECT_NEAR(view.height, c.viewHeight, 1e-4) << c.width << "x" << c.height;
        // The cropped band is shared equally by both edges, so the content centre stays centred.
        EXPECT_NEAR(view.originX + view.width / 2, 240, 1e-9);
        EXPECT_NEAR(view.originY + view.height / 2, 160, 1e-9);
    }
}
