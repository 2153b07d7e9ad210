// The three board backgrounds (the world's scenery with a glass reel panel behind the cells) and the
// launch picture.

#include <array>
#include <cmath>

#include "Picture.h"
#include "Scenes.h"
#include "Widgets.h"

namespace assetgen {

namespace {

// The reel window of a board in design units (x0, y0 the top-left of the first visible cell).
struct ReelGeometry {
    double cellW, cellH, gapX, gapY;
    int rows;
};
constexpr double kX0 = -224.8, kY0 = -153;
constexpr ReelGeometry kCanyon = {84, 69.75, 7.5, 2.5, 4};
constexpr ReelGeometry kForest = {88, 92.25, 2.8, 4.5, 3};  // Deer and Jungle

// The panel behind the reels: a dark glass, each reel a lighter column, thin gold lines between.
void reelPanel(cairo_t* cr, const ReelGeometry& g, Rgba tint) {
    // The design origin in picture pixels: the centre, past the shake margin.
    const double ox = kBoardBackgroundWidth / 2.0, oy = kBoardBackgroundHeight / 2.0;
    const double left = ox + kX0, top = oy + kY0;
    const double width = 5 * g.cellW + 4 * g.gapX, height = g.rows * g.cellH + (g.rows - 1) * g.gapY;
    roundedRect(cr, left - 4, top - 4, width + 8, height + 8, 6);
    setColour(cr, withAlpha(shade(tint, -0.8), 0.85));
    cairo_fill(cr);
    for (int r = 0; r < 5; ++r) {
        const double x = left + r * (g.cellW + g.gapX);
        cairo_rectangle(cr, x, top, g.cellW, height);
        setSource(cr, linear(x, 0, x + g.cellW, 0,
                             {{0, withAlpha(shade(tint, -0.55), 0.9)},
                              {0.5, withAlpha(shade(tint, -0.2), 0.78)},
                              {1, withAlpha(shade(tint, -0.55), 0.9)}}));
        cairo_fill(cr);
        // Curved-glass shading: darker towards the top and bottom of each reel.
        cairo_rectangle(cr, x, top, g.cellW, height);
        setSource(
            cr,
            linear(0, top, 0, top + height,
                   {{0, {0, 0, 0, 0.55}}, {0.18, {0, 0, 0, 0}}, {0.82, {0, 0, 0, 0}}, {1, {0, 0, 0, 0.55}}}));
        cairo_fill(cr);
        if (r > 0) {
            const double gx = x - g.gapX / 2 - 0.6;
            cairo_rectangle(cr, gx, top, 1.2, height);
            setSource(cr, goldGradient(top, top + height));
            cairo_fill(cr);
        }
    }
}

void board(Picture& p, void (*scene)(cairo_t*, double, double), const ReelGeometry& g, Rgba tint) {
    cairo_t* cr = p.cr();
    scene(cr, p.width(), p.height());
    reelPanel(cr, g, tint);
}

void launch(Picture& p) {
    // Drawn landscape (960 x 640) and stored turned a quarter clockwise; the loading page turns it
    // back by 270 degrees.
    cairo_t* cr = p.cr();
    cairo_save(cr);
    cairo_translate(cr, 640, 0);
    cairo_rotate(cr, M_PI / 2);
    const double w = 960, h = 640;
    casinoScene(cr, w, h);
    // Three world medallions.
    const std::array<void (*)(cairo_t*, double, double), 3> scenes = {canyonScene, deerScene, jungleScene};
    for (int i = 0; i < 3; ++i) {
        const double cx = w * (0.25 + i * 0.25), cy = h * 0.6, r = h * 0.15;
        shadow(cr, 0, 6, 8, 0.7, [&](cairo_t* c) {
            circle(c, cx, cy, r);
            cairo_fill(c);
        });
        circle(cr, cx, cy, r);
        setSource(cr, goldGradient(cy - r, cy + r));
        cairo_fill(cr);
        cairo_save(cr);
        circle(cr, cx, cy, r * 0.9);
        cairo_clip(cr);
        cairo_translate(cr, cx - r, cy - r);
        scenes[static_cast<size_t>(i)](cr, 2 * r, 2 * r);
        cairo_restore(cr);
    }
    // The title.
    TextStyle big = goldText(130);
    big.outlineWidth = 7;
    big.glowColour = hex("#ff9a20");
    big.glowRadius = 16;
    text(cr, "Slots Canyon", w / 2, h * 0.2, big);
    TextStyle sub = whiteText(70, hex("#4a0a2a"));
    sub.top = hex("#ffffff");
    sub.bottom = hex("#ffb0d0");
    sub.glowColour = hex("#ff3a8a");
    sub.glowRadius = 10;
    text(cr, "CASINO", w / 2, h * 0.37, sub);
    cairo_restore(cr);
}

}  // namespace

void addBackgrounds(Registry& r) {
    r.add("assets/canyon/background.png", [](Picture& p) { board(p, canyonScene, kCanyon, hex("#c8602a")); });
    r.add("assets/deer/background.png", [](Picture& p) { board(p, deerScene, kForest, hex("#6a4a2a")); });
    r.add("assets/jungle/background.png", [](Picture& p) { board(p, jungleScene, kForest, hex("#2a7a4a")); });
    r.add("Default@2x.png", launch);
}

}  // namespace assetgen
