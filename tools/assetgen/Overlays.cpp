// The celebration pictures (free spins won, free-spin total, level up, mega win) and the bonus game's
// title. The game writes the amounts over them at fixed places, so each keeps a plate there, and the
// celebrations' titles too (bonus/CelebrationLook.cpp), so these keep only their art.

#include <cmath>

#include "Picture.h"
#include "Widgets.h"

namespace assetgen {

namespace {

using namespace palette;

// Light rays over the whole picture, fading out before its edges.
void burst(cairo_t* cr, double w, double h, int count, double spread, double angle, Rgba colour) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, 1, h / w);
    rays(cr, 0, 0, w / 2, count, spread, angle, colour);
    cairo_restore(cr);
}

// A burst panel: rays and a glowing rounded plaque with a gold rim.
void plaque(cairo_t* cr, double x, double y, double w, double h, Rgba top, Rgba bottom) {
    glow(cr, 12, hex("#ffb020"), 1.2, [&](cairo_t* c) {
        roundedRect(c, x, y, w, h, 26);
        cairo_fill(c);
    });
    panel(cr, x, y, w, h, 26, top, bottom, 5);
}

// A dark inset where the game writes a number.
void numberPlate(cairo_t* cr, double cx, double cy, double w, double h) {
    roundedRect(cr, cx - w / 2, cy - h / 2, w, h, h * 0.3);
    setSource(cr, linear(0, cy - h / 2, 0, cy + h / 2, {{0, hex("#0a0410")}, {1, hex("#2a1438")}}));
    cairo_fill(cr);
    goldRim(cr, cx - w / 2, cy - h / 2, w, h, h * 0.3, 2.5);
}

// Free spins awarded: the number is written at design (-168, -6.75), i.e. here (92, 103.25).
void freeSpins(Picture& p) {
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height();
    burst(cr, w, h, 20, 0.05, 0, {1, 0.85, 0.4, 0.35});
    plaque(cr, 12, 20, w - 24, h - 40, hex("#2a6ad8"), hex("#0c2466"));
    numberPlate(cr, 92, 103.25, 128, 110);
    for (int i = 0; i < 6; ++i)
        sparkle(cr, 170 + i * 60, i % 2 ? 30 : 190, 12, {1, 1, 0.85, 0.9});
}

// The total of free spins and of the bonus game (one picture for both): the amount is written at design
// (0, 22.5), i.e. here (260, 132.5).
void freeSpinsWon(Picture& p) {
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height();
    burst(cr, w, h, 20, 0.05, 0.1, {1, 0.85, 0.4, 0.35});
    plaque(cr, 12, 14, w - 24, h - 28, hex("#8a2ad0"), hex("#2a0a5a"));
    numberPlate(cr, 260, 132.5, 380, 64);
    coinIcon(cr, 48, 132.5, 22);
    coinIcon(cr, w - 48, 132.5, 22);
}

// Level up: the level is written red at design (0, -13.5) over the picture's centre, the bonus at
// design (0, 63), i.e. here (240, 206.5); both sit on light plates so the red reads.
void unlock(Picture& p) {
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height(), cx = w / 2, cy = h / 2;
    burst(cr, w, h, 18, 0.06, 0, {1, 0.9, 0.5, 0.4});
    plaque(cr, 20, 30, w - 40, h - 50, hex("#ffcf4a"), hex("#c77a0a"));
    ribbon(cr, cx, 34, 300, 46, kRed);
    // Star medallion behind the level number.
    starIcon(cr, cx, cy, 82);
    circle(cr, cx, cy, 44);
    setSource(cr, radial(cx, cy - 10, 4, 46, {{0, hex("#ffffff")}, {1, hex("#ffe9b0")}}));
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.6, 0.3, 0, 1);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    roundedRect(cr, cx - 110, 206.5 - 16, 220, 32, 14);
    setSource(cr, linear(0, 190, 0, 222, {{0, hex("#fffaf0")}, {1, hex("#f4e0b8")}}));
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.6, 0.3, 0, 1);
    cairo_stroke(cr);
}

void megaWin(Picture& p) {
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height(), cx = w / 2, cy = h / 2;
    burst(cr, w, h, 24, 0.05, 0, {1, 0.8, 0.3, 0.55});
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, h / w);
    circle(cr, 0, 0, w * 0.48);
    setSource(cr, radial(0, 0, 0, w * 0.48, {{0, {1, 0.6, 0.1, 0.8}}, {1, {0.8, 0.1, 0.3, 0}}}));
    cairo_fill(cr);
    cairo_restore(cr);
    coinStack(cr, 70, h - 24, 26, 5);
    coinStack(cr, w - 70, h - 24, 26, 6);
    for (int i = 0; i < 10; ++i) {
        const double a = i * 2 * M_PI / 10;
        sparkle(cr, cx + w * 0.4 * std::cos(a), cy + h * 0.4 * std::sin(a), 14, {1, 1, 0.85, 0.95});
    }
}

void bonusGame(Picture& p) {
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height(), cx = w / 2;
    burst(cr, w, h, 18, 0.05, 0, {0.8, 1, 0.6, 0.4});
    plaque(cr, 30, 30, w - 60, h - 60, hex("#2a9a4a"), hex("#0a3a1a"));
    // The title and its line are written live by the game over the plaque.
    glow(cr, 10, hex("#80ff80"), 0.6, [&](cairo_t* c) {
        roundedRect(c, cx - 300, 70, 600, 100, 40);
        cairo_fill(c);
    });
}

}  // namespace

void addOverlays(Registry& r) {
    r.add("assets/graphics/freeSpins.png", freeSpins);
    r.add("assets/graphics/freeSpinsWon.png", freeSpinsWon);
    r.add("assets/graphics/unlock.png", unlock);
    r.add("assets/graphics/megaWin.png", megaWin);
    r.add("assets/graphics/bonusGame.png", bonusGame);
}

}  // namespace assetgen
