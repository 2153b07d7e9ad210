#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/FrameDamage.h"

namespace {

// A picture of texture id drawn axis-aligned at (x, y), w x h pixels.
DrawCommand picture(TextureId id, double x, double y, double w = 10, double h = 10) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::texture;
    c.texture = id;
    c.source = {0, 0, 10, 10};
    c.quad = {Point{x, y}, Point{x, y + h}, Point{x + w, y + h}, Point{x + w, y}};
    return c;
}

bool inside(const PixelRect& inner, const PixelRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool covered(const PixelRect& r, const std::vector<PixelRect>& areas) {
    for (const PixelRect& a : areas) {
        if (inside(r, a))
            return true;
    }
    return false;
}

std::int64_t pixels(const std::vector<PixelRect>& areas) {
    std::int64_t n = 0;
    for (const PixelRect& a : areas)
        n += std::int64_t{a.w} * a.h;
    return n;
}

constexpr int kW = 400, kH = 300;

}  // namespace

// What must be drawn again: for each change between two frames' calls, the places that must lie in
// the areas (old and new bounds with their margin) and, for a change that cannot be told apart by
// place, that the areas stay small.
TEST(FrameDamage, TheAreasHoldEveryCallThatMovedAppearedVanishedOrChangedOrder) {
    const DrawCommand background = picture(1, 0, 0, kW, kH);
    const DrawCommand a = picture(2, 50, 50), b = picture(3, 200, 100), c = picture(4, 300, 200);
    struct Case {
        const char* what;
        std::vector<DrawCommand> shown, next;
        std::vector<DrawCommand> mustCover;  // their reaches lie in the areas
    };
    const std::vector<Case> cases = {
        {"one moved",
         {background, a, b, c},
         {background, a, picture(3, 204.5, 101.25), c},
         {b, picture(3, 204.5, 101.25)}},
        {"one appeared", {background, a, c}, {background, a, b, c}, {b}},
        {"one vanished", {background, a, b, c}, {background, a, c}, {b}},
        {"two swapped", {background, a, b, c}, {background, b, a, c}, {a}},
        {"the last went", {background, a, b, c}, {background, a, b}, {c}},
        {"one tinted",
         {background, a, b, c},
         {background, a,
          [&] {
              DrawCommand t = b;
              t.colour.a = 0.5;
              return t;
          }(),
          c},
         {b}},
    };
    for (const Case& k : cases) {
        const auto areas = changedAreas(k.shown, k.next, kW, kH);
        ASSERT_TRUE(areas) << k.what;
        for (const DrawCommand& m : k.mustCover) {
            const auto reach = damageReach(m, kW, kH);
            ASSERT_TRUE(reach);
            EXPECT_TRUE(covered(*reach, *areas)) << k.what;
        }
        EXPECT_LT(pixels(*areas), kW * kH / 10) << k.what << ": the still background is not drawn again";
        for (std::size_t i = 0; i < areas->size(); ++i) {
            for (std::size_t j = i + 1; j < areas->size(); ++j)
                EXPECT_FALSE(overlaps((*areas)[i], (*areas)[j])) << k.what;
        }
    }
    EXPECT_TRUE(changedAreas({background, a}, {background, a}, kW, kH)->empty()) << "nothing changed";
    EXPECT_FALSE(changedAreas({background}, {picture(1, 1, 0, kW, kH)}, kW, kH)) << "the whole screen moved";
}

// A reach: the corners' bounds widened to whole pixels plus the margin, cut to the clip and the
// target; nothing for a call wholly outside either.
TEST(FrameDamage, AReachIsTheCallsBoundsInWholePixelsWithAMarginInsideItsClipAndTheTarget) {
    const auto r = damageReach(picture(1, 10.5, 20.25, 5, 5), kW, kH);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->x, 10 - kDamageMargin);
    EXPECT_EQ(r->y, 20 - kDamageMargin);
    EXPECT_EQ(r->x + r->w, 16 + kDamageMargin);
    EXPECT_EQ(r->y + r->h, 26 + kDamageMargin);
    DrawCommand clipped = picture(1, 10, 10, 100, 100);
    clipped.clip = PixelRect{50, 50, 20, 20};
    const auto c = damageReach(clipped, kW, kH);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->x == 50 && c->y == 50 && c->w == 20 && c->h == 20);
    const auto edge = damageReach(picture(1, -5, -5), kW, kH);
    ASSERT_TRUE(edge);
    EXPECT_TRUE(edge->x == 0 && edge->y == 0);
    EXPECT_FALSE(damageReach(picture(1, kW + 10, 0), kW, kH));
    DrawCommand outsideClip = picture(1, 10, 10);
    outsideClip.clip = PixelRect{200, 200, 10, 10};
    EXPECT_FALSE(damageReach(outsideClip, kW, kH));
}

// Snow: many small scattered changes give at most kMaxChangedAreas disjoint areas that hold them all
// and far fewer pixels than the screen.
TEST(FrameDamage, ScatteredChangesJoinIntoAFewDisjointAreasHoldingThemAll) {
    std::vector<PixelRect> flakes;
    for (int i = 0; i < 90; ++i)
        flakes.push_back({(i * 97) % 1260, (i * 53) % 700, 14, 14});
    const auto areas = mergeAreas(flakes, kMaxChangedAreas);
    EXPECT_LE(areas.size(), kMaxChangedAreas);
    for (const PixelRect& f : flakes)
        EXPECT_TRUE(covered(f, areas));
    for (std::size_t i = 0; i < areas.size(); ++i) {
        for (std::size_t j = i + 1; j < areas.size(); ++j)
            EXPECT_FALSE(overlaps(areas[i], areas[j]));
    }
    EXPECT_LT(pixels(areas), 1280 * 720 / 4);
}
