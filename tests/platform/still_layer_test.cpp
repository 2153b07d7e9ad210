#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FrameDamage.h"
#include "platform/StillLayer.h"

namespace {

// A frame of n calls, call i a picture of texture ids[i].
std::vector<DrawCommand> callsOf(const std::vector<TextureId>& ids) {
    std::vector<DrawCommand> calls;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::texture;
        c.texture = ids[i];
        c.source = {0, 0, 8, 8};
        const double x = 10.0 * static_cast<double>(i);
        c.quad = {Point{x, 0}, Point{x, 8}, Point{x + 8, 8}, Point{x + 8, 0}};
        calls.push_back(c);
    }
    return calls;
}

// One screen frame by frame: the plans the layer makes, carried out as the stage does.
struct Screen {
    StillLayer layer;
    std::vector<DrawCommand> shown;
    int width = 400, height = 300;

    // "-" when nothing is drawn into the layer, else "fresh 0-6" or "grow 6-9"; then the calls held.
    std::string frame(const std::vector<TextureId>& ids, bool canDraw = true) {
        const auto calls = callsOf(ids);
        const StillPlan p = layer.plan(calls, unchangedCalls(shown, calls), width, height);
        std::string what = "-";
        if (p.draw) {
            what = (p.fresh ? "fresh " : "grow ") + std::to_string(p.from) + "-" + std::to_string(p.to);
            if (canDraw)
                layer.drawn(calls, p);
            else
                layer.lost();
        }
        shown = calls;
        return what + " / " + std::to_string(layer.count());
    }
};

// Snow (calls 6 to 9, new every frame) over six still calls.
std::vector<TextureId> snowOver(std::vector<TextureId> still, TextureId frame) {
    for (TextureId i = 0; i < 4; ++i)
        still.push_back(1000 + frame * 4 + i);
    return still;
}

}  // namespace

TEST(StillLayer, UnchangedCallsCountsTheSameCallsFromTheFirst) {
    EXPECT_EQ(unchangedCalls(callsOf({1, 2, 3}), callsOf({1, 2, 4, 5})), 2u);
    EXPECT_EQ(unchangedCalls(callsOf({1, 2}), callsOf({1, 2, 3})), 2u);
    EXPECT_EQ(unchangedCalls(callsOf({}), callsOf({1})), 0u);
    EXPECT_EQ(unchangedCalls(callsOf({7, 2}), callsOf({1, 2})), 0u);
}

// The still calls under the snow are drawn into the layer once they have settled and serve every
// frame after; one of them changing throws the layer away, and the next waits longer before it is
// drawn (the first layer served too little to have paid); the calls above it that settle grow it.
TEST(StillLayer, SettledCallsAreDrawnOnceServeUntilOneChangesAndGrowOnceAboveOnesSettle) {
    const std::vector<TextureId> still = {1, 2, 3, 4, 5, 6};
    std::vector<TextureId> changed = still;
    changed[3] = 40;
    Screen s;
    std::vector<std::string> seen;
    TextureId t = 0;
    for (int i = 0; i < 6; ++i)
        seen.push_back(s.frame(snowOver(still, t++)));
    seen.push_back(s.frame(snowOver(changed, t++)));  // call 3 changes once
    for (int i = 0; i < 6; ++i)
        seen.push_back(s.frame(snowOver(changed, t++)));
    for (int i = 0; i < 5; ++i)
        seen.push_back(s.frame(snowOver(changed, t++)));
    // clang-format off
    const std::vector<std::string> expected = {
        "- / 0", "- / 0", "- / 0", "fresh 0-6 / 6", "- / 6", "- / 6",  // the same on four frames
        "- / 0",                                                        // thrown away
        "- / 0", "- / 0", "- / 0", "fresh 0-3 / 3", "- / 3", "- / 3",   // calls 0-2: five frames
        "- / 3", "- / 3", "grow 3-6 / 6", "- / 6", "- / 6",             // calls 3-5 settled above it
    };
    // clang-format on
    EXPECT_EQ(seen, expected);
}

// A layer that served a second and more lets the next one settle as quickly as the first; a target
// of another size needs a fresh layer; one the renderer could not make holds nothing.
TEST(StillLayer, APaidLayerKeepsTheWaitShortAnotherSizeOrALostLayerStartsAfresh) {
    const std::vector<TextureId> still = {1, 2, 3, 4, 5, 6};
    std::vector<TextureId> changed = still;
    changed[0] = 50;
    Screen s;
    TextureId t = 0;
    for (int i = 0; i < 4 + StillLayer::kPaidFrames; ++i)
        s.frame(snowOver(still, t++));
    ASSERT_EQ(s.layer.count(), 6u);
    EXPECT_EQ(s.frame(snowOver(changed, t++)), "- / 0");
    EXPECT_EQ(s.frame(snowOver(changed, t++)), "- / 0");
    EXPECT_EQ(s.frame(snowOver(changed, t++)), "- / 0");
    EXPECT_EQ(s.frame(snowOver(changed, t++)), "fresh 0-6 / 6") << "as quickly as the first";

    s.width = 500;  // at once: the layer just drawn served no frame, so the next waits longer
    EXPECT_EQ(s.frame(snowOver(changed, t++)), "- / 0") << "not of this size";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s.frame(snowOver(changed, t++)), "- / 0");
    EXPECT_EQ(s.frame(snowOver(changed, t++), false), "fresh 0-6 / 0") << "could not be made";
    int frames = 1;
    while (s.frame(snowOver(changed, t++)) != "fresh 0-6 / 6" && frames < 100)
        ++frames;
    EXPECT_EQ(frames, 4) << "asked for again once settled again";
}
