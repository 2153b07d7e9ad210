// Shared animation sheets: the winning-cell border (a pulse with a spark running round, resting
// invisible on its last frame) and the big-win burst (coins and stars flying out, empty at the end).

#include <cmath>

#include "Picture.h"
#include "Widgets.h"

namespace assetgen {

namespace {

// A point a fraction t (0..1) of the way round a rounded rectangle's outline, clockwise from the top
// left corner (corners treated as square, which is close enough for a spark).
std::pair<double, double> aroundRect(double x, double y, double w, double h, double t) {
    const double per = 2 * (w + h);
    double d = std::fmod(t, 1.0) * per;
    if (d < w)
        return {x + d, y};
    d -= w;
    if (d < h)
        return {x + w, y + d};
    d -= h;
    if (d < w)
        return {x + w - d, y + h};
    d -= w;
    return {x, y + h - d};
}

void drawBorder(cairo_t* cr, int frame, double w, double h) {
    // Frames 1..30: brightness rises and falls once; frame 30 is dark so a resting border is unseen.
    const double level = std::pow(std::sin(M_PI * frame / 30.0), 0.7);
    if (level < 0.01)
        return;
    const double m = 5, bw = w - 2 * m, bh = h - 2 * m;
    glow(cr, 4, withAlpha(hex("#ffb300"), level), 1.6, [&](cairo_t* c) {
        roundedRect(c, m, m, bw, bh, 10);
        cairo_set_line_width(c, 5);
        cairo_stroke(c);
    });
    roundedRect(cr, m, m, bw, bh, 10);
    cairo_set_line_width(cr, 3.5);
    setSource(cr, linear(0, m, 0, m + bh,
                         {{0, withAlpha(hex("#fff6c0"), level)},
                          {0.5, withAlpha(hex("#ffc21a"), level)},
                          {1, withAlpha(hex("#ff8a00"), level)}}));
    cairo_stroke(cr);
    // Two sparks chasing each other round the border.
    for (int k = 0; k < 2; ++k) {
        const auto [sx, sy] = aroundRect(m, m, bw, bh, frame / 30.0 + k * 0.5);
        sparkle(cr, sx, sy, 9 + 3 * level, withAlpha(hex("#fffbe0"), std::min(1.0, level * 1.3)));
    }
}

void drawBigWin(cairo_t* cr, int frame, double w, double h) {
    const double cx = w / 2, cy = h / 2;
    const double t = (frame - 1) / 19.0;  // 0 at the first frame, 1 at the last
    if (frame == 20)
        return;  // rests empty
    const double fade = t < 0.6 ? 1.0 : 1 - (t - 0.6) / 0.4;
    if (frame == 1) {
        sparkle(cr, cx, cy, 10, hex("#fff4b0"));
        return;
    }
    // Flash and ring.
    const double ring = 20 + t * 72;
    glow(cr, 8, withAlpha(hex("#ffcf33"), fade * 0.9), 1, [&](cairo_t* c) {
        circle(c, cx, cy, ring);
        cairo_set_line_width(c, 6 * (1 - t) + 1);
        cairo_stroke(c);
    });
    if (t < 0.45) {
        const double f = 1 - t / 0.45;
        circle(cr, cx, cy, 30 + 40 * t);
        setSource(cr, radial(cx, cy, 0, 30 + 40 * t, {{0, {1, 1, 0.9, f}}, {1, {1, 0.7, 0.1, 0}}}));
        cairo_fill(cr);
    }
    rays(cr, cx, cy, 40 + 50 * t, 12, 0.07, t * 0.8, withAlpha(hex("#fff0a0"), 0.7 * fade));
    // Coins and stars thrown outward, slowing, tumbling.
    for (int i = 0; i < 12; ++i) {
        const double a = i * 2 * M_PI / 12 + (i % 2) * 0.2;
        const double dist = (22 + (i % 3) * 8) + std::sqrt(t) * (55 + (i % 4) * 6);
        const double x = cx + dist * std::cos(a), y = cy + dist * std::sin(a) + t * t * 18;
        const double size = (i % 3 == 0 ? 11 : 9) * (1 - 0.3 * t);
        cairo_save(cr);
        cairo_push_group(cr);
        if (i % 3 == 2) {
            starIcon(cr, x, y, size);
        } else {
            // A coin seen turning: squeezed horizontally by the tumble.
            cairo_translate(cr, x, y);
            cairo_scale(cr, std::max(0.2, std::abs(std::cos(t * 9 + i))), 1);
            coinIcon(cr, 0, 0, size);
        }
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, fade);
        cairo_restore(cr);
    }
    for (int i = 0; i < 8; ++i) {
        const double a = i * 2 * M_PI / 8 + 0.4;
        const double dist = 30 + t * 60;
        sparkle(cr, cx + dist * std::cos(a), cy + dist * std::sin(a), 6 * fade + 1,
                withAlpha(hex("#ffffff"), fade));
    }
}

}  // namespace

void addSheets(Registry& r) {
    r.add("assets/graphics/border.png", [](Picture& p) { p.frames(drawBorder, 88.0 / 92.25); });
    r.add("assets/graphics/bigWinSprite.png", [](Picture& p) { p.frames(drawBigWin); });
}

}  // namespace assetgen
