// The Deer symbol sheet: 1 the fire symbol, 2-5 autumn forest icons, 6-8 card ranks, 9 scatter,
// 10 wild.

#include <array>
#include <cmath>

#include "Picture.h"
#include "SymbolArt.h"
#include "Symbols.h"
#include "Widgets.h"

namespace assetgen {

namespace {

// The cells show frames 171 x 171 at 88 x 92.25 design units.
constexpr double kAspect = 88.0 / 92.25;

// The flame stands on base at 0.72 of the height, and the nested tongues share that line and the
// centre cx, so changing either moves them together. The plate is drawn last, so it covers the
// flame wherever the two overlap.
void fire(cairo_t* cr, double w, double h) {
    const double cx = w / 2, base = h * 0.72;
    haloBehind(cr, cx, h * 0.45, h * 0.5, hex("#ff4a00"), 1);
    // A big flame: three nested tongues.
    const std::array<Rgba, 3> colours = {hex("#d8200a"), hex("#ff8a10"), hex("#fff0a0")};
    for (int i = 0; i < 3; ++i) {
        // Width and height shrink by the same factor: s is 1, 0.73 and 0.46, so the tips sit at
        // 0.10h, about 0.27h and about 0.43h. A fourth pass would need a fourth colour and would
        // give s = 0.19.
        const double s = 1 - i * 0.27;
        const double fw = w * 0.34 * s, fh = h * 0.62 * s;
        // The outline is a lambda taking a context because glow hands its callback one to draw on.
        // It captures fw and fh by reference, so it describes the tongue of the current pass. The
        // path starts and ends at the tip; the right side is one smooth bulge, while the left has
        // a notch at 0.75 of the height, which keeps the flame from looking symmetrical.
        auto tongue = [&](cairo_t* c) {
            cairo_new_path(c);
            cairo_move_to(c, cx, base - fh);
            cairo_curve_to(c, cx + fw * 0.2, base - fh * 0.7, cx + fw * 1.1, base - fh * 0.55, cx + fw,
                           base - fh * 0.18);
            cairo_curve_to(c, cx + fw * 0.95, base + fh * 0.05, cx + fw * 0.5, base + fh * 0.12, cx,
                           base + fh * 0.12);
            cairo_curve_to(c, cx - fw * 0.5, base + fh * 0.12, cx - fw * 0.95, base + fh * 0.05, cx - fw,
                           base - fh * 0.18);
            cairo_curve_to(c, cx - fw * 1.05, base - fh * 0.45, cx - fw * 0.4, base - fh * 0.5, cx - fw * 0.3,
                           base - fh * 0.75);
            cairo_curve_to(c, cx - fw * 0.1, base - fh * 0.62, cx - fw * 0.05, base - fh * 0.85, cx,
                           base - fh);
            cairo_close_path(c);
        };
        // The glow belongs to the outermost tongue alone and goes down before its fill, so the
        // body of the flame stays crisp on top. A glow on an inner tongue would spill over the
        // colours already painted around it.
        if (i == 0) {
            glow(cr, 8, hex("#ff6a00"), 1.5, [&](cairo_t* c) {
                tongue(c);
                cairo_fill(c);
            });
        }
        tongue(cr);
        // The gradient runs from this tongue's own tip to its own foot, so each tongue gets the
        // whole ramp whatever its size: the shaded colour at the top, the plain one at the bottom.
        // The cast turns the signed loop counter into an array index.
        setSource(cr, linear(0, base - fh, 0, base + fh * 0.12,
                             {{0, shade(colours[static_cast<size_t>(i)], 0.3)},
                              {1, colours[static_cast<size_t>(i)]}}));
        cairo_fill(cr);
    }
    wordPlate(cr, cx, h * 0.82, w * 0.72, h * 0.2, "", hex("#9a1408"), hex("#ffd23a"), h * 0.16);
}

// Offsets are multiples of s = 0.9h, so the stag keeps its proportions and w merely centres it.
// The highest antler point is cy - 0.58s = 0.058h, and the dark stroke adds half its width,
// 0.034h, which still leaves about 0.024h to the top edge. Raising s or cy - 0.58s soon pushes the
// antlers out of the frame.
void stag(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h * 0.58, s = h * 0.9;
    haloBehind(cr, cx, h * 0.48, s * 0.55, hex("#ffd08a"), 0.6);
    // Antlers: branching strokes, drawn dark then light.
    auto antlers = [&](cairo_t* c, double width) {
        cairo_set_line_width(c, width);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
        // Stepping by 2 gives side = -1 and 1, and multiplying x offsets by it mirrors the antler.
        // Each tine starts a sub-path of its own beside the main beam, and the round caps soften
        // where they join. One stroke after the loop paints both antlers.
        for (int side = -1; side <= 1; side += 2) {
            const double sx = side;
            cairo_move_to(c, cx + sx * s * 0.08, cy - s * 0.2);
            cairo_curve_to(c, cx + sx * s * 0.2, cy - s * 0.3, cx + sx * s * 0.32, cy - s * 0.38,
                           cx + sx * s * 0.3, cy - s * 0.55);
            cairo_move_to(c, cx + sx * s * 0.17, cy - s * 0.29);
            cairo_line_to(c, cx + sx * s * 0.13, cy - s * 0.45);
            cairo_move_to(c, cx + sx * s * 0.26, cy - s * 0.38);
            cairo_line_to(c, cx + sx * s * 0.4, cy - s * 0.45);
            cairo_move_to(c, cx + sx * s * 0.3, cy - s * 0.48);
            cairo_line_to(c, cx + sx * s * 0.22, cy - s * 0.58);
        }
        cairo_stroke(c);
    };
    antlers(cr, s * 0.075);
    cairo_set_source_rgba(cr, 0.2, 0.1, 0.02, 1);
    antlers(cr, s * 0.075);
    // The light pass is 0.045s wide over a dark one of 0.075s, so a dark rim of 0.015s remains on
    // either side. The gradient spans cy - 0.6s to cy - 0.2s, just enough to take in the highest
    // tine and the roots.
    setSource(cr, linear(0, cy - s * 0.6, 0, cy - s * 0.2, {{0, hex("#fff2d0")}, {1, hex("#c9a070")}}));
    antlers(cr, s * 0.045);
    // Head: ears, then the long face.
    auto head = [&](cairo_t* c) {
        // Each ear is placed by moving and turning the axes, which tips its outer end downwards on
        // both sides. Restoring brings back the matrix but keeps the path, so the ears stay in it
        // when the face is added. The lambda itself starts no new path and therefore counts on
        // being called with an empty one.
        for (int side = -1; side <= 1; side += 2) {
            cairo_save(c);
            cairo_translate(c, cx + side * s * 0.17, cy - s * 0.16);
            cairo_rotate(c, side * 0.6);
            ellipse(c, 0, 0, s * 0.11, s * 0.05);
            cairo_restore(c);
        }
        cairo_new_sub_path(c);
        cairo_move_to(c, cx - s * 0.13, cy - s * 0.2);
        cairo_curve_to(c, cx - s * 0.15, cy, cx - s * 0.08, cy + s * 0.2, cx - s * 0.05, cy + s * 0.27);
        cairo_curve_to(c, cx - s * 0.02, cy + s * 0.31, cx + s * 0.02, cy + s * 0.31, cx + s * 0.05,
                       cy + s * 0.27);
        cairo_curve_to(c, cx + s * 0.08, cy + s * 0.2, cx + s * 0.15, cy, cx + s * 0.13, cy - s * 0.2);
        cairo_curve_to(c, cx + s * 0.08, cy - s * 0.25, cx - s * 0.08, cy - s * 0.25, cx - s * 0.13,
                       cy - s * 0.2);
        cairo_close_path(c);
    };
    shadow(cr, 0, 3, 3, 0.5, [&](cairo_t* c) {
        head(c);
        cairo_fill(c);
    });
    head(cr);
    // The light stop at 0.45 of a span from cx - 0.2s to cx + 0.2s falls at cx - 0.02s, which puts
    // a bright ridge down the face slightly left of the middle.
    setSource(cr, linear(cx - s * 0.2, 0, cx + s * 0.2, 0,
                         {{0, hex("#6a3410")}, {0.45, hex("#c27a3a")}, {1, hex("#5a2a0a")}}));
    // Keeping the path lets the stroke below outline the same head without building it again. The
    // 2.5 line width is a fixed number of units and does not grow with s.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.2, 0.08, 0, 1);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Light muzzle, eyes and nose.
    ellipse(cr, cx, cy + s * 0.2, s * 0.065, s * 0.08);
    setColour(cr, hex("#f0d2a8"));
    cairo_fill(cr);
    // The nose overlaps the lower end of the muzzle, so it has to come after it.
    ellipse(cr, cx, cy + s * 0.26, s * 0.04, s * 0.025);
    setColour(cr, hex("#1a0a04"));
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, cx + side * s * 0.07, cy - s * 0.05, s * 0.022, s * 0.03);
        setColour(cr, hex("#140804"));
        cairo_fill(cr);
        // The glint is shifted by -0.007s without the side factor, so it sits to the left in both
        // eyes, as if lit from one direction. Multiplying it by side would make the eyes look
        // crossed or splayed.
        circle(cr, cx + side * s * 0.07 - s * 0.007, cy - s * 0.06, s * 0.007);
        setColour(cr, hex("#ffffff"));
        cairo_fill(cr);
    }
}

void mapleLeaf(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h * 0.5, s = h * 0.82;
    haloBehind(cr, cx, cy, s * 0.6, hex("#ff9a3a"), 0.6);
    // Outline points of a maple leaf (x, y in units of s, y down), right half mirrored.
    const std::array<std::pair<double, double>, 12> right = {{{0.0, -0.5},
                                                              {0.08, -0.33},
                                                              {0.16, -0.38},
                                                              {0.14, -0.17},
                                                              {0.34, -0.3},
                                                              {0.3, -0.2},
                                                              {0.46, -0.18},
                                                              {0.36, -0.04},
                                                              {0.42, 0.02},
                                                              {0.2, 0.1},
                                                              {0.22, 0.2},
                                                              {0.03, 0.16}}};
    auto leaf = [&](cairo_t* c) {
        cairo_new_path(c);
        // On an empty path the first cairo_line_to acts as a move, so no separate start is needed.
        // The table must stay in order from the top point down to the stem, because the points are
        // joined as listed.
        for (const auto& [x, y] : right)
            cairo_line_to(c, cx + x * s, cy + y * s);
        // The left half walks the table backwards with x negated, so the outline continues round
        // instead of jumping back to the top. The point {0.46, -0.18}, for example, lands 0.377h
        // right of cx and then 0.377h left of it. The top point has x = 0 and is visited twice,
        // which is harmless.
        for (auto it = right.rbegin(); it != right.rend(); ++it)
            cairo_line_to(c, cx - it->first * s, cy + it->second * s);
        cairo_close_path(c);
    };
    shadow(cr, 0, 3, 3, 0.5, [&](cairo_t* c) {
        leaf(c);
        cairo_fill(c);
    });
    leaf(cr);
    // The farthest leaf tip is about 0.47s from the gradient's centre, within its outer radius of
    // 0.55s, so the tips come close to the dark red without a flat band of it.
    setSource(cr, radial(cx, cy - s * 0.1, s * 0.05, s * 0.55,
                         {{0, hex("#ffd23a")}, {0.5, hex("#f2641a")}, {1, hex("#b01e0a")}}));
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.35, 0.05, 0, 1);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Stem and veins.
    cairo_set_source_rgba(cr, 0.5, 0.12, 0.02, 0.9);
    cairo_set_line_width(cr, 2);
    // The leaf ends at cy + 0.16s, so the lowest 0.22s of this line shows as the stem and the rest
    // is the middle vein. The side veins start on it, and one stroke paints them together, so the
    // slightly transparent colour does not darken where they meet.
    cairo_move_to(cr, cx, cy + s * 0.38);
    cairo_line_to(cr, cx, cy - s * 0.4);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx, cy + s * 0.05);
        cairo_line_to(cr, cx + side * s * 0.36, cy - s * 0.2);
        cairo_move_to(cr, cx, cy + s * 0.1);
        cairo_line_to(cr, cx + side * s * 0.3, cy + s * 0.05);
    }
    cairo_stroke(cr);
}

// The nut is painted first and the cap over it: the nut reaches up to cy - 0.22s and the cap's
// crown to about cy - 0.24s, so the nut's top is hidden. The shadow is cast from the nut alone.
void acorn(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h * 0.52, s = h * 0.85;
    haloBehind(cr, cx, cy, s * 0.55, hex("#ffd070"), 0.55);
    shadow(cr, 0, 3, 3, 0.5, [&](cairo_t* c) {
        ellipse(c, cx, cy + s * 0.08, s * 0.24, s * 0.3);
        cairo_fill(c);
    });
    ellipse(cr, cx, cy + s * 0.08, s * 0.24, s * 0.3);
    setSource(cr, radial(cx - s * 0.08, cy, s * 0.02, s * 0.35,
                         {{0, hex("#ffd890")}, {0.5, hex("#d08a3a")}, {1, hex("#7a400e")}}));
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.25, 0.1, 0, 1);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Cap with a criss-cross texture and a stalk.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.05);
    cairo_curve_to(cr, cx - s * 0.3, cy - s * 0.3, cx + s * 0.3, cy - s * 0.3, cx + s * 0.3, cy - s * 0.05);
    cairo_curve_to(cr, cx + s * 0.15, cy + s * 0.02, cx - s * 0.15, cy + s * 0.02, cx - s * 0.3,
                   cy - s * 0.05);
    cairo_close_path(cr);
    setSource(cr, linear(0, cy - s * 0.3, 0, cy, {{0, hex("#9a6a3a")}, {1, hex("#4a2a10")}}));
    cairo_fill_preserve(cr);
    // The clip keeps the hatching inside the cap. Because the path is preserved, the cap's outline
    // is stroked together with the hatch lines, and the clip hides the outer half of that outline.
    cairo_clip_preserve(cr);
    cairo_set_source_rgba(cr, 0.95, 0.8, 0.55, 0.35);
    cairo_set_line_width(cr, 1.2);
    // The lines slant 0.3s sideways on the way down, so d starts and ends far beyond the cap's
    // half width of 0.3 to fill its corners too. Adding 0.08 repeatedly is inexact, but an extra
    // pass near d = 0.6 would fall outside the clip and leave no mark.
    for (double d = -0.6; d < 0.6; d += 0.08) {
        cairo_move_to(cr, cx + d * s, cy - s * 0.3);
        cairo_line_to(cr, cx + (d + 0.3) * s, cy);
        cairo_move_to(cr, cx + d * s, cy - s * 0.3);
        cairo_line_to(cr, cx + (d - 0.3) * s, cy);
    }
    cairo_stroke(cr);
    // This must come before the stalk, which rises from the crown at cy - 0.24s and would be cut
    // off by the clip. It also undoes the colour and line width set since the save, so the stalk
    // sets its own.
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0.25, 0.12, 0.02, 1);
    cairo_set_line_width(cr, s * 0.05);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx, cy - s * 0.24);
    cairo_curve_to(cr, cx, cy - s * 0.32, cx + s * 0.05, cy - s * 0.36, cx + s * 0.1, cy - s * 0.38);
    cairo_stroke(cr);
}

// The stem comes before the cap, whose underside arches up to about cy - 0.005s in the middle,
// practically level with the stem's flat top at cy. Moving one of them without the other opens a
// gap or buries the joint.
void mushroom(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h * 0.5, s = h * 0.85;
    haloBehind(cr, cx, cy, s * 0.55, hex("#ff8a8a"), 0.5);
    // Stem.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.1, cy);
    cairo_curve_to(cr, cx - s * 0.12, cy + s * 0.2, cx - s * 0.16, cy + s * 0.32, cx - s * 0.14,
                   cy + s * 0.36);
    cairo_line_to(cr, cx + s * 0.14, cy + s * 0.36);
    cairo_curve_to(cr, cx + s * 0.16, cy + s * 0.32, cx + s * 0.12, cy + s * 0.2, cx + s * 0.1, cy);
    cairo_close_path(cr);
    setSource(cr, linear(cx - s * 0.15, 0, cx + s * 0.15, 0,
                         {{0, hex("#c9b89a")}, {0.4, hex("#fffaf0")}, {1, hex("#b8a888")}}));
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.3, 0.2, 0.1, 1);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Cap.
    auto cap = [&](cairo_t* c) {
        cairo_new_path(c);
        cairo_move_to(c, cx - s * 0.42, cy + s * 0.04);
        cairo_curve_to(c, cx - s * 0.42, cy - s * 0.42, cx + s * 0.42, cy - s * 0.42, cx + s * 0.42,
                       cy + s * 0.04);
        cairo_curve_to(c, cx + s * 0.2, cy - s * 0.02, cx - s * 0.2, cy - s * 0.02, cx - s * 0.42,
                       cy + s * 0.04);
        cairo_close_path(c);
    };
    shadow(cr, 0, 3, 3, 0.5, [&](cairo_t* c) {
        cap(c);
        cairo_fill(c);
    });
    cap(cr);
    setSource(cr, radial(cx - s * 0.1, cy - s * 0.25, s * 0.02, s * 0.5,
                         {{0, hex("#ff8a6a")}, {0.5, hex("#e0201a")}, {1, hex("#7a0808")}}));
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.3, 0.02, 0.02, 1);
    // No width is set for this outline, so it depends on the one chosen for the stem.
    cairo_stroke(cr);
    // Each spot holds x, y and a radius in units of s, and nothing clips them to the cap, so new
    // ones must be checked by hand. The top one reaches cy - (0.24 + 0.07 * 0.8)s = cy - 0.296s,
    // just below the crown at about cy - 0.305s.
    const std::array<std::array<double, 3>, 6> spots = {{{-0.22, -0.12, 0.06},
                                                         {0.0, -0.24, 0.07},
                                                         {0.22, -0.1, 0.055},
                                                         {-0.08, -0.05, 0.04},
                                                         {0.12, -0.2, 0.035},
                                                         {0.32, -0.02, 0.03}}};
    for (const auto& sp : spots) {
        ellipse(cr, cx + sp[0] * s, cy + sp[1] * s, sp[2] * s, sp[2] * s * 0.8);
        setColour(cr, hex("#fff8ee"));
        cairo_fill(cr);
    }
}

void scatter(cairo_t* cr, double w, double h) {
    scatterBadge(cr, w / 2, h * 0.46, h * 0.37, hex("#0e2a3a"), hex("#e0702a"), hex("#2a8a2a"),
                 [](cairo_t* c, double cx, double cy, double r) {
                     // The badge passes its own centre and radius, and the scene is built from
                     // back to front in units of r. The gradient ends exactly at this disc's edge,
                     // so keep the two radii equal.
                     circle(c, cx + r * 0.2, cy - r * 0.15, r * 0.28);
                     setSource(c, radial(cx + r * 0.2, cy - r * 0.15, 0, r * 0.28,
                                         {{0, hex("#fff8d0")}, {1, hex("#ffc060")}}));
                     cairo_fill(c);
                     // Pine silhouettes.
                     for (int i = 0; i < 6; ++i) {
                         // Six trees at steps of 0.4r run from the left edge, cx - r, to the right
                         // edge, cx + r, so the outer two are centred on the rim.
                         const double x = cx - r + i * r * 0.4;
                         // The remainder cycles through 0, 1, 2, giving heights of 0.5r, 0.7r and
                         // 0.9r twice over. The skyline looks irregular yet comes out the same on
                         // each run.
                         const double th = r * (0.5 + 0.2 * ((i * 7) % 3));
                         polygon(c, {{x - r * 0.18, cy + r * 0.45},
                                     {x, cy + r * 0.45 - th},
                                     {x + r * 0.18, cy + r * 0.45}});
                     }
                     setColour(c, hex("#0c2a14"));
                     cairo_fill(c);
                     // The ground starts at 0.42r, a little above the trees' feet at 0.45r, so no
                     // gap shows between them.
                     cairo_rectangle(c, cx - r, cy + r * 0.42, 2 * r, r);
                     setColour(c, hex("#06160a"));
                     cairo_fill(c);
                 });
}

void wild(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h * 0.5;
    haloBehind(cr, cx, cy, h * 0.5, hex("#ffb030"), 0.9);
    // Falling leaves around a wooden plate.
    const std::array<std::array<double, 3>, 5> leaves = {
        {{-0.36, -0.3, 0.4}, {0.34, -0.32, -0.5}, {-0.4, 0.3, -0.3}, {0.38, 0.28, 0.6}, {0.02, -0.38, 0.1}}};
    // Each entry is an x offset in widths, a y offset in heights and a turn in radians: the first
    // leaf lands at 0.14w, 0.2h, turned by 0.4. Both radii use h, so a wider frame spreads the
    // leaves without stretching them.
    for (const auto& l : leaves) {
        cairo_save(cr);
        cairo_translate(cr, cx + l[0] * w, cy + l[1] * h);
        cairo_rotate(cr, l[2]);
        ellipse(cr, 0, 0, h * 0.07, h * 0.035);
        // The colour follows the side of the frame, so the leaf at 0.02 counts as right and is
        // orange.
        setColour(cr, l[0] > 0 ? hex("#f0801a") : hex("#d8341a"));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    wordPlate(cr, cx, cy, w * 0.9, h * 0.36, "", hex("#1d6a2a"), hex("#ffd23a"), h * 0.27);
}

}  // namespace

// Frames are numbered from 1. The default case serves frame 10 and also any number outside the
// list, so a wrong frame count yields extra wilds instead of an error.
void drawDeerSymbol(cairo_t* cr, int frame, double w, double h) {
    const Rgba kTrim = hex("#2a1606");
    switch (frame) {
        case 1:
            return fire(cr, w, h);
        case 2:
            return stag(cr, w, h);
        case 3:
            return mapleLeaf(cr, w, h);
        case 4:
            return acorn(cr, w, h);
        case 5:
            return mushroom(cr, w, h);
        case 6:
            return cardRank(cr, w, h, "A", hex("#c8281a"), kTrim);
        case 7:
            return cardRank(cr, w, h, "K", hex("#2f8a3a"), kTrim);
        case 8:
            return cardRank(cr, w, h, "Q", hex("#e09a18"), kTrim);
        case 9:
            return scatter(cr, w, h);
        default:
            return wild(cr, w, h);
    }
}

void addDeerSymbols(Registry& r) {
    r.add("assets/deer/slotGraphics.png", [](Picture& p) { p.frames(drawDeerSymbol, kAspect); });
}

}  // namespace assetgen
