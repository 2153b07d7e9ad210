// The spin history: its panel (the title and the frame; the rows are drawn by the game over it) and
// the board's small button that opens it, in the look of the options screen and the board's side
// buttons. The button is shown at half scale, the panel at full.

#include <cmath>
#include <string>

#include "Layout.h"
#include "Picture.h"
#include "Widgets.h"

namespace assetgen {

namespace {

using namespace palette;

// A clock face with its hands at ten past ten, centred on (cx, cy).
void clockIcon(cairo_t* cr, double cx, double cy, double r) {
    roundBody(cr, cx, cy, r, hex("#fff8e6"), false);
    cairo_set_source_rgba(cr, 0.2, 0.08, 0.3, 1);
    cairo_set_line_width(cr, r * 0.16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.62);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.45, cy + r * 0.2);
    cairo_stroke(cr);
}

void historyButton(Picture& p, bool pressed) {
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height();
    cairo_save(cr);
    pressTransform(cr, w, h, pressed);
    buttonBody(cr, 4, 3, w - 8, h - 8, 20, kTeal, pressed);
    clockIcon(cr, 32, h / 2 - 2, 17);
    // SPIN HISTORY is written live by the game beside the clock.
    cairo_restore(cr);
}

// The panel: the game writes its title at the top and lays its totals and rows out below it.
void historyBackground(Picture& p) {
    const double w = p.width(), h = p.height();
    panel(p.cr(), 4, 4, w - 8, h - 10, 18, hex("#4a1a6e"), hex("#1a0630"), 3);
}

}  // namespace

void addHistory(Registry& r) {
    r.add("assets/graphics/historyBackground.png", historyBackground);
    for (bool pressed : {false, true}) {
        const std::string click = pressed ? "Click" : "";
        r.add("assets/graphics/history" + click + ".png",
              [pressed](Picture& p) { historyButton(p, pressed); });
    }
}

}  // namespace assetgen
