// The boost panel: its background, the gem buy button, the four switches (unlit and lit) and the
// four indicators shown beside the video button while a boost is in force. Their words and numbers
// are written live by the game over the art.

#include <string>

#include "Picture.h"
#include "Widgets.h"

namespace assetgen {

namespace {

using namespace palette;

// Panel pixels match design units: the panel's top is at design y -126.5, so a control at design y
// has its centre at y + 126.5 here.
void drawBackground(Picture& p) {
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height();
    panel(cr, 2, 2, w - 4, h - 5, 12, hex("#4a1a6e"), hex("#1c0830"), 2.5);
    // Wells behind the four switches.
    for (double y : {72.5, 108.5, 144.5, 180.5}) {
        roundedRect(cr, 8, y - 16, w - 16, 32, 14);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_fill(cr);
    }
}

void drawSwitch(Picture& p, bool lit) {
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height();
    if (lit) {
        glow(cr, 6, hex("#ffcc33"), 1.5, [&](cairo_t* c) {
            roundedRect(c, 8, 8, w - 16, h - 16, (h - 16) / 2);
            cairo_fill(c);
        });
    }
    buttonBody(cr, 5, 4, w - 10, h - 10, (h - 10) / 2, lit ? hex("#f0a020") : hex("#3b2a52"), false);
    gemIcon(cr, 104, h / 2 - 1, 13, lit ? hex("#5fe4ff") : hex("#5a7f95"));
}

void drawIndicator(Picture& p) {
    cairo_t* cr = p.cr();
    const double c = p.width() / 2;
    glow(cr, 5, hex("#ffb020"), 1.5, [&](cairo_t* g) {
        circle(g, c, c, c - 7);
        cairo_fill(g);
    });
    roundBody(cr, c, c, c - 6, hex("#e8421a"), false);
}

}  // namespace

void addBoostPanel(Registry& r) {
    r.add("assets/graphics/boostBackground.png", drawBackground);
    for (bool pressed : {false, true}) {
        r.add(pressed ? "assets/graphics/boostBuyClick.png" : "assets/graphics/boostBuy.png",
              [pressed](Picture& p) {
                  labelButton(p.cr(), p.width(), p.height(), kGreen, pressed, "", 0,
                              [](cairo_t* cr, double x, double y, double, double h) {
                                  gemIcon(cr, x + 16, y + h / 2, 10);
                              });
              });
    }
    for (int n = 2; n <= 5; ++n) {
        r.add("assets/graphics/boost" + std::to_string(n) + ".png", [](Picture& p) { drawSwitch(p, false); });
        r.add("assets/graphics/boost" + std::to_string(n) + "Click.png",
              [](Picture& p) { drawSwitch(p, true); });
        r.add("assets/graphics/boostCircle" + std::to_string(n) + ".png", drawIndicator);
    }
}

}  // namespace assetgen
