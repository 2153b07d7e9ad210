// The board's main buttons and the markers over the Spin button. Drawn at twice their on-screen size
// (the boards show them at half scale); each pressed picture sits lower, darker and shadowless. Their
// words are written live by the game over the art (its table of button captions).

#include <cmath>
#include <string>

#include "Picture.h"
#include "Widgets.h"

namespace assetgen {

namespace {

using namespace palette;

// A round button filling the picture, with an icon drawer and a label.
void roundButton(Picture& p, Rgba base, bool pressed, std::string_view label, double labelSize, double labelY,
                 const std::function<void(cairo_t*, double, double, double)>& icon = {}) {
    cairo_t* cr = p.cr();
    const double w = p.width(), h = p.height();
    cairo_save(cr);
    // The transform is set before any drawing, so the glow, body, icon and label all move
    // together; the restore at the end undoes it.
    pressTransform(cr, w, h, pressed);
    // The radius is 44% of the shorter side, which leaves room around the disc for its glow. A 100
    // x 100 picture gives r = 44 and a centre at (50, 48.5), so 4.5 pixels stay free above and 7.5
    // below.
    const double r = std::min(w, h) / 2 - std::min(w, h) * 0.06;
    const double cx = w / 2, cy = h / 2 - h * 0.015;
    // Painted before the body, which then covers the middle and leaves only the halo beyond the
    // rim.
    if (!pressed) {
        glow(cr, r * 0.12, withAlpha(shade(base, 0.4), 0.8), 1, [&](cairo_t* c) {
            circle(c, cx, cy, r);
            cairo_fill(c);
        });
    }
    roundBody(cr, cx, cy, r, base, pressed);
    // An empty std::function throws when called, so the default "no icon" must be tested for. The
    // icon gets the body's centre and radius and can scale with the picture.
    if (icon)
        icon(cr, cx, cy, r);
    if (!label.empty()) {
        TextStyle s = whiteText(labelSize, shade(base, -0.75));
        s.maxWidth = r * 1.7;
        text(cr, label, cx, cy + labelY * r, s);
    }
    cairo_restore(cr);
}

// Adds only the outline, leaving the fill to the caller, so one shape can serve both a glow and a
// solid bolt. It reaches 0.55 s above and below the centre and 0.32 s to either side.
void lightning(cairo_t* cr, double cx, double cy, double s) {
    polygon(cr, {{cx + 0.1 * s, cy - 0.55 * s},
                 {cx - 0.32 * s, cy + 0.08 * s},
                 {cx - 0.02 * s, cy + 0.08 * s},
                 {cx - 0.14 * s, cy + 0.55 * s},
                 {cx + 0.32 * s, cy - 0.12 * s},
                 {cx + 0.02 * s, cy - 0.12 * s}});
}

// Two arcs, half a turn apart, each stop 0.35 radians short of the horizontal at both ends; the
// 0.7 radian gaps hold the arrowheads. Angles grow clockwise on a y-down surface, so the arrows do
// too.
void spinArrows(cairo_t* cr, double cx, double cy, double r, double alpha) {
    cairo_save(cr);
    cairo_set_line_width(cr, r * 0.09);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 2; ++k) {
        const double a0 = k * M_PI + 0.35, a1 = k * M_PI + M_PI - 0.35;
        // cairo_arc joins any current point to the start of the arc with a line, so the path has
        // to be empty first.
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r * 0.72, a0, a1);
        cairo_set_source_rgba(cr, 1, 1, 1, alpha);
        cairo_stroke(cr);
        const double ax = cx + r * 0.72 * std::cos(a1), ay = cy + r * 0.72 * std::sin(a1);
        const double tx = -std::sin(a1), ty = std::cos(a1);  // direction of travel
        // The outward radius at the arc's end, at right angles to the travel; it spreads the base
        // of the head evenly across the line.
        const double nx = std::cos(a1), ny = std::sin(a1);
        const double s = r * 0.16;
        polygon(
            cr,
            {{ax + tx * s * 1.2, ay + ty * s * 1.2}, {ax + nx * s, ay + ny * s}, {ax - nx * s, ay - ny * s}});
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// The outline is 16 arcs of 22.5 degrees, alternately at the full radius (tooth) and at three
// quarters of it (notch). cairo_arc links each arc to the one before with a straight line, and
// those links form the sides of the teeth.
void gear(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_new_path(cr);
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = i * M_PI / teeth, a1 = (i + 1) * M_PI / teeth;
        const double rr = (i % 2 == 0) ? r : r * 0.75;
        cairo_arc(cr, cx, cy, rr, a0, a1);
    }
    cairo_close_path(cr);
    circle(cr, cx, cy, r * 0.35);
    // Even-odd leaves the inner circle open as the hub hole, whichever way the two outlines wind.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setSource(cr, linear(0, cy - r, 0, cy + r, {{0, hex("#ffffff")}, {1, hex("#c9d4e8")}}));
    // The path is kept so that the stroke below edges both the teeth and the hole.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.05, 0.1, 0.25, 0.9);
    // Small gears keep a visible edge: at r = 8 a tenth would be 0.8, so 1 is used.
    cairo_set_line_width(cr, std::max(1.0, r * 0.1));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Each button is added twice, the pressed picture under the same name with "Click" added, as in
// spin.png and spinClick.png. The drawers capture pressed by value, so they stay valid after the
// loop has ended.
void addRound(Registry& r) {
    for (bool pressed : {false, true}) {
        const std::string click = pressed ? "Click" : "";
        r.add("assets/graphics/spin" + click + ".png", [pressed](Picture& p) {
            roundButton(p, kGreen, pressed, "", 0, 0,
                        [pressed](cairo_t* cr, double cx, double cy, double rr) {
                            spinArrows(cr, cx, cy, rr, pressed ? 0.45 : 0.7);
                        });
        });
        r.add("assets/graphics/boost" + click + ".png", [pressed](Picture& p) {
            roundButton(p, kPurple, pressed, "", 0, 0, [](cairo_t* cr, double cx, double cy, double rr) {
                // glow paints only the halo, and the fill inside it uses up the path, so the bolt
                // is traced again below for its body.
                glow(cr, rr * 0.1, hex("#ffe066"), 1.5, [&](cairo_t* c) {
                    lightning(c, cx, cy - rr * 0.15, rr * 1.0);
                    cairo_fill(c);
                });
                lightning(cr, cx, cy - rr * 0.15, rr * 1.0);
                // The bolt's centre is raised by 0.15 rr, so it runs from 0.7 rr above the
                // button's centre to 0.4 rr below it; the gradient covers exactly that span.
                setSource(cr, linear(0, cy - rr * 0.7, 0, cy + rr * 0.4,
                                     {{0, hex("#fffbd0")}, {1, hex("#ffb300")}}));
                cairo_fill_preserve(cr);
                cairo_set_source_rgba(cr, 0.4, 0.15, 0, 0.9);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            });
        });
        r.add("assets/graphics/betPlus" + click + ".png", [pressed](Picture& p) {
            roundButton(p, kBlue, pressed, "", 0, 0, [](cairo_t* cr, double cx, double cy, double rr) {
                // Half the length and half the thickness of a bar: rr = 100 gives bars of 110 x
                // 32.
                const double a = rr * 0.55, b = rr * 0.16;
                roundedRect(cr, cx - a, cy - b, 2 * a, 2 * b, b * 0.5);
                roundedRect(cr, cx - b, cy - a, 2 * b, 2 * a, b * 0.5);
                setColour(cr, hex("#ffffff"));
                // The bars overlap in the middle. The winding rule fills the crossing, where
                // even-odd would cut a hole; roundButton's restore puts the former rule back.
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
                cairo_fill(cr);
            });
        });
        r.add("assets/graphics/betMinus" + click + ".png", [pressed](Picture& p) {
            roundButton(p, kBlue, pressed, "", 0, 0, [](cairo_t* cr, double cx, double cy, double rr) {
                // The same proportions as the bars of the plus, so the two signs match; change
                // them together.
                const double a = rr * 0.55, b = rr * 0.16;
                roundedRect(cr, cx - a, cy - b, 2 * a, 2 * b, b * 0.5);
                setColour(cr, hex("#ffffff"));
                cairo_fill(cr);
            });
        });
    }
    // Markers lying on the Spin button.
    r.add("assets/graphics/spinAuto.png", [](Picture& p) {
        roundButton(p, kOrange, false, "", 0, 0,
                    [](cairo_t* cr, double cx, double cy, double rr) { spinArrows(cr, cx, cy, rr, 0.45); });
    });
    r.add("assets/graphics/spinFree.png", [](Picture& p) {
        // The free-spin count is written over the middle, so the middle stays a dark plate.
        roundButton(p, kTeal, false, "", 0, 0, [](cairo_t* cr, double cx, double cy, double rr) {
            // The plate takes half the button's radius, and its path is kept after the fill for
            // the gold rim.
            circle(cr, cx, cy, rr * 0.5);
            setSource(cr, radial(cx, cy, 0, rr * 0.5, {{0, hex("#062a2c")}, {1, hex("#0c4f52")}}));
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, 1, 0.85, 0.3, 0.9);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        });
    });
}

// Four of the buttons leave body and press effect to labelButton. The free coins and video buttons
// compose their own pictures, so they must do their own save, pressTransform and restore.
void addRectangular(Registry& r) {
    for (bool pressed : {false, true}) {
        const std::string click = pressed ? "Click" : "";
        r.add("assets/graphics/buy" + click + ".png",
              [pressed](Picture& p) { labelButton(p.cr(), p.width(), p.height(), kGreen, pressed, "", 0); });
        r.add("assets/graphics/menu" + click + ".png",
              [pressed](Picture& p) { labelButton(p.cr(), p.width(), p.height(), kRed, pressed, "", 0); });
        r.add("assets/graphics/option" + click + ".png", [pressed](Picture& p) {
            labelButton(p.cr(), p.width(), p.height(), hex("#34508f"), pressed, "", 0,
                        [](cairo_t* cr, double x, double y, double w, double h) {
                            // labelButton hands its icon drawer a rectangle, not a centre and
                            // radius as roundButton does, so the centre is worked out here. The
                            // gear takes 72% of the height.
                            gear(cr, x + w / 2, y + h / 2, h * 0.36);
                        });
        });
        r.add("assets/graphics/payTable" + click + ".png",
              [pressed](Picture& p) { labelButton(p.cr(), p.width(), p.height(), kBlue, pressed, "", 0); });
        r.add("assets/graphics/freeCoins" + click + ".png", [pressed](Picture& p) {
            cairo_t* cr = p.cr();
            const double w = p.width(), h = p.height();
            cairo_save(cr);
            pressTransform(cr, w, h, pressed);
            buttonBody(cr, 4, 3, w - 8, h - 8, 20, kOrange, pressed);
            // The coins and the plate's height are placed in fixed pixels while the body follows
            // the picture's size, so a picture of another size needs these numbers moved by hand.
            coinStack(cr, 30, 62, 15, 4);
            coinIcon(cr, 140, 34, 15);
            // The countdown is written on this plate (lower fifth of the button).
            roundedRect(cr, 16, 80, w - 32, 28, 12);
            setSource(cr, linear(0, 80, 0, 108, {{0, hex("#fff8e6")}, {1, hex("#f4dcae")}}));
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, 0.55, 0.25, 0, 0.9);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            cairo_restore(cr);
        });
        r.add("assets/graphics/vungle" + click + ".png", [pressed](Picture& p) {
            cairo_t* cr = p.cr();
            const double w = p.width(), h = p.height();
            cairo_save(cr);
            pressTransform(cr, w, h, pressed);
            buttonBody(cr, 4, 3, w - 8, h - 8, 20, kPurple, pressed);
            // A film screen with a play sign.
            roundedRect(cr, 14, 16, 52, 40, 6);
            setColour(cr, hex("#1a0a2e"));
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, 1, 0.85, 0.4, 1);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            // The screen spans 14 to 66 by 16 to 56, so its middle is (40, 36); the triangle's tip
            // lies on that middle height.
            polygon(cr, {{33, 26}, {33, 46}, {50, 36}});
            setColour(cr, hex("#ffffff"));
            cairo_fill(cr);
            coinIcon(cr, 30, 84, 11);
            cairo_restore(cr);
        });
    }
}

}  // namespace

void addButtons(Registry& r) {
    addRound(r);
    addRectangular(r);
}

}  // namespace assetgen
