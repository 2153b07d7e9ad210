// The board HUD pieces: balance frames, coin, gem and star icons, the level bar and the labels.

#include "Picture.h"
#include "Widgets.h"

namespace assetgen {

namespace {

// A dark inset pill with a gold rim, the frame of a balance.
void balanceFrame(Picture& p) {
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height();
    // The rim is not stroked: a full gold pill goes down first, and the dark pill inset to 2.2
    // covers all but a ring about 1.7 pixels wide.
    roundedRect(cr, 0.5, 0.5, w - 1, h - 1, h / 2);
    setSource(cr, goldGradient(0, h));
    cairo_fill(cr);
    roundedRect(cr, 2.2, 2.2, w - 4.4, h - 4.4, h / 2 - 2);
    setSource(cr, linear(0, 2, 0, h - 2, {{0, hex("#05020a")}, {0.5, hex("#1d1030")}, {1, hex("#2c1a44")}}));
    cairo_fill(cr);
    // Inner shadow under the top edge.
    roundedRect(cr, 2.2, 2.2, w - 4.4, h - 4.4, h / 2 - 2);
    // The clip keeps the shadow off the gold rim. It uses up the path, so the paint below covers
    // the whole inner pill, with the shadow fading out by y = 8.
    cairo_clip(cr);
    setSource(cr, linear(0, 2, 0, 8, {{0, {0, 0, 0, 0.7}}, {1, {0, 0, 0, 0}}}));
    cairo_paint(cr);
    cairo_reset_clip(cr);
}

}  // namespace

void addHud(Registry& r) {
    r.add("assets/graphics/coinsBorder.png", balanceFrame);
    r.add("assets/graphics/gemsBorder.png", balanceFrame);
    r.add("assets/graphics/coin.png", [](Picture& p) { coinIcon(p.cr(), 20, 19.5, 17.5); });
    r.add("assets/graphics/gem.png", [](Picture& p) { gemIcon(p.cr(), 20, 19, 18); });
    r.add("assets/graphics/star.png", [](Picture& p) { starIcon(p.cr(), 24, 25, 21); });
    r.add("assets/graphics/flyingStar.png", [](Picture& p) {
        cairo_t* cr = p.cr();
        sparkle(cr, 10, 10, 10, hex("#ffe680"));
        starPath(cr, 10, 10.5, 6.5, 2.8, 5);
        setSource(cr, linear(0, 4, 0, 17, {{0, hex("#ffffff")}, {1, hex("#ffc21a")}}));
        cairo_fill(cr);
    });
    r.add("assets/graphics/levelBarBackground.png", [](Picture& p) {
        cairo_t* cr = p.cr();
        roundedRect(cr, 1, 1, p.width() - 2, p.height() - 2, 6);
        setSource(cr, linear(0, 0, 0, p.height(), {{0, hex("#020104")}, {1, hex("#2a1c3a")}}));
        cairo_fill(cr);
    });
    r.add("assets/graphics/levelBar.png", [](Picture& p) {
        cairo_t* cr = p.cr();
        const double w = p.width(), h = p.height();
        roundedRect(cr, 1.5, 2, w - 3, h - 4, 5);
        setSource(
            cr,
            linear(0, 2, 0, h - 2,
                   {{0, hex("#d9ff8a")}, {0.4, hex("#59d62a")}, {0.6, hex("#2c9e16")}, {1, hex("#1a6a0c")}}));
        cairo_fill(cr);
        roundedRect(cr, 3, 3, w - 6, (h - 6) * 0.45, 3);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
        cairo_fill(cr);
    });
    r.add("assets/graphics/levelBarFrame.png",
          [](Picture& p) { goldRim(p.cr(), 0.5, 0.5, p.width() - 1, p.height() - 1, 6.5, 2); });
    // The bottom bar's labels are written live by the game over these clear pictures.
    r.add("assets/graphics/totalBet.png", [](Picture&) {});
    r.add("assets/graphics/lastWin.png", [](Picture&) {});
}

}  // namespace assetgen
