/*
 * Draws buttons, panels, ribbons and small icons with cairo, sized from the width, height or
 * radius the caller passes, so they scale. Most shapes are stacked back to front: shadow or glow,
 * body gradient, gloss, then rim or outline, so the order of the calls is part of the look.
 * labelButton ties the button parts together, applying pressTransform before buttonBody, the
 * caller's content and the label. Minimum line widths keep details visible at small sizes, and
 * drawing state is saved and restored around each piece, except in pressTransform, whose change is
 * meant to last.
 */
#include "Widgets.h"

#include <algorithm>
#include <cmath>

#include "Layout.h"

namespace assetgen {

// Outline and shadow grow with the text but never go below 1: size 24 gives 2 and 1.5, while size
// 10 gives 1 for both.
TextStyle goldText(double size) {
    TextStyle s;
    s.size = size;
    s.outlineWidth = std::max(1.0, size / 12);
    s.shadowOffset = std::max(1.0, size / 16);
    return s;
}

TextStyle whiteText(double size, Rgba outline) {
    TextStyle s;
    s.size = size;
    s.top = hex("#ffffff");
    s.bottom = hex("#ffe9a8");
    s.outline = outline;
    s.outlineWidth = std::max(1.0, size / 11);
    s.shadowOffset = std::max(1.0, size / 16);
    return s;
}

// Leaves the changed matrix on cr, so the caller must save before and restore after. Everything
// drawn in between shrinks and moves together.
void pressTransform(cairo_t* cr, double w, double h, bool pressed) {
    if (!pressed)
        return;
    // Shrinks about the centre and shifts down by 3% of the height. With h = 100 the top edge
    // moves from 0 to 6 while the bottom stays at 100, so the button seems to sink rather than
    // float.
    cairo_translate(cr, w / 2, h / 2 + h * 0.03);
    cairo_scale(cr, 0.94, 0.94);
    cairo_translate(cr, -w / 2, -h / 2);
}

// The rim lies inside the given rectangle, so a body meant to meet it has to be inset by width.
void goldRim(cairo_t* cr, double x, double y, double w, double h, double radius, double width) {
    cairo_save(cr);
    cairo_new_path(cr);
    roundedRect(cr, x, y, w, h, radius);
    // The inner corner radius shrinks by the rim's width to keep the band even round the corners;
    // it stops at 0 when the rim is wider than the radius.
    roundedRect(cr, x + width, y + width, w - 2 * width, h - 2 * width, std::max(0.0, radius - width));
    // Both outlines are in one path, and the even-odd rule leaves the area inside the second one
    // unfilled. The default winding rule could fill the whole shape.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setSource(cr, goldGradient(y, y + h));
    cairo_fill(cr);
    // A thin dark line inside the rim separates it from the body.
    roundedRect(cr, x + width, y + width, w - 2 * width, h - 2 * width, std::max(0.0, radius - width));
    cairo_set_source_rgba(cr, 0.25, 0.12, 0, 0.7);
    cairo_set_line_width(cr, std::max(0.6, width * 0.25));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void buttonBody(cairo_t* cr, double x, double y, double w, double h, double radius, Rgba base, bool pressed) {
    // The rim is 7% of the shorter side, so a wide button keeps a rim that suits its height: h =
    // 60 gives 4.2.
    const double rim = std::max(1.5, std::min(w, h) * 0.07);
    // A pressed button casts no shadow, which makes it look level with the surface behind it.
    if (!pressed) {
        shadow(cr, 0, h * 0.06, std::max(1.0, h * 0.05), 0.55, [&](cairo_t* c) {
            roundedRect(c, x, y, w, h, radius);
            cairo_fill(c);
        });
    }
    const Rgba body = pressed ? shade(base, -0.3) : base;
    cairo_save(cr);
    roundedRect(cr, x + rim, y + rim, w - 2 * rim, h - 2 * rim, std::max(0.0, radius - rim));
    setSource(cr, linear(0, y, 0, y + h,
                         {{0, shade(body, pressed ? 0.05 : 0.45)},
                          {0.45, body},
                          {0.55, shade(body, -0.12)},
                          {1, shade(body, -0.45)}}));
    cairo_fill_preserve(cr);
    // The preserved body path becomes the clip, so the gloss and the pressed shading cannot spill
    // over the rounded corners.
    cairo_clip(cr);
    // Gloss on the upper half, weaker when pressed; an inner shadow at the top when pressed.
    const double gx = x + rim * 1.5, gy = y + rim * 1.2, gw = w - 3 * rim, gh = (h - 2 * rim) * 0.48;
    roundedRect(cr, gx, gy, gw, gh, std::max(0.0, radius - rim * 1.5));
    setSource(cr, linear(0, gy, 0, gy + gh,
                         {{0, {1, 1, 1, pressed ? 0.12 : 0.55}}, {1, {1, 1, 1, pressed ? 0.0 : 0.08}}}));
    cairo_fill(cr);
    if (pressed) {
        setSource(cr, linear(0, y, 0, y + h * 0.35, {{0, {0, 0, 0, 0.45}}, {1, {0, 0, 0, 0}}}));
        // Paint covers the whole clip, so only the body is shaded; past 35% of the height the
        // gradient has faded to clear.
        cairo_paint(cr);
    }
    // The body's clip has to go before the rim is drawn, as the rim lies outside it and would be
    // cut away.
    cairo_restore(cr);
    goldRim(cr, x, y, w, h, radius, rim);
    // This last layer uses the full outline, so the rim darkens along with the body.
    if (pressed) {
        cairo_save(cr);
        roundedRect(cr, x, y, w, h, radius);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// Works in the opposite order to buttonBody: a full gold disc goes down first and the body covers
// its middle, leaving a ring as wide as rim. The clip can therefore stay on until the end.
void roundBody(cairo_t* cr, double cx, double cy, double r, Rgba base, bool pressed) {
    const double rim = std::max(2.0, r * 0.1);
    if (!pressed) {
        shadow(cr, 0, r * 0.08, r * 0.08, 0.6, [&](cairo_t* c) {
            circle(c, cx, cy, r);
            cairo_fill(c);
        });
    }
    cairo_save(cr);
    circle(cr, cx, cy, r);
    setSource(cr, goldGradient(cy - r, cy + r));
    cairo_fill(cr);
    // This thin line falls within the gold ring, a little less than halfway in, and splits it into
    // two bands.
    circle(cr, cx, cy, r - rim * 0.45);
    cairo_set_source_rgba(cr, 0.35, 0.18, 0, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    const Rgba body = pressed ? shade(base, -0.3) : base;
    circle(cr, cx, cy, r - rim);
    setSource(cr, radial(cx, cy - r * 0.35, r * 0.05, r * 1.1,
                         {{0, shade(body, pressed ? 0.1 : 0.5)}, {0.5, body}, {1, shade(body, -0.55)}}));
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // The gloss runs from 0.84 r to 0.16 r above the centre, so the gradient below, from 0.85 r to
    // 0.15 r, just spans it.
    ellipse(cr, cx, cy - r * 0.5, r * 0.62, r * 0.34);
    setSource(cr, linear(0, cy - r * 0.85, 0, cy - r * 0.15,
                         {{0, {1, 1, 1, pressed ? 0.12 : 0.45}}, {1, {1, 1, 1, 0}}}));
    cairo_fill(cr);
    if (pressed) {
        setSource(cr, linear(0, cy - r, 0, cy - r * 0.3, {{0, {0, 0, 0, 0.5}}, {1, {0, 0, 0, 0}}}));
        cairo_paint(cr);
    }
    cairo_restore(cr);
}

// The w by h area includes a margin for the shadow. The content callback gets the body's box, not
// the full area, and draws under the press transform, so it moves with the button.
void labelButton(cairo_t* cr, double w, double h, Rgba base, bool pressed, std::string_view label,
                 double size, const std::function<void(cairo_t*, double, double, double, double)>& content) {
    cairo_save(cr);
    pressTransform(cr, w, h, pressed);
    const double m = std::max(1.5, h * 0.06);
    // The body sits high in its area to leave room for the shadow: h = 50 gives m = 3, with 1.8
    // free above and 4.2 below.
    const double bx = m, by = m * 0.6, bw = w - 2 * m, bh = h - 2 * m;
    buttonBody(cr, bx, by, bw, bh, std::min(bh * 0.35, 18.0), base, pressed);
    // Lives until the function ends, so it spans both the content and the label.
    LayoutBox body(cr, "the button's body", bx, by, bw, bh);
    // Calling an empty std::function would throw, so the content is optional. It runs without its
    // own save and restore, so a clip or matrix it leaves on cr also applies to the label.
    if (content)
        content(cr, bx, by, bw, bh);
    if (!label.empty()) {
        TextStyle s = whiteText(size, shade(base, -0.7));
        // Leaves 7% of the body's width free on each side of the label.
        s.maxWidth = bw * 0.86;
        if (pressed)
            s.shadowAlpha = 0.25;
        // The label is placed at the middle of the body, not of the whole area: 23.8 rather than
        // 25 for h = 50.
        text(cr, label, w / 2, by + bh / 2, s);
    }
    cairo_restore(cr);
}

// A trim of 0 leaves out both the gold rim and the light line inside it; the shadow still appears
// because its sizes have a minimum of 2.
void panel(cairo_t* cr, double x, double y, double w, double h, double radius, Rgba top, Rgba bottom,
           double trim) {
    shadow(cr, 0, std::max(2.0, h * 0.015), std::max(2.0, trim * 1.5), 0.6, [&](cairo_t* c) {
        roundedRect(c, x, y, w, h, radius);
        cairo_fill(c);
    });
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, radius);
    setSource(cr, linear(0, y, 0, y + h, {{0, top}, {1, bottom}}));
    cairo_fill(cr);
    // Soft inner vignette.
    roundedRect(cr, x, y, w, h, radius);
    // Without this clip the paint below would tint the whole surface instead of just the panel.
    cairo_clip(cr);
    setSource(cr, radial(x + w / 2, y + h * 0.35, std::min(w, h) * 0.2, std::max(w, h) * 0.75,
                         {{0, {1, 1, 1, 0.08}}, {1, {0, 0, 0, 0.35}}}));
    cairo_paint(cr);
    cairo_restore(cr);
    if (trim > 0) {
        goldRim(cr, x, y, w, h, radius, trim);
        cairo_save(cr);
        // The line is inset by 1.8 trims on each side, hence 3.6 off the width and height. With
        // trim = 5 it runs 9 in from the edge, 4 beyond the rim.
        roundedRect(cr, x + trim * 1.8, y + trim * 1.8, w - trim * 3.6, h - trim * 3.6,
                    std::max(0.0, radius - trim * 1.8));
        cairo_set_source_rgba(cr, 1, 0.9, 0.5, 0.35);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

// w is the width of the band alone. The tails add 0.6 h at each end and hang 0.25 h below it, so
// the caller has to leave room for them.
void ribbon(cairo_t* cr, double cx, double cy, double w, double h, Rgba colour) {
    const double x = cx - w / 2, y = cy - h / 2, tail = h * 0.6;
    cairo_save(cr);
    // Tails behind the band.
    for (int side = -1; side <= 1; side += 2) {
        // side is -1 for the left and 1 for the right, so the same points mirror. With h = 40 a
        // tail reaches 24 past the band, its notch cuts back to 13.2, and 4.8 stays hidden behind
        // the band so that no gap shows.
        const double ex = side < 0 ? x : x + w;
        cairo_new_path(cr);
        cairo_move_to(cr, ex - side * tail * 0.2, y + h * 0.25);
        cairo_line_to(cr, ex + side * tail, y + h * 0.25);
        cairo_line_to(cr, ex + side * tail * 0.55, y + h * 0.75);
        cairo_line_to(cr, ex + side * tail, y + h * 1.25);
        cairo_line_to(cr, ex - side * tail * 0.2, y + h * 1.25);
        cairo_close_path(cr);
        setColour(cr, shade(colour, -0.35));
        cairo_fill(cr);
    }
    // Drawn after the tails, so the band's shadow also falls on them and sets them back.
    shadow(cr, 0, h * 0.08, h * 0.08, 0.5, [&](cairo_t* c) {
        cairo_rectangle(c, x, y, w, h);
        cairo_fill(c);
    });
    cairo_rectangle(cr, x, y, w, h);
    setSource(cr,
              linear(0, y, 0, y + h, {{0, shade(colour, 0.35)}, {0.5, colour}, {1, shade(colour, -0.3)}}));
    cairo_fill(cr);
    cairo_rectangle(cr, x, y + h * 0.08, w, h * 0.84);
    cairo_set_source_rgba(cr, 1, 0.85, 0.4, 0.8);
    cairo_set_line_width(cr, std::max(0.8, h * 0.05));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void coinIcon(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    shadow(cr, 0, r * 0.08, r * 0.08, 0.5, [&](cairo_t* c) {
        circle(c, cx, cy, r);
        cairo_fill(c);
    });
    circle(cr, cx, cy, r);
    setSource(
        cr,
        linear(cx - r, cy - r, cx + r, cy + r,
               {{0, hex("#fff4a8")}, {0.4, hex("#f7c531")}, {0.75, hex("#c98a0c")}, {1, hex("#8e5a03")}}));
    cairo_fill(cr);
    circle(cr, cx, cy, r * 0.78);
    // The colours run the other way from the outer disc, dark at the upper left and light at the
    // lower right, so the centre looks pressed in.
    setSource(cr, linear(cx - r, cy - r, cx + r, cy + r,
                         {{0, hex("#c98a0c")}, {0.5, hex("#f2bd2a")}, {1, hex("#fff0a0")}}));
    cairo_fill(cr);
    circle(cr, cx, cy, r * 0.78);
    cairo_set_source_rgba(cr, 0.5, 0.3, 0, 0.6);
    cairo_set_line_width(cr, std::max(0.5, r * 0.05));
    cairo_stroke(cr);
    starPath(cr, cx, cy, r * 0.5, r * 0.22, 5);
    setSource(cr, linear(0, cy - r * 0.5, 0, cy + r * 0.5, {{0, hex("#fffbe0")}, {1, hex("#e09b10")}}));
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.55, 0.32, 0, 0.8);
    cairo_set_line_width(cr, std::max(0.4, r * 0.04));
    cairo_stroke(cr);
    // Shine.
    ellipse(cr, cx - r * 0.35, cy - r * 0.45, r * 0.3, r * 0.14);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
    cairo_restore(cr);
}

void gemIcon(cairo_t* cr, double cx, double cy, double r, Rgba colour) {
    cairo_save(cr);
    const double top = cy - r * 0.72, mid = cy - r * 0.2, bottom = cy + r * 0.9;
    const double wTop = r * 0.55, wMid = r * 0.98;
    // Only builds the path and takes the context as an argument, because the shadow and glow
    // callbacks draw on the one they are handed.
    auto outline = [&](cairo_t* c) {
        polygon(c, {{cx - wTop, top}, {cx + wTop, top}, {cx + wMid, mid}, {cx, bottom}, {cx - wMid, mid}});
    };
    shadow(cr, 0, r * 0.1, r * 0.1, 0.5, [&](cairo_t* c) {
        outline(c);
        cairo_fill(c);
    });
    glow(cr, r * 0.3, withAlpha(colour, 0.6), 1, [&](cairo_t* c) {
        outline(c);
        cairo_fill(c);
    });
    outline(cr);
    // A full backing under the facets keeps the background from showing through the antialiased
    // seams where they meet.
    setColour(cr, shade(colour, -0.35));
    cairo_fill(cr);
    // Facets, lit from the upper left.
    const double q = wTop * 0.35;
    polygon(cr, {{cx - wTop, top}, {cx + wTop, top}, {cx + q, mid}, {cx - q, mid}});
    setColour(cr, shade(colour, 0.55));
    cairo_fill(cr);
    polygon(cr, {{cx - wTop, top}, {cx - q, mid}, {cx - wMid, mid}});
    setColour(cr, shade(colour, 0.25));
    cairo_fill(cr);
    polygon(cr, {{cx + wTop, top}, {cx + wMid, mid}, {cx + q, mid}});
    setColour(cr, shade(colour, -0.1));
    cairo_fill(cr);
    polygon(cr, {{cx - wMid, mid}, {cx - q, mid}, {cx, bottom}});
    setColour(cr, colour);
    cairo_fill(cr);
    polygon(cr, {{cx - q, mid}, {cx + q, mid}, {cx, bottom}});
    setColour(cr, shade(colour, 0.3));
    cairo_fill(cr);
    polygon(cr, {{cx + q, mid}, {cx + wMid, mid}, {cx, bottom}});
    setColour(cr, shade(colour, -0.45));
    cairo_fill(cr);
    outline(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_set_line_width(cr, std::max(0.5, r * 0.05));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    sparkle(cr, cx - wTop * 0.45, top + r * 0.15, r * 0.35, {1, 1, 1, 0.9});
    cairo_restore(cr);
}

void starIcon(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    glow(cr, r * 0.25, hex("#ffd84a"), 1, [&](cairo_t* c) {
        starPath(c, cx, cy, r, r * 0.45, 5);
        cairo_fill(c);
    });
    starPath(cr, cx, cy, r, r * 0.45, 5);
    setSource(
        cr, linear(0, cy - r, 0, cy + r, {{0, hex("#fff9c4")}, {0.5, hex("#ffc21a")}, {1, hex("#d67a00")}}));
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.55, 0.28, 0, 0.9);
    cairo_set_line_width(cr, std::max(0.6, r * 0.07));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Bevel: light upper-left halves of each arm.
    for (int i = 0; i < 5; ++i) {
        // Starts at the top and turns 72 degrees per arm, clockwise on screen as y points down. ai
        // is 36 degrees further, at the notch between two arms.
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        const double ai = a + M_PI / 5;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        // 0.92 and 0.42 fall just short of the star's own 1 and 0.45, which leaves most of the
        // outline uncovered.
        cairo_line_to(cr, cx + r * 0.92 * std::cos(a), cy + r * 0.92 * std::sin(a));
        cairo_line_to(cr, cx + r * 0.42 * std::cos(ai), cy + r * 0.42 * std::sin(ai));
        cairo_close_path(cr);
        // Arm 0 points up and arm 4 to the upper left; these two get the stronger highlight.
        cairo_set_source_rgba(cr, 1, 1, 1, i == 0 || i == 4 ? 0.35 : 0.15);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Coins are drawn from the lowest up so each covers part of the one below. The front of the first
// coin's top face touches bottom, and its side reaches 0.14 r further down. A count of 0 draws
// nothing.
void coinStack(cairo_t* cr, double cx, double bottom, double r, int count) {
    const double th = r * 0.28;
    for (int i = 0; i < count; ++i) {
        const double y = bottom - r * 0.45 - i * th;
        // A fixed sideways shift makes the pile look uneven yet the same on every run: the factors
        // go -2, 0, 2, -1, 1 and then repeat, each times 0.04 r.
        const double dx = ((i * 37) % 5 - 2) * r * 0.04;
        cairo_save(cr);
        ellipse(cr, cx + dx, y + th * 0.5, r, r * 0.45);
        setColour(cr, hex("#8e5a03"));
        cairo_fill(cr);
        cairo_rectangle(cr, cx + dx - r, y, 2 * r, th * 0.5);
        setSource(
            cr,
            linear(
                cx - r, 0, cx + r, 0,
                {{0, hex("#a86c06")}, {0.35, hex("#ffe27a")}, {0.7, hex("#d69a18")}, {1, hex("#8e5a03")}}));
        cairo_fill(cr);
        ellipse(cr, cx + dx, y, r, r * 0.45);
        setSource(cr, linear(0, y - r * 0.45, 0, y + r * 0.45, {{0, hex("#fff2a0")}, {1, hex("#e0a418")}}));
        cairo_fill(cr);
        ellipse(cr, cx + dx, y, r * 0.7, r * 0.3);
        cairo_set_source_rgba(cr, 0.6, 0.38, 0, 0.7);
        cairo_set_line_width(cr, std::max(0.5, r * 0.06));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

}  // namespace assetgen
