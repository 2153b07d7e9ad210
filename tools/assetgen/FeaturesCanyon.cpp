// The Canyon feature layers: the super image announced when super symbols land on reel 1, and the
// runner (a rolling fireball sprite over a blazing trail) that sweeps along each super row.

#include <cmath>

#include "Picture.h"
#include "SymbolArt.h"
#include "Widgets.h"

namespace assetgen {

namespace {

// The trail behind a runner: centred on the runner, fading out to the left.
void drawTrail(Picture& p) {
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height(), cx = w / 2, cy = h * 0.55;
    glow(cr, 10, hex("#ff5a10"), 1.2, [&](cairo_t* c) {
        ellipse(c, cx - w * 0.22, cy, w * 0.26, h * 0.2);
        cairo_fill(c);
    });
    for (int layer = 0; layer < 3; ++layer) {
        const double th = h * (0.32 - layer * 0.09);
        cairo_new_path(cr);
        cairo_move_to(cr, 4, cy);
        cairo_curve_to(cr, cx * 0.5, cy - th * 0.4, cx * 0.8, cy - th, cx, cy - th * 0.9);
        cairo_curve_to(cr, cx + th, cy - th * 0.5, cx + th, cy + th * 0.5, cx, cy + th * 0.9);
        cairo_curve_to(cr, cx * 0.8, cy + th, cx * 0.5, cy + th * 0.4, 4, cy);
        cairo_close_path(cr);
        const Rgba c = layer == 0 ? hex("#e8300e") : layer == 1 ? hex("#ff9a20") : hex("#fff2b0");
        setSource(cr, linear(0, 0, cx + th, 0, {{0, withAlpha(c, 0)}, {0.6, withAlpha(c, 0.7)}, {1, c}}));
        cairo_fill(cr);
    }
    // Dust puffs and sparks left behind.
    for (int i = 0; i < 9; ++i) {
        const double x = cx - 20 - i * 17, y = cy + ((i * 37) % 11 - 5) * 3;
        circle(cr, x, y, 6 + i * 1.2);
        cairo_set_source_rgba(cr, 0.85, 0.55, 0.3, 0.25 * (1 - i / 9.0));
        cairo_fill(cr);
        sparkle(cr, x + 6, y - 14 + (i % 3) * 12, 5, {1, 0.9, 0.5, 0.8 * (1 - i / 10.0)});
    }
}

// The runner, 64 frames: a rolling sun-ball whose flames flicker through 4 cycles per pass.
void drawRunner(cairo_t* cr, int frame, double w, double h) {
    const double t = (frame - 1) / 64.0;
    const double cx = w * 0.62, cy = h * 0.56, r = h * 0.34;
    flames(cr, cx - r * 0.6, cy + r * 0.9, w * 0.55, h * 0.55, t * 4, 0.9);
    glow(cr, 3, hex("#ffb000"), 1.5, [&](cairo_t* c) {
        circle(c, cx, cy, r);
        cairo_fill(c);
    });
    circle(cr, cx, cy, r);
    setSource(cr, radial(cx - r * 0.3, cy - r * 0.3, 0, r * 1.2,
                         {{0, hex("#fffbe0")}, {0.5, hex("#ffc020")}, {1, hex("#d04a00")}}));
    cairo_fill(cr);
    // Spokes show the roll: four turns per pass.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, t * 4 * 2 * M_PI);
    cairo_set_source_rgba(cr, 0.7, 0.25, 0, 0.8);
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, r * 0.8 * std::cos(i * 2 * M_PI / 3), r * 0.8 * std::sin(i * 2 * M_PI / 3));
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawSuperImage(Picture& p) {
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height(), cx = w / 2, cy = h / 2;
    ellipse(cr, cx, cy, w * 0.48, h * 0.46);
    setSource(cr, radial(cx, cy, 0, w * 0.48,
                         {{0, {1, 0.55, 0.1, 0.9}}, {0.6, {0.85, 0.2, 0.05, 0.55}}, {1, {0.5, 0.05, 0, 0}}}));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.6, 1);
    rays(cr, 0, 0, h * 0.5, 18, 0.06, 0, {1, 0.9, 0.5, 0.6});
    cairo_restore(cr);
    // The game writes SUPER over the glow and SYMBOLS SPREAD! on the ribbon, live.
    glow(cr, 14, hex("#ff7a00"), 1, [&](cairo_t* c) {
        ellipse(c, cx, cy - h * 0.12, w * 0.3, h * 0.14);
        cairo_fill(c);
    });
    ribbon(cr, cx, cy + h * 0.22, w * 0.72, h * 0.2, hex("#c0180c"));
    for (int i = 0; i < 8; ++i) {
        const double a = i * 2 * M_PI / 8 + 0.3;
        sparkle(cr, cx + w * 0.42 * std::cos(a), cy + h * 0.4 * std::sin(a), 16, {1, 1, 0.85, 0.9});
    }
}

}  // namespace

void addCanyonFeatures(Registry& r) {
    r.add("assets/canyon/superBackImage.png", drawTrail);
    // The runner is shown 1.3 cells wide and 0.6 cells high: 109.2 x 41.85 design units.
    r.add("assets/canyon/superSpinSprite.png", [](Picture& p) { p.frames(drawRunner, 109.2 / 41.85); });
    r.add("assets/canyon/superImage.png", drawSuperImage);
}

}  // namespace assetgen
