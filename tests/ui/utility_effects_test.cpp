/*
 * Checks the moving effects: flights to a target, timed paths, the shake and the endlessly falling
 * flakes. A test places objects in the fixture's view, starts an effect, then advances the virtual
 * clock and reads position, scale and alpha straight off the objects. Random values are held to
 * their bounds, while times and end positions that follow from the input are checked against
 * worked numbers. The calm mode tests change the player's choice with editRecord, in one case
 * together with a test device, before or during an effect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/Device.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Shapes.h"
#include "support/RecordEdit.h"
#include "ui/UiFixture.h"
#include "ui/UtilityEffects.h"

namespace {

struct EffectTest : UiFixture {
    Rect* at(double x, double y) {
        Rect* r = view.newRect(10, 10);
        r->x = x;
        r->y = y;
        return r;
    }
    // Runs the clock in 1 ms frames, calling watch after each.
    template <class F>
    void stepMs(int ms, F watch) {
        for (int i = 0; i < ms; ++i) {
            runtime.advance(1);
            watch();
        }
    }
};

}  // namespace

// Star i leaves at 20 * i^1.5 ms, so the gaps widen and the tenth is away by 633 ms; the 700 ms
// run covers them all.
TEST_F(EffectTest, TenFlyingStarsLeaveFrom20To632AndAHalfMs) {
    Rect* spin = at(400, 250);
    Rect* star = at(60, 20);
    std::vector<DisplayObject*> stars;
    for (int i = 0; i < 10; ++i)
        stars.push_back(at(0, 0));
    std::vector<UtilitySpecialEffect::PathPoint> movePath;
    UtilitySpecialEffect::createFlyingObjects(ctx, stars, *spin, *star, 500, movePath, "flyingObject");
    ASSERT_EQ(movePath.size(), 8u);
    // A value of -1 marks a star not yet seen moving; the first frame that finds it off (400, 250)
    // fixes its time. The stars are made at (0, 0), so one not put on the spin object at the start
    // would count as gone after 1 ms and fail the lower bound.
    std::vector<double> left(10, -1);
    stepMs(700, [&] {
        for (std::size_t i = 0; i < stars.size(); ++i) {
            if (left[i] < 0 && (stars[i]->x != 400 || stars[i]->y != 250))
                left[i] = runtime.msSinceStart();
        }
    });
    for (int i = 1; i <= 10; ++i) {
        const double start = 20 * std::pow(i, 1.5);  // 20, 56.6, 103.9, 160 ... 632.5
        EXPECT_GT(left[i - 1], start) << "star " << i;
        // A departure shows in the first whole millisecond after it: star 1, due at exactly 20, is
        // still in place at 20 and seen at 21; star 2, due at 56.57, is seen at 57.
        EXPECT_LE(left[i - 1], std::floor(start) + 1) << "star " << i;
        // Dividing by the screen's scale, 0.75 here, leaves the effect's own size, which may not
        // drop below 0.6.
        EXPECT_GE(stars[i - 1]->xScale / ctx.globals.xScale, 0.6 - 1e-9);
    }
}

TEST_F(EffectTest, TheFlightPathIsMadeOnceAndReused) {
    Rect* spin = at(400, 250);
    Rect* star = at(400, 20);  // straight above: no sideways wobble
    std::vector<UtilitySpecialEffect::PathPoint> movePath;
    Rect* flyer = at(0, 0);
    UtilitySpecialEffect::createFlyingObjects(ctx, {flyer}, *spin, *star, 500, movePath, "flyingObject");
    ASSERT_EQ(movePath.size(), 8u);
    for (const auto& p : movePath)
        EXPECT_EQ(p.x, 0);
    // The points are offsets from the spin object. The rise is 20 - 250 = -230, so point 4 lies 5
    // units short of the star, at -225, and the last point at twice the rise.
    EXPECT_EQ(movePath[4].y, -230 + 5);
    EXPECT_EQ(*movePath[4].segmentTime, 100);
    EXPECT_EQ(*movePath[6].segmentTime, 150);
    EXPECT_EQ(*movePath[7].segmentTime, 100);
    EXPECT_EQ(movePath[7].y, -460);

    spin->x = 100;  // the target moved: the path is kept as it is
    const auto before = movePath;
    // The first call found movePath empty and filled it; this one finds it filled and must leave
    // it alone, although the spin object now stands 300 units to the left of the star.
    UtilitySpecialEffect::createFlyingObjects(ctx, {flyer}, *spin, *star, 500, movePath, "flyingObject");
    ASSERT_EQ(movePath.size(), 8u);
    EXPECT_EQ(movePath[7].y, before[7].y);
    EXPECT_EQ(movePath[0].x, before[0].x);
}

TEST_F(EffectTest, SetPathKeepsTheSpeedOfTheFirstMove) {
    Rect* r = at(0, 0);
    UtilitySpecialEffect::PathOptions options;
    options.useDelta = true;
    options.constantTime = 100;  // 100 units in 100 ms: 1 ms per unit
    options.delay = 50;
    using P = UtilitySpecialEffect::PathPoint;
    // With useDelta each point is an offset from where the object began, not from the point
    // before: two points with x = 100 leave it at 100, not 200. The second point has no time of
    // its own and takes 300 ms for its 300 units; the third brings its own 40 ms. After the 50 ms
    // delay the moves end at 150, 450 and 490 ms.
    const std::vector<P> path = {P{100, 0, {}, 0.5, {}, {}}, P{100, 300, {}, {}, {}, {}},
                                 P{0, 300, 40.0, {}, 2.0, 2.0}};
    UtilitySpecialEffect::setPath(ctx, *r, path, options);
    runtime.advance(150);
    EXPECT_DOUBLE_EQ(r->x, 100);
    EXPECT_DOUBLE_EQ(r->alpha, 0.5);
    runtime.advance(300);
    EXPECT_DOUBLE_EQ(r->y, 300);
    EXPECT_DOUBLE_EQ(r->x, 100);
    runtime.advance(40);
    EXPECT_DOUBLE_EQ(r->x, 0);
    EXPECT_DOUBLE_EQ(r->xScale, 2);
}

TEST_F(EffectTest, AShakenObjectEndsExactlyWhereItBegan) {
    // The fractional start would expose a position that was rounded, or put together again from
    // offsets, when the shake ends.
    Rect* background = at(240.25, 160.5);
    UtilitySpecialEffect::shakeObject(ctx, *background, 800);
    double maxDx = 0, maxDy = 0;
    bool moved = false;
    // The run goes 200 ms past the shake's 800, so the checks below see the object at rest.
    stepMs(1000, [&] {
        maxDx = std::max(maxDx, std::abs(background->x - 240.25));
        maxDy = std::max(maxDy, std::abs(background->y - 160.5));
        moved = moved || background->x != 240.25;
    });
    EXPECT_TRUE(moved);
    EXPECT_LE(maxDx, 5);
    EXPECT_LE(maxDy, 3);
    EXPECT_EQ(background->x, 240.25);
    EXPECT_EQ(background->y, 160.5);
    EXPECT_EQ(stage.transitions().activeCount(), 0u);
}

TEST_F(EffectTest, SnowflakesDriftTopToBottomIn4000To10000Ms) {
    UtilitySpecialEffect::createRisingObject(ctx, view, "assets/menupage/snow.png", 45, 4000, 10000);
    ASSERT_EQ(view.numChildren(), 45u);
    const GlobalVariable& g = ctx.globals;
    // The edges are 160 - 180 * 0.75 = 25 and 160 + 180 * 0.75 = 295.
    const double top = g.yCenter - 180 * g.yScale, bottom = g.yCenter + 180 * g.yScale;
    std::vector<double> lastStart(45, 0), lastY(45, top);
    int drifts = 0;
    auto check = [&](std::size_t i) {
        const DisplayObject& flake = *view.childAt(i);
        // Size is compared without the screen's scale, so the bounds are the same on any stage.
        const double size = flake.xScale / g.xScale;
        EXPECT_GE(size, 0.8 - 1e-9);
        EXPECT_LE(size, 2.0 + 1e-9);
        EXPECT_GE(flake.alpha, 0.3 - 1e-9);
        EXPECT_LE(flake.alpha, 0.8 + 1e-9);
    };
    for (std::size_t i = 0; i < 45; ++i) {
        EXPECT_EQ(view.childAt(i)->y, top) << "all begin on the top edge";
        check(i);
    }
    // Two drifts take at most 2 * 10000 ms, so in 21000 ms even the slowest flake arrives twice,
    // which gives the minimum of 45 * 2 below.
    stepMs(21000, [&] {
        for (std::size_t i = 0; i < 45; ++i) {
            const double y = view.childAt(i)->y;
            EXPECT_LE(y, bottom + 1e-9);
            // Flakes only move down, so a smaller y than in the frame before can only mean a
            // restart.
            if (y < lastY[i]) {  // arrived at the bottom and started again at the top
                const double took = runtime.msSinceStart() - lastStart[i];
                EXPECT_GE(took, 4000);
                EXPECT_LE(took, 10000);
                lastStart[i] = runtime.msSinceStart();
                ++drifts;
                // Size and alpha are looked at again here, as a flake may take new ones for its
                // next drift.
                check(i);
            }
            lastY[i] = y;
        }
    });
    EXPECT_GE(drifts, 45 * 2);
    EXPECT_EQ(view.numChildren(), 45u) << "the copies are reused";
}

TEST_F(EffectTest, AFinerFlakePictureShowsAtTheSameSizes) {
    // Drawn at 4 pixels per unit, so its scale is a quarter of a 1-pixel picture's, drift after drift.
    UtilitySpecialEffect::createRisingObject(ctx, view, "assets/menupage/snow.png", 10, 4000, 10000, 4);
    const GlobalVariable& g = ctx.globals;
    stepMs(21000, [&] {
        for (std::size_t i = 0; i < view.numChildren(); ++i) {
            // Multiplying by 4 undoes the finer picture: an xScale of 0.15 gives 4 * 0.15 / 0.75 =
            // 0.8, the smallest size allowed.
            const double size = 4 * view.childAt(i)->xScale / g.xScale;
            EXPECT_GE(size, 0.8 - 1e-9);
            EXPECT_LE(size, 2.0 + 1e-9);
        }
    });
}

// Calm mode as it stands when each effect would start: the player's choice, else the device's wish.
struct CalmDevice final : Device {
    bool asks = false;
    std::string platformName() const override { return "test"; }
    bool isSimulator() const override { return false; }
    void hideStatusBar() override {}
    void openURL(std::string_view) override {}
    bool prefersReducedMotion() const override { return asks; }
};

TEST_F(EffectTest, InCalmModeNothingShakesAndNoSnowflakeIsSeen) {
    CalmDevice device;
    ctx.device = &device;
    struct Case {
        const char* what;
        bool deviceAsks;
        std::optional<bool> chosen;
        bool calm;
    };
    // An empty choice leaves the decision to the device. The last row matters most: a player's
    // plain no outweighs a device that asks for calm.
    const Case cases[] = {
        {"not chosen, the device does not ask", false, std::nullopt, false},
        {"not chosen, the device asks", true, std::nullopt, true},
        {"chosen on", false, true, true},
        {"chosen off, the device asks", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device.asks = c.deviceAsks;
        editRecord(ctx, [&](GameSettings& s) { s.calmMode = c.chosen; });
        Rect* background = at(240.25, 160.5);
        // The return value tells whether a shake was started, and the frames below confirm it on
        // the object itself.
        EXPECT_EQ(UtilitySpecialEffect::shakeObject(ctx, *background, 800), !c.calm);
        bool moved = false;
        stepMs(1000, [&] { moved = moved || background->x != 240.25 || background->y != 160.5; });
        EXPECT_EQ(moved, !c.calm);

        Group* snow = view.newGroup();
        const auto flakes =
            UtilitySpecialEffect::createRisingObject(ctx, *snow, "assets/menupage/snow.png", 5, 4000, 10000);
        // Calm mode still makes all the flakes and only hides them, so they can appear later if
        // the mode changes.
        ASSERT_EQ(flakes.size(), 5u);
        for (const Image* flake : flakes)
            EXPECT_EQ(flake->isVisible, !c.calm);
        // The flakes would go on drifting, so each case clears away its own before the next.
        snow->removeSelf();
        background->removeSelf();
    }
}

TEST_F(EffectTest, EachSnowflakeFollowsCalmModeFromItsNextDrift) {
    const auto flakes =
        UtilitySpecialEffect::createRisingObject(ctx, view, "assets/menupage/snow.png", 20, 4000, 10000);
    editRecord(ctx, [](GameSettings& s) { s.calmMode = true; });
    auto seen = [&] {
        return std::count_if(flakes.begin(), flakes.end(), [](Image* f) { return f->isVisible; });
    };
    EXPECT_EQ(seen(), 20) << "a drift under way runs out";
    // Slightly longer than the longest drift, so every flake has started again at least once and
    // read the new choice. Hidden flakes keep drifting too, which is how they come back after the
    // second switch.
    stepMs(10100, [] {});
    EXPECT_EQ(seen(), 0);
    editRecord(ctx, [](GameSettings& s) { s.calmMode = false; });
    stepMs(10100, [] {});
    EXPECT_EQ(seen(), 20);
}
