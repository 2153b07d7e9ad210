#include <gtest/gtest.h>

#include "platform/Image.h"
#include "platform/StageFixture.h"
#include "platform/Text.h"

namespace {

using Captions = StageFixture;

// A caption's word is made once for the size its picture is shown at, whether it fits its room or
// has to be drawn smaller, so a still picture never redraws: a word too wide for its room was
// once made at full size and again smaller at every frame, each frame a changed picture.
TEST_F(Captions, AreMadeOnceForTheSizeTheirPictureIsShownAt) {
    struct Case {
        const char* what;
        double room;
        bool shadow;
    };
    const Case cases[] = {{"a word that fits its room", 500, false},
                          {"a word too wide for its room", 40, false},
                          {"a word too wide, with its shadow", 40, true},
                          {"a word with no room given", 0, false}};
    for (const Case& c : cases) {
        Group& group = *scene.newGroup();
        Image* picture = group.newImage("button.png");
        PictureCaption caption;
        caption.text = "BUY COINS";
        caption.fontSize = 20;
        caption.centre = {32, 32};
        caption.room = c.room;
        if (c.shadow)
            caption.shadow = {0, 0, 0, 1};
        picture->addCaption(caption);
        runtime.runFrame(Runtime::kFrameMs);
        ASSERT_TRUE(stage.render()) << c.what;
        const int made = renderer.texts;
        for (int frame = 0; frame < 3; ++frame) {
            runtime.runFrame(Runtime::kFrameMs);
            EXPECT_FALSE(stage.render()) << c.what << ": drawn again at frame " << frame;
        }
        EXPECT_EQ(renderer.texts, made) << c.what;
        if (c.room > 0)
            EXPECT_LE(picture->captions().text(0).width(), c.room * 1.05) << c.what << ": fits its room";
        // Shown larger, the word is made again for that size, and still fits.
        picture->xScale = picture->yScale = 2;
        runtime.runFrame(Runtime::kFrameMs);
        EXPECT_TRUE(stage.render()) << c.what;
        EXPECT_GT(renderer.texts, made) << c.what;
        group.removeSelf();
        runtime.runFrame(Runtime::kFrameMs);
        stage.render();
    }
}

}  // namespace
