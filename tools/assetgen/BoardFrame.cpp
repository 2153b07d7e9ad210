// The board frame drawn over the reels on all three boards: opaque bars above and below the reel
// window (they hide the hidden cells and the cells passing outside while spinning), a gold-trimmed
// window border and plates behind the total bet and last win.

#include "Picture.h"
#include "Widgets.h"

namespace assetgen {

namespace {

// The reel window in picture pixels (design units + (320, 180)), the union of the three boards'.
constexpr double kLeft = 94, kRight = 548, kTop = 26, kBottom = 315;
constexpr double kRim = 5;

void bar(cairo_t* cr, double y0, double y1, bool top, double width = 640) {
    cairo_rectangle(cr, 0, y0, width, y1 - y0);
    setSource(cr, linear(0, y0, 0, y1,
                         top ? std::initializer_list<Stop>{{0, hex("#3a1550")},
                                                           {0.6, hex("#1e0a2c")},
                                                           {1, hex("#12051b")}}
                             : std::initializer_list<Stop>{
                                   {0, hex("#12051b")}, {0.3, hex("#2a0f3a")}, {1, hex("#3e1858")}}));
    cairo_fill(cr);
    // A band of fine diagonal pattern for texture.
    cairo_save(cr);
    cairo_rectangle(cr, 0, y0, width, y1 - y0);
    cairo_clip(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.03);
    cairo_set_line_width(cr, 1);
    for (double x = -400; x < 640; x += 6) {
        cairo_move_to(cr, x, y1);
        cairo_line_to(cr, x + (y1 - y0), y0);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // Gold edge towards the reels.
    const double edge = top ? y1 - 2.5 : y0;
    cairo_rectangle(cr, 0, edge, width, 2.5);
    setSource(cr, goldGradient(edge, edge + 2.5));
    cairo_fill(cr);
}

void plate(cairo_t* cr, double cx, double cy, double w, double h) {
    roundedRect(cr, cx - w / 2, cy - h / 2, w, h, 7);
    setSource(cr, linear(0, cy - h / 2, 0, cy + h / 2, {{0, hex("#050208")}, {1, hex("#22123a")}}));
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.95, 0.75, 0.25, 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void rivet(cairo_t* cr, double x, double y) {
    circle(cr, x, y, 3.2);
    setSource(cr,
              radial(x - 1, y - 1, 0, 4, {{0, hex("#fffbe0")}, {0.5, hex("#e6b83a")}, {1, hex("#6a4004")}}));
    cairo_fill(cr);
}

void drawFrame(Picture& p) {
    cairo_t* cr = p.cr();
    // Side columns: a translucent dark veil so the buttons stand out and the world still shows.
    cairo_rectangle(cr, 0, kTop, kLeft, kBottom - kTop);
    setSource(cr, linear(0, 0, kLeft, 0, {{0, {0.05, 0.02, 0.08, 0.55}}, {1, {0.05, 0.02, 0.08, 0.15}}}));
    cairo_fill(cr);
    cairo_rectangle(cr, kRight, kTop, 640 - kRight, kBottom - kTop);
    setSource(cr, linear(kRight, 0, 640, 0, {{0, {0.05, 0.02, 0.08, 0.15}}, {1, {0.05, 0.02, 0.08, 0.55}}}));
    cairo_fill(cr);
    // Window border: shadow into the reels, then the gold rim around the window.
    shadow(cr, 0, 0, 5, 0.8, [](cairo_t* c) {
        cairo_rectangle(c, kLeft - kRim, kTop - kRim, kRight - kLeft + 2 * kRim, kBottom - kTop + 2 * kRim);
        cairo_rectangle(c, kLeft + 3, kTop + 3, kRight - kLeft - 6, kBottom - kTop - 6);
        cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(c);
    });
    bar(cr, 0, kTop, true);
    bar(cr, kBottom, 360, false);
    goldRim(cr, kLeft - kRim, kTop - kRim, kRight - kLeft + 2 * kRim, kBottom - kTop + 2 * kRim, 6, kRim);
    for (double x : {kLeft - kRim / 2, kRight + kRim / 2}) {
        for (double y : {kTop - kRim / 2, kBottom + kRim / 2})
            rivet(cr, x, y);
    }
    // A gold crest in the middle of the bottom bar's lower edge and the top bar.
    for (double y : {kTop - kRim - 1.0, kBottom + kRim + 1.0}) {
        polygon(cr, {{320 - 14, y}, {320, y - 6}, {320 + 14, y}, {320, y + 6}});
        setSource(cr, goldGradient(y - 6, y + 6));
        cairo_fill(cr);
    }
}

}  // namespace

void addBoardFrame(Registry& r) {
    r.add("assets/graphics/backgroundFrame.png", drawFrame);
    // The bars alone, a few pixels wide, which the game stretches across a screen wider than the frame.
    r.add("assets/graphics/frameTopBar.png", [](Picture& p) { bar(p.cr(), 0, p.height(), true, p.width()); });
    r.add("assets/graphics/frameBottomBar.png",
          [](Picture& p) { bar(p.cr(), 0, p.height(), false, p.width()); });
    // The plates behind the total bet and the last win, drawn with them on the bottom bar.
    r.add("assets/graphics/totalBetPlate.png",
          [](Picture& p) { plate(p.cr(), p.width() / 2, p.height() / 2, 96, 36); });
    r.add("assets/graphics/lastWinPlate.png",
          [](Picture& p) { plate(p.cr(), p.width() / 2, p.height() / 2, 124, 36); });
}

}  // namespace assetgen
