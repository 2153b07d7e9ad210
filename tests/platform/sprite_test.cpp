#include "platform/Sprite.h"

#include <gtest/gtest.h>

#include "platform/ShownScale.h"
#include "platform/StageFixture.h"
#include "platform/Text.h"

namespace {

struct SpriteTest : StageFixture {
    Sprite* make(std::vector<SpriteSequence> sequences) {
        auto sheet = stage.spriteSheet("sheet.png", 32, 32, 20);
        return scene.newSprite(sheet, std::move(sequences));
    }
};

// A sequence of count neighbouring frames from start on. time is for one whole pass, not for each
// frame, and loops of 0 repeats without end.
SpriteSequence run(std::string name, int start, int count, double time, int loops) {
    SpriteSequence s;
    s.name = std::move(name);
    s.start = start;
    s.count = count;
    s.time = time;
    s.loopCount = loops;
    return s;
}

}  // namespace

TEST_F(SpriteTest, FramesAdvanceOnTheClockAndAOneLoopSequenceRestsOnItsLastFrame) {
    Sprite* sprite = make({run("seq", 1, 20, 800, 1)});  // the big-win burst: 20 frames in 800 ms
    EXPECT_FALSE(sprite->isPlaying());
    EXPECT_EQ(sprite->frame(), 1);
    runtime.advance(500);
    EXPECT_EQ(sprite->frame(), 1) << "a new sprite is not playing";
    sprite->play();
    runtime.advance(400);  // 40 ms a frame
    // Ten frames of 40 ms are over, so the eleventh shows.
    EXPECT_EQ(sprite->frame(), 11);
    runtime.advance(500);
    EXPECT_EQ(sprite->frame(), 20);
    EXPECT_FALSE(sprite->isPlaying());
    runtime.advance(1000);
    EXPECT_EQ(sprite->frame(), 20);
}

TEST_F(SpriteTest, ALoopZeroSequenceRepeatsForEver) {
    Sprite* sprite = make({run("seq", 1, 30, 2000, 0)});
    sprite->play();
    // Seven full passes leave 1000 ms, 15 frames of 66.7 ms, so the sixteenth shows.
    runtime.advance(2000 * 7 + 1000);
    EXPECT_TRUE(sprite->isPlaying());
    EXPECT_EQ(sprite->frame(), 16);
}

TEST_F(SpriteTest, ExplicitFrameListsAndSequenceSwitching) {
    SpriteSequence wild;
    wild.name = "seq13";
    // Four entries share the 400 ms, 100 each, and the repeated 13 holds twice as long: after 250
    // ms the third entry, 14, shows.
    wild.frames = {13, 13, 14, 15};
    wild.time = 400;
    wild.loopCount = 2;
    Sprite* sprite = make({run("seq", 1, 20, 0, 0), wild});
    sprite->setFrame(13);
    EXPECT_EQ(sprite->sheetFrame(), 13);
    sprite->setSequence("seq13");
    sprite->play();
    runtime.advance(250);
    EXPECT_EQ(sprite->sheetFrame(), 14);
    runtime.advance(1000);
    EXPECT_EQ(sprite->sheetFrame(), 15) << "two passes, then the last frame of the list";
    // Selecting the base sequence again shows its first frame, not playing.
    sprite->setSequence("seq");
    EXPECT_FALSE(sprite->isPlaying());
    EXPECT_EQ(sprite->sheetFrame(), 1);
}

TEST_F(SpriteTest, PauseHoldsTheFrameAndPlayGoesOnFromIt) {
    Sprite* sprite = make({run("seq", 1, 10, 1000, 0)});
    sprite->play();
    runtime.advance(350);
    sprite->pause();
    // At 100 ms a frame, 350 ms is partway through the fourth.
    EXPECT_EQ(sprite->frame(), 4);
    runtime.advance(5000);
    EXPECT_EQ(sprite->frame(), 4);
    sprite->play();
    runtime.advance(200);
    EXPECT_EQ(sprite->frame(), 6);
    // Restarting a finished one-pass sprite plays it again from frame 1.
    Sprite* once = make({run("seq", 1, 4, 400, 1)});
    once->play();
    runtime.advance(1000);
    once->play();
    runtime.advance(150);
    EXPECT_EQ(once->frame(), 2);
}

TEST_F(SpriteTest, SheetFramesAreCutLeftToRightThenDown) {
    renderer.setImageSize("grid.png", 96, 64);  // 3 x 2 frames of 32
    auto sheet = stage.spriteSheet("grid.png", 32, 32, 6);
    // Frames count from 1 with three to a row, so the fifth is the second of the second row: x 32,
    // y 32.
    const SourceRect r = sheet->frame(5);
    EXPECT_EQ(r.x, 32);
    EXPECT_EQ(r.y, 32);
    EXPECT_EQ(sheet->frame(7).w, 0) << "beyond the picture";
}

// A sheet too large for a phone's textures comes in parts: the frames run on from one part into the
// next, each part laid out as the first; a sheet that fits is never looked for in parts.
TEST_F(SpriteTest, ASheetInPartsNumbersItsFramesAcrossThem) {
    renderer.setImageSize("burst.png", 3 * 636, 6 * 315);    // frames 1 to 18, filled to the limit
    renderer.setImageSize("burst-2.png", 3 * 636, 4 * 315);  // frames 19 to 30
    auto sheet = stage.spriteSheet("burst.png", 636, 315, 30);
    ASSERT_EQ(sheet->parts.size(), 2u);
    struct Case {
        int frame;
        const TextureInfo& part;
        int x, y;
    };
    for (const Case& c : {Case{1, sheet->parts[0], 0, 0}, Case{18, sheet->parts[0], 1272, 1575},
                          Case{19, sheet->parts[1], 0, 0}, Case{30, sheet->parts[1], 1272, 945}}) {
        SCOPED_TRACE(c.frame);
        EXPECT_EQ(sheet->texture(c.frame), c.part.id);
        const SourceRect r = sheet->frame(c.frame);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.w, 636);
    }
    EXPECT_EQ(sheet->frame(31).w, 0) << "beyond the last part";

    renderer.setImageSize("grid.png", 96, 64);
    EXPECT_EQ(stage.spriteSheet("grid.png", 32, 32, 9)->parts.size(), 1u);
    EXPECT_EQ(renderer.loadCount("grid-2.png"), 0) << "a sheet short of the limit has no parts";
}

// A sprite's words follow its animation: a caption that lists frames shows only on those, at each
// one's size, and an upright caption over a sheet shown unevenly (drawn squeezed so that the stretch
// restores its art) keeps its own shape; either way it is made at the size it is shown.
TEST_F(SpriteTest, ACaptionFollowsItsFramesAndStandsUprightOnAnUnevenSheet) {
    renderer.setImageSize("sheet.png", 160, 128);  // 5 x 4 frames of 32
    Sprite* sprite = make({run("seq", 1, 20, 0, 0)});
    sprite->xScale = 1;
    sprite->yScale = 2;
    PictureCaption every;
    every.text = "ALL";
    every.fontSize = 10;
    PictureCaption turning;
    turning.text = "WILD";
    turning.fontSize = 10;
    turning.upright = true;
    turning.frames = {{2, 1.5, 0.5}};
    sprite->addCaption(every);
    sprite->addCaption(turning);

    // The words listed at 2 pixels per unit, each with its enlargement.
    auto shownWords = [&] {
        std::vector<std::pair<std::string, double>> words;
        for (const ShownScale& shown : shownScales(scene, 2)) {
            if (!shown.text.empty())
                words.emplace_back(shown.text, shown.scale);
        }
        return words;
    };
    using Words = std::vector<std::pair<std::string, double>>;
    // A caption that is not upright follows the stretch: twice as tall as it was made.
    EXPECT_EQ(shownWords(), (Words{{"ALL", 2}}));
    EXPECT_EQ(sprite->captions().look(1, 1).alpha, 0);
    const std::vector<ShownScale> shown = shownScales(scene, 2);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().picture, "sheet.png") << "the sheet is listed too, as shown down";
    EXPECT_EQ(shown.front().scale, 4);

    sprite->setFrame(2);
    EXPECT_EQ(shownWords(), (Words{{"ALL", 2}, {"WILD", 1}}));
    const CaptionFrame look = sprite->captions().look(1, 2);
    EXPECT_EQ(look.scale, 1.5);
    EXPECT_EQ(look.alpha, 0.5);
    const Affine toPixels = Affine{2, 0, 0, 2, 0, 0} * sprite->contentTransform();
    const Affine upright = sprite->captions().transform(1, toPixels, 2, {0, 0}, 2);
    EXPECT_NEAR(upright.a, upright.d, 1e-9) << "the word keeps its shape";
    // Sized by the sheet's height as shown: 10 pixels down, twice as tall, half as large again.
    EXPECT_NEAR(sprite->captions().text(1).fontSize(), 30, 1e-9);
}

// A word shrunk to its room is fitted once: drawing it frame after frame makes no new text.
TEST_F(SpriteTest, ACaptionShrunkToItsRoomIsMadeOnceNotEveryFrame) {
    renderer.setImageSize("sheet.png", 160, 128);
    Sprite* sprite = make({run("seq", 1, 20, 0, 0)});
    PictureCaption plate;
    plate.text = "SCATTER";
    plate.fontSize = 20;
    plate.room = 10;  // far narrower than the word at that size
    sprite->addCaption(plate);
    for (int frame = 0; frame < 3; ++frame) {
        stage.invalidate();
        stage.render();
    }
    EXPECT_EQ(renderer.texts, 1);
    EXPECT_LE(sprite->captions().text(0).width(), 10 * sprite->xScale + 1e-9);
}
