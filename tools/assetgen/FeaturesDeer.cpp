// The Deer feature layers: the covers on held fire and wild cells, the fire column over reel 1 and
// the super-spin burst over the whole reel window.

#include <cmath>

#include "Picture.h"
#include "SymbolArt.h"
#include "Widgets.h"

namespace assetgen {

namespace {

constexpr double kCellAspect = 88.0 / 92.25;

// The symbol's word plate (FIRE, WILD) lies across the lower part of the cell, between these
// fractions of its width and height; a cover keeps clear of it so the held symbol stays readable.
constexpr double kPlateLeft = 0.14, kPlateRight = 0.86, kPlateTop = 0.72, kPlateBottom = 0.92;

// A cover over a held cell: a frame round the cell, glowing, with flames (fire) or sparkles (wild)
// up its sides, and a "HELD" tab at the top; the middle and the word plate are left clear.
void cover(cairo_t* cr, double w, double h, Rgba edge, bool fire) {
    const double m = 6;
    glow(cr, 6, edge, 1.8, [&](cairo_t* c) {
        roundedRect(c, m, m, w - 2 * m, h - 2 * m, 12);
        cairo_set_line_width(c, 6);
        cairo_stroke(c);
    });
    if (fire) {
        // Tongues rise from both side edges towards the middle, no further than the plate's ends.
        const double reach = w * kPlateLeft - m - 2;
        for (int side = -1; side <= 1; side += 2) {
            cairo_save(cr);
            cairo_translate(cr, side < 0 ? m : w - m, h * 0.5);
            cairo_rotate(cr, -side * M_PI / 2);  // the tongues' "up" points into the cell
            flames(cr, 0, 0, h - 4 * m, reach, 0.3 + side * 0.2, 0.9);
            cairo_restore(cr);
        }
    } else {
        for (double x : {m + 4, w - m - 4}) {
            for (double y : {m + 4, h - m - 4})
                sparkle(cr, x, y, 12, {1, 1, 0.8, 1});
        }
    }
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, 12);
    cairo_set_line_width(cr, 4);
    setSource(cr, linear(0, 0, 0, h, {{0, shade(edge, 0.6)}, {1, edge}}));
    cairo_stroke(cr);
    // HELD is written live on the plate by the game.
    wordPlate(cr, w / 2, m + 12, w * 0.5, 24, "", fire ? hex("#b8200a") : hex("#1d6a2a"), hex("#ffe060"), 18);
}

void drawStack(Picture& p) {
    // Drawn for its shown size, 88 x 285.75 design units (the source is nearly the same shape). The
    // flames keep to the column's edges, clear of the cells' FIRE plates and of the HELD tags (the
    // covers lie over the stack).
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height();
    roundedRect(cr, 4, 4, w - 8, h - 8, 14);
    setSource(cr,
              linear(0, 0, 0, h,
                     {{0, {1, 0.5, 0.1, 0.15}}, {0.6, {1, 0.35, 0.05, 0.25}}, {1, {0.9, 0.15, 0, 0.35}}}));
    cairo_fill(cr);
    // Flames up both edges, no further in than the plates' ends, and low ones along the bottom.
    const double reach = w * kPlateLeft - 4;
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, side < 0 ? 10 : w - 10, h / 2);
        cairo_rotate(cr, side * M_PI / 2);
        flames(cr, 0, 0, h * 0.95, reach, 0.2 + side * 0.3, 0.95);
        cairo_restore(cr);
    }
    flames(cr, w / 2, h - 4, w - 8, h * 0.025, 0.6, 1);
    glow(cr, 8, hex("#ff6a00"), 1.5, [&](cairo_t* c) {
        roundedRect(c, 6, 6, w - 12, h - 12, 14);
        cairo_set_line_width(c, 5);
        cairo_stroke(c);
    });
    roundedRect(cr, 6, 6, w - 12, h - 12, 14);
    cairo_set_line_width(cr, 4);
    setSource(cr, goldGradient(0, h));
    cairo_stroke(cr);
}

// A mask that fades what is drawn through it to nothing at the edges of a w x h space: `fade` of
// the width at each side and of the height at the top and bottom, so no flame ends in a hard line.
cairo_surface_t* edgeFade(double w, double h, double fade) {
    const int mw = static_cast<int>(std::ceil(w)), mh = static_cast<int>(std::ceil(h));
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, mw, mh);
    cairo_t* mc = cairo_create(mask);
    cairo_set_operator(mc, CAIRO_OPERATOR_SOURCE);
    const Rgba on{0, 0, 0, 1}, off{0, 0, 0, 0};
    setSource(mc, linear(0, 0, w, 0, {{0, off}, {fade, on}, {1 - fade, on}, {1, off}}));
    cairo_paint(mc);
    cairo_set_operator(mc, CAIRO_OPERATOR_IN);
    setSource(mc, linear(0, 0, 0, h, {{0, off}, {fade, on}, {1 - fade, on}, {1, off}}));
    cairo_paint(mc);
    cairo_destroy(mc);
    return mask;
}

// The super-spin burst, 30 frames over 1200 ms: a flash, flames rising and the title's glow zooming
// in, fading out at the end; every frame fades out towards its edges.
void drawBurst(cairo_t* cr, int frame, double w, double h) {
    const double t = (frame - 1) / 29.0;
    const double fade = t < 0.8 ? 1 : 1 - (t - 0.8) / 0.2;
    const double cx = w / 2, cy = h / 2;
    cairo_push_group(cr);
    if (t < 0.3) {
        ellipse(cr, cx, cy, w * 0.5, h * 0.5);
        setSource(cr, radial(cx, cy, 0, w * 0.5, {{0, {1, 0.95, 0.7, 1 - t / 0.3}}, {1, {1, 0.6, 0.2, 0}}}));
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_push_group(cr);
    // The flames stand on a base below the frame's lower edge, so the fade takes their foot.
    flames(cr, cx, h * 1.04, w * 0.98, h * (0.2 + 0.5 * std::min(1.0, t * 2)), t * 3, 0.9);
    const double zoom = t < 0.3 ? 0.3 + 0.7 * (t / 0.3) * (t / 0.3) * 1.15 : 1.0;
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, zoom, zoom);
    rays(cr, 0, 0, h * 0.55, 16, 0.06, t * 1.5, {1, 0.85, 0.4, 0.6});
    // The game writes the title live over the flames' glow.
    glow(cr, 8, hex("#ff5a00"), 0.8, [&](cairo_t* c) {
        ellipse(c, 0, -h * 0.06, w * 0.3, h * 0.12);
        cairo_fill(c);
    });
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, fade);
    cairo_restore(cr);
    cairo_pop_group_to_source(cr);
    cairo_surface_t* mask = edgeFade(w, h, 0.12);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_surface_destroy(mask);
}

}  // namespace

void addDeerFeatures(Registry& r) {
    r.add("assets/deer/fireImage.png", [](Picture& p) {
        p.whole([](cairo_t* cr, double w, double h) { cover(cr, w, h, hex("#ff6a10"), true); }, kCellAspect);
    });
    r.add("assets/deer/wildImage.png", [](Picture& p) {
        p.whole([](cairo_t* cr, double w, double h) { cover(cr, w, h, hex("#3ad06a"), false); }, kCellAspect);
    });
    r.add("assets/deer/fireStackImage.png", drawStack);
    // Shown 635.6 x 314.325 design units over the window, and drawn at that size.
    r.add("assets/deer/superSpinSprite.png", [](Picture& p) { p.frames(drawBurst, 635.6 / 314.325); });
}

}  // namespace assetgen
