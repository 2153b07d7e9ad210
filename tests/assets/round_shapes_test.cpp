#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "e2e/SlotsRun.h"

// The Spin disc measured on the pixels of a headless screenshot of a board: round within 2 % at a
// phone, a 16:9 and a tablet shape and at a phone of three pixels a point, and wholly on the screen.
// Stretched to the phone's shape, as the design did, it is an oval: the measure sees the difference.

namespace {

struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// The bounds of the largest patch of the disc's green in the screen's lower right corner, right of the
// reels.
Box spinDisc(const std::string& file) {
    cairo_surface_t* shot = cairo_image_surface_create_from_png(file.c_str());
    Box best;
    if (cairo_surface_status(shot) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(shot);
        return best;
    }
    const int w = cairo_image_surface_get_width(shot), h = cairo_image_surface_get_height(shot);
    const int stride = cairo_image_surface_get_stride(shot);
    const unsigned char* data = cairo_image_surface_get_data(shot);
    const int x0 = w * 4 / 5, y0 = h * 11 / 20, qw = w - x0, qh = h - y0;
    auto green = [&](int x, int y) {
        const auto pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
        const int r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
        return g > r + 50 && g > b + 30;
    };
    std::vector<char> seen(static_cast<std::size_t>(qw) * qh, 0);
    std::size_t bestSize = 0;
    for (int sy = 0; sy < qh; ++sy) {
        for (int sx = 0; sx < qw; ++sx) {
            if (seen[sy * qw + sx] || !green(x0 + sx, y0 + sy))
                continue;
            Box box{sx, sy, sx, sy};
            std::size_t size = 0;
            std::vector<std::pair<int, int>> stack{{sx, sy}};
            seen[sy * qw + sx] = 1;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                ++size;
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                       std::max(box.bottom, y)};
                const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
                for (const auto& n : next) {
                    if (n[0] < 0 || n[1] < 0 || n[0] >= qw || n[1] >= qh || seen[n[1] * qw + n[0]] ||
                        !green(x0 + n[0], y0 + n[1]))
                        continue;
                    seen[n[1] * qw + n[0]] = 1;
                    stack.push_back({n[0], n[1]});
                }
            }
            if (size > bestSize) {
                bestSize = size;
                best = {box.left + x0, box.top + y0, box.right + x0, box.bottom + y0};
            }
        }
    }
    cairo_surface_destroy(shot);
    return best;
}

struct Shape {
    const char* size;
    int width, height;
    const char* fit;
};

}  // namespace

TEST(RoundShapes, TheSpinDiscStaysRoundAndOnScreenAtEveryShape) {
    const Shape shapes[] = {{"844x390", 844, 390, "keep"},
                            {"1280x720", 1280, 720, "keep"},
                            {"1024x768", 1024, 768, "keep"},
                            {"2532x1170", 2532, 1170, "keep"},
                            {"844x390", 844, 390, "stretch"}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::string(shape.size) + " " + shape.fit);
        TempDir work;
        const std::string shot = (work.path() / "board.png").string();
        const std::string script = std::string("fit ") + shape.fit +
                                   "\nwait 3100\nscene SceneBoardCanyon\nwait 300\nshot " + shot + "\n";
        const auto r = SlotsRun::run(work, work.path() / "data", script, std::string("--size ") + shape.size);
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        const Box disc = spinDisc(shot);
        ASSERT_GT(disc.width(), 20) << "no Spin disc found";
        const double aspect = static_cast<double>(disc.height()) / disc.width();
        if (std::string(shape.fit) == "keep") {
            EXPECT_NEAR(aspect, 1.0, 0.02) << disc.width() << " x " << disc.height();
        } else {
            EXPECT_LT(aspect, 0.9) << "stretched, the disc is squashed";
        }
        EXPECT_GT(disc.left, 0);
        EXPECT_GT(disc.top, 0);
        EXPECT_LT(disc.right, shape.width - 1);
        EXPECT_LT(disc.bottom, shape.height - 1);
    }
}
