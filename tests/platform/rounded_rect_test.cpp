#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/NullRenderer.h"
#include "platform/RoundedRect.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"

// Round corners drawn smooth: the pixels an arc crosses are filled with the share of them it covers,
// and the whole fill adds up to the shape's area.

namespace {

struct Fill {
    Quad quad;
    Rgba colour;
};

struct FillRecorder : NullRenderer {
    std::vector<Fill> fills;
    void fillQuad(const Quad& quad, const Rgba& colour) override { fills.push_back({quad, colour}); }
};

// The paint laid down: each fill's area times its opacity.
double paint(const std::vector<Fill>& fills) {
    double sum = 0;
    for (const Fill& f : fills)
        sum += std::abs(f.quad[2].x - f.quad[0].x) * std::abs(f.quad[2].y - f.quad[0].y) * f.colour.a;
    return sum;
}

}  // namespace

TEST(RoundedRects, CornersAreSmoothAndTheFillAddsUpToTheShape) {
    struct Case {
        double width, height, radius;  // pixels
    };
    const Case cases[] = {{40, 40, 20}, {200, 60, 18}, {31, 17, 8.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        FillRecorder renderer;
        Runtime runtime{Runtime::Options::virtualClock(1'800'000'000)};
        Stage stage{runtime, renderer, 960, 640};
        RoundedRect shape(stage, c.width, c.height, c.radius);
        shape.fill = {1, 1, 1, 1};
        DrawPass pass{renderer, 1};
        shape.anchorX = shape.anchorY = 0;
        shape.draw(pass, Affine{1, 0, 0, 1, 100, 100}, 1);

        const double area = c.width * c.height - (4 - std::numbers::pi) * c.radius * c.radius;
        EXPECT_NEAR(paint(renderer.fills), area, area * 0.005);
        int partial = 0;
        for (const Fill& f : renderer.fills) {
            partial += f.colour.a > 0.02 && f.colour.a < 0.98;
            EXPECT_GE(std::min(f.quad[0].x, f.quad[2].x), 100 - 1e-9) << "inside the rectangle";
            EXPECT_LE(std::max(f.quad[0].x, f.quad[2].x), 100 + c.width + 1e-9);
        }
        EXPECT_GT(partial, 8) << "the arcs' pixels are partly filled";
    }
}
