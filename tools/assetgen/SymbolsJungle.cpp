// The Jungle symbol sheet: 1-5 treasures of the rain forest, 6-9 stone card ranks, 10 bonus chest,
// 11 scatter, 12 wild.

#include <array>
#include <cmath>

#include "Picture.h"
#include "SymbolArt.h"
#include "Symbols.h"
#include "Widgets.h"

namespace assetgen {

namespace {

// The cells show frames 170 x 144 at 88 x 92.25 design units.
constexpr double kAspect = 88.0 / 92.25;

// Layers go from back to front: halo, rays, shadow, gold face, then the carved details. The face
// runs from cy - 0.34s to cy + 0.42s, which with s = 0.88h is about 0.20h to 0.87h.
void mask(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h * 0.5, s = h * 0.88;
    haloBehind(cr, cx, cy, s * 0.56, hex("#ffe070"), 0.9);
    rays(cr, cx, cy, s * 0.5, 10, 0.1, 0, {1, 0.9, 0.5, 0.5});
    // The outline is needed for the shadow, the gold fill and the clip of the brow band, so it is
    // kept in one place. It clears the path first, which makes it usable at any point.
    auto face = [&](cairo_t* c) {
        cairo_new_path(c);
        cairo_move_to(c, cx - s * 0.3, cy - s * 0.34);
        cairo_line_to(c, cx + s * 0.3, cy - s * 0.34);
        cairo_curve_to(c, cx + s * 0.34, cy - s * 0.05, cx + s * 0.26, cy + s * 0.3, cx, cy + s * 0.42);
        cairo_curve_to(c, cx - s * 0.26, cy + s * 0.3, cx - s * 0.34, cy - s * 0.05, cx - s * 0.3,
                       cy - s * 0.34);
        cairo_close_path(c);
    };
    shadow(cr, 0, 3, 3, 0.6, [&](cairo_t* c) {
        face(c);
        cairo_fill(c);
    });
    face(cr);
    setSource(cr, goldGradient(cy - s * 0.35, cy + s * 0.42));
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.35, 0.18, 0, 1);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Brow band of jade, eyes, nose and mouth carved in.
    cairo_save(cr);
    // The band is 0.8s wide while the face is little more than 0.6s, so the clip trims its ends to
    // the curve of the cheeks. The clip is lifted again by the restore before the eyes are drawn.
    face(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, cx - s * 0.4, cy - s * 0.3, s * 0.8, s * 0.09);
    setSource(cr, linear(0, cy - s * 0.3, 0, cy - s * 0.21, {{0, hex("#5affb0")}, {1, hex("#0a8a4a")}}));
    cairo_fill(cr);
    cairo_restore(cr);
    for (int side = -1; side <= 1; side += 2) {
        // Multiplying x by side mirrors the eye. The outer corner is 0.04s higher than the inner
        // one, which gives the slanted look.
        polygon(cr, {{cx + side * s * 0.05, cy - s * 0.1},
                     {cx + side * s * 0.22, cy - s * 0.14},
                     {cx + side * s * 0.2, cy - s * 0.04}});
        setColour(cr, hex("#1a0a00"));
        cairo_fill(cr);
        // This dot has to stay within the dark triangle. At its centre the triangle runs from
        // about cy - 0.124s to cy - 0.06s, and the dot from cy - 0.115s to cy - 0.065s, so there
        // is little room to enlarge it.
        circle(cr, cx + side * s * 0.15, cy - s * 0.09, s * 0.025);
        setColour(cr, hex("#3affc0"));
        cairo_fill(cr);
    }
    polygon(cr, {{cx, cy - s * 0.05}, {cx + s * 0.06, cy + s * 0.1}, {cx - s * 0.06, cy + s * 0.1}});
    cairo_set_source_rgba(cr, 0.45, 0.25, 0, 0.7);
    cairo_fill(cr);
    roundedRect(cr, cx - s * 0.12, cy + s * 0.17, s * 0.24, s * 0.07, s * 0.03);
    setColour(cr, hex("#2a1000"));
    cairo_fill(cr);
    // Four teeth of 0.035s at steps of 0.055s span cx - 0.1s to cx + 0.1s, leaving 0.02s between
    // teeth and at both ends of the mouth. They gather in one path and are filled together after
    // the loop.
    for (int i = 0; i < 4; ++i) {
        cairo_rectangle(cr, cx - s * 0.1 + i * s * 0.055, cy + s * 0.175, s * 0.035, s * 0.03);
    }
    setColour(cr, hex("#fff4c0"));
    cairo_fill(cr);
}

void temple(cairo_t* cr, double w, double h) {
    const double cx = w / 2, base = h * 0.8, s = h * 0.85;
    haloBehind(cr, cx, h * 0.5, s * 0.56, hex("#9affc0"), 0.55);
    // The shadow comes from a plain trapezoid instead of the separate steps. Its base and height
    // match the pyramid, so it must be changed along with the step sizes.
    shadow(cr, 0, 3, 3, 0.5, [&](cairo_t* c) {
        polygon(c, {{cx - s * 0.42, base},
                    {cx - s * 0.12, base - s * 0.6},
                    {cx + s * 0.12, base - s * 0.6},
                    {cx + s * 0.42, base}});
        cairo_fill(c);
    });
    // Steps are stacked upwards from base: the lowest is 0.42s to each side, the fifth 0.42 - 4 *
    // 0.065 = 0.16s, and the stack ends at base - 0.6s. The stairs and the shrine use fixed
    // heights that match this, so another step count means moving them too.
    for (int step = 0; step < 5; ++step) {
        const double y = base - step * s * 0.12;
        const double half = s * (0.42 - step * 0.065);
        cairo_rectangle(cr, cx - half, y - s * 0.12, 2 * half, s * 0.12);
        // Each step has its own light-to-dark gradient, so a light upper edge meets the dark foot
        // of the step above and the levels stay distinct.
        setSource(cr, linear(0, y - s * 0.12, 0, y, {{0, hex("#c9c29a")}, {1, hex("#6a6a4a")}}));
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.15, 0.15, 0.08, 1);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // Moss on the edges.
        ellipse(cr, cx - half + s * 0.03, y - s * 0.115, s * 0.05, s * 0.018);
        // The two patches differ in size and inset, so the growth looks uneven. The left one hangs
        // 0.02s over the edge, and its inner end is covered by the next step, which is painted
        // later.
        ellipse(cr, cx + half - s * 0.05, y - s * 0.115, s * 0.04, s * 0.015);
        setColour(cr, hex("#3aa83a"));
        cairo_fill(cr);
    }
    // Stairs and a golden shrine on top.
    cairo_rectangle(cr, cx - s * 0.05, base - s * 0.48, s * 0.1, s * 0.48);
    setColour(cr, hex("#8a8260"));
    cairo_fill(cr);
    // The stairs end at base - 0.48s, the top of the fourth step, which leaves the fifth as a
    // plain platform. The shrine's foot at base - 0.59s dips 0.01s into that platform, so no
    // background shows between them.
    roundedRect(cr, cx - s * 0.1, base - s * 0.74, s * 0.2, s * 0.15, s * 0.02);
    setSource(cr, goldGradient(base - s * 0.74, base - s * 0.59));
    cairo_fill(cr);
    // The doorway ends at base - 0.59s, level with the shrine's foot, so it reads as an opening
    // down to the floor.
    cairo_rectangle(cr, cx - s * 0.035, base - s * 0.7, s * 0.07, s * 0.11);
    setColour(cr, hex("#2a1400"));
    cairo_fill(cr);
}

void flower(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h * 0.5, s = h * 0.85;
    haloBehind(cr, cx, cy, s * 0.56, hex("#ff8ad0"), 0.55);
    // Two leaves behind.
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * s * 0.26, cy + s * 0.22);
        cairo_rotate(cr, side * 0.5);
        ellipse(cr, 0, 0, s * 0.2, s * 0.08);
        // The gradient is given in the leaf's own turned axes, so its light side turns with the
        // leaf.
        setSource(cr, linear(0, -s * 0.08, 0, s * 0.08, {{0, hex("#5ae05a")}, {1, hex("#0a6a1a")}}));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    for (int i = 0; i < 5; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Each petal starts again from the saved matrix and is turned by i times 72 degrees, so
        // the angles do not add up from pass to pass. The first points straight up. Petals overlap
        // near the middle, where a later one lies over the one before.
        cairo_rotate(cr, i * 2 * M_PI / 5);
        auto petal = [&](cairo_t* c) {
            cairo_new_path(c);
            cairo_move_to(c, 0, 0);
            cairo_curve_to(c, -s * 0.22, -s * 0.1, -s * 0.2, -s * 0.38, 0, -s * 0.4);
            cairo_curve_to(c, s * 0.2, -s * 0.38, s * 0.22, -s * 0.1, 0, 0);
            cairo_close_path(c);
        };
        petal(cr);
        // The colours spread from the flower's middle, which is the origin here, and reach
        // slightly past the petal's length of 0.4s. The pale throat is therefore the same on each
        // petal.
        setSource(cr, radial(0, 0, s * 0.02, s * 0.42,
                             {{0, hex("#fff0f8")}, {0.35, hex("#ff5ab0")}, {1, hex("#b0107a")}}));
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.4, 0, 0.25, 0.9);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // The heart comes last and hides the point where the petals meet. The matrix has been restored
    // by now, so it is placed with cx and cy again.
    circle(cr, cx, cy, s * 0.08);
    setSource(cr, radial(cx, cy, 0, s * 0.08, {{0, hex("#fff8a0")}, {1, hex("#e0a000")}}));
    cairo_fill(cr);
}

void frog(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h * 0.55, s = h * 0.74;
    haloBehind(cr, cx, cy, s * 0.56, hex("#70c0ff"), 0.55);
    auto body = [&](cairo_t* c) {
        // The trunk, eye bumps and legs are overlapping shapes gathered in one path. The bumps
        // reach down to cy - 0.09s, well below the trunk's top at cy - 0.21s, so they stay
        // attached.
        ellipse(c, cx, cy + s * 0.05, s * 0.34, s * 0.26);
        circle(c, cx - s * 0.18, cy - s * 0.2, s * 0.11);
        circle(c, cx + s * 0.18, cy - s * 0.2, s * 0.11);
        // Legs.
        ellipse(c, cx - s * 0.34, cy + s * 0.22, s * 0.14, s * 0.07);
        ellipse(c, cx + s * 0.34, cy + s * 0.22, s * 0.14, s * 0.07);
    };
    shadow(cr, 0, 3, 3, 0.5, [&](cairo_t* c) {
        body(c);
        cairo_fill(c);
    });
    body(cr);
    // With the winding rule, overlapping shapes that run in the same direction merge into one
    // solid area. An even-odd fill would leave holes where the legs and bumps cross the trunk.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setSource(cr, radial(cx - s * 0.1, cy - s * 0.1, s * 0.02, s * 0.45,
                         {{0, hex("#8ae0ff")}, {0.5, hex("#1a7ae0")}, {1, hex("#0a2a8a")}}));
    cairo_fill(cr);
    // The fill used up the path, so it is built again for the outline. The stroke follows each
    // shape in full, so the arcs inside the trunk show as well and set off the legs and eyes.
    body(cr);
    cairo_set_source_rgba(cr, 0.02, 0.05, 0.25, 1);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    // Black spots, eyes and a smile.
    for (const auto& sp : std::array<std::array<double, 3>, 5>{{{-0.15, 0.05, 0.05},
                                                                {0.12, 0.12, 0.06},
                                                                {0.02, -0.05, 0.04},
                                                                {-0.05, 0.2, 0.035},
                                                                {0.22, -0.02, 0.035}}}) {
        circle(cr, cx + sp[0] * s, cy + sp[1] * s, sp[2] * s);
        setColour(cr, hex("#061030"));
        cairo_fill(cr);
    }
    for (int side = -1; side <= 1; side += 2) {
        // The yellow eye has a radius of 0.07s inside a bump of 0.11s, which leaves a blue rim
        // around it like an eyelid.
        circle(cr, cx + side * s * 0.18, cy - s * 0.21, s * 0.07);
        setColour(cr, hex("#ffe040"));
        cairo_fill(cr);
        ellipse(cr, cx + side * s * 0.18, cy - s * 0.21, s * 0.02, s * 0.05);
        setColour(cr, hex("#000000"));
        cairo_fill(cr);
    }
    // cairo_arc joins a leftover current point to its start with a straight line, so the path is
    // cleared first.
    cairo_new_path(cr);
    // With y pointing down, the angles from 0.5 to pi - 0.5 run through the lower half of the
    // circle, which makes a smile. Its lowest point is at cy + 0.09s.
    cairo_arc(cr, cx, cy - s * 0.05, s * 0.14, 0.5, M_PI - 0.5);
    cairo_set_source_rgba(cr, 0.02, 0.05, 0.2, 1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void chest(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h * 0.5, s = h * 0.9;
    haloBehind(cr, cx, cy, s * 0.56, hex("#ffd040"), 1);
    rays(cr, cx, cy - s * 0.15, s * 0.5, 12, 0.08, 0.2, {1, 0.95, 0.6, 0.7});
    // The box front is the reference for the lid, coins and bands: x and y are its top left
    // corner, and it reaches from cy - 0.14s to cy + 0.24s. The rays are centred at cy - 0.15s,
    // right by its upper edge, so they seem to burst from the opening.
    const double x = cx - s * 0.36, y = cy - s * 0.14, bw = s * 0.72, bh = s * 0.38;
    shadow(cr, 0, 3, 3, 0.6, [&](cairo_t* c) {
        cairo_rectangle(c, x, y - s * 0.18, bw, bh + s * 0.18);
        cairo_fill(c);
    });
    // Open lid with gold spilling out.
    polygon(cr, {{x, y}, {x + bw * 0.06, y - s * 0.24}, {x + bw * 0.94, y - s * 0.24}, {x + bw, y}});
    setSource(cr, linear(0, y - s * 0.24, 0, y, {{0, hex("#a0602a")}, {1, hex("#5a2e10")}}));
    cairo_fill(cr);
    // Coin centres run from 0.12 to 0.882 of the box width, and the odd ones are raised by 0.05s
    // to make two rows. The box front is painted after them and hides whatever hangs below y, so
    // they appear to lie inside.
    for (int i = 0; i < 7; ++i)
        coinIcon(cr, x + bw * (0.12 + i * 0.127), y - s * 0.03 - (i % 2) * s * 0.05, s * 0.07);
    cairo_rectangle(cr, x, y, bw, bh);
    setSource(cr, linear(0, y, 0, y + bh, {{0, hex("#b8703a")}, {1, hex("#5a2a0a")}}));
    cairo_fill(cr);
    // Gold bands and lock.
    for (double bx : {x, x + bw * 0.45, x + bw - bw * 0.1}) {
        // The bands start at 0, 0.45 and 0.9 of the box width and are 0.1 wide, so the outer two
        // are flush with the sides and the middle one is centred.
        cairo_rectangle(cr, bx, y, bw * 0.1, bh);
        setSource(cr, goldGradient(y, y + bh));
        cairo_fill(cr);
    }
    // The outline follows the bands because they would otherwise cover its inner half at the
    // edges.
    cairo_rectangle(cr, x, y, bw, bh);
    cairo_set_source_rgba(cr, 0.2, 0.08, 0, 1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    wordPlate(cr, cx, cy + s * 0.36, w * 0.88, h * 0.26, "", hex("#d02a10"), hex("#fff060"), h * 0.2);
}

void scatter(cairo_t* cr, double w, double h) {
    scatterBadge(cr, w / 2, h * 0.46, h * 0.38, hex("#0a5a3a"), hex("#9af0a0"), hex("#c0180c"),
                 [](cairo_t* c, double cx, double cy, double r) {
                     // A temple in the mist between palms.
                     for (int step = 0; step < 4; ++step) {
                         // The temple's layers are 0.5r, 0.4r, 0.3r and 0.2r to each side and rise
                         // by 0.16r each, from cy + 0.3r up to cy - 0.34r.
                         const double half = r * (0.5 - step * 0.1);
                         cairo_rectangle(c, cx - half, cy + r * 0.3 - (step + 1) * r * 0.16, 2 * half,
                                         r * 0.16);
                     }
                     setColour(c, hex("#2a5a3a"));
                     cairo_fill(c);
                     for (int side = -1; side <= 1; side += 2) {
                         cairo_set_line_width(c, r * 0.06);
                         cairo_move_to(c, cx + side * r * 0.75, cy + r * 0.5);
                         cairo_curve_to(c, cx + side * r * 0.7, cy, cx + side * r * 0.62, cy - r * 0.3,
                                        cx + side * r * 0.55, cy - r * 0.4);
                         // This colour serves the trunk and also the fronds below, which set none
                         // of their own.
                         cairo_set_source_rgba(c, 0.05, 0.2, 0.1, 1);
                         cairo_stroke(c);
                         for (int f = 0; f < 4; ++f) {
                             cairo_save(c);
                             cairo_translate(c, cx + side * r * 0.55, cy - r * 0.4);
                             // The fronds fan out at -1.2, -0.4, 0.4 and 1.2 radians around the
                             // trunk's top. Each is centred 0.2r out with a half length of 0.22r,
                             // so its inner end passes the pivot by 0.02r and the crown holds
                             // together.
                             cairo_rotate(c, f * 0.8 - 1.2);
                             ellipse(c, r * 0.2, 0, r * 0.22, r * 0.05);
                             cairo_fill(c);
                             cairo_restore(c);
                         }
                     }
                     // The ground begins at the temple's foot and is painted last, burying the
                     // trunks, which reach down to cy + 0.5r.
                     cairo_rectangle(c, cx - r, cy + r * 0.3, 2 * r, r);
                     setColour(c, hex("#0a2a14"));
                     cairo_fill(c);
                 });
}

void wild(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h * 0.5;
    haloBehind(cr, cx, cy, h * 0.52, hex("#50ff90"), 0.9);
    // A stone tablet bound with vines.
    shadow(cr, 0, 3, 3, 0.6, [&](cairo_t* c) {
        roundedRect(c, cx - w * 0.44, cy - h * 0.3, w * 0.88, h * 0.6, h * 0.08);
        cairo_fill(c);
    });
    // The shadow, this fill and the gold rim repeat the same rectangle and corner radius, so a
    // change to one has to be made in all three. The rim is laid after the fill to stay visible.
    roundedRect(cr, cx - w * 0.44, cy - h * 0.3, w * 0.88, h * 0.6, h * 0.08);
    setSource(cr, linear(0, cy - h * 0.3, 0, cy + h * 0.3, {{0, hex("#8a9a8a")}, {1, hex("#3a4a40")}}));
    cairo_fill(cr);
    goldRim(cr, cx - w * 0.44, cy - h * 0.3, w * 0.88, h * 0.6, h * 0.08, h * 0.035);
    // WILD across the tablet is the game's, written live.
    cairo_set_source_rgba(cr, 0.1, 0.55, 0.15, 1);
    cairo_set_line_width(cr, h * 0.03);
    // The vine starts 0.02w outside the tablet's left edge and ends above its top edge, so it
    // appears to wrap around the stone. It is drawn after the rim so that it crosses over the
    // gold.
    cairo_move_to(cr, cx - w * 0.46, cy - h * 0.22);
    cairo_curve_to(cr, cx - w * 0.3, cy - h * 0.36, cx - w * 0.1, cy - h * 0.26, cx + w * 0.05,
                   cy - h * 0.34);
    cairo_stroke(cr);
    for (double t : {0.2, 0.5, 0.8}) {
        // The leaves are spaced along the vine's width, at cx - 0.36w, cx - 0.21w and cx - 0.06w,
        // and climb slightly with t. Their height only approximates the curve, so reshaping the
        // vine means adjusting them as well.
        const double lx = cx - w * 0.46 + t * w * 0.5;
        ellipse(cr, lx, cy - h * 0.3 - t * h * 0.02, h * 0.04, h * 0.022);
        setColour(cr, hex("#3acc4a"));
        cairo_fill(cr);
    }
}

}  // namespace

// The default case covers frame 12 and any number not listed, so a bad frame shows a wild instead
// of failing.
void drawJungleSymbol(cairo_t* cr, int frame, double w, double h) {
    const Rgba kTrim = hex("#1a2a10");
    switch (frame) {
        case 1:
            return mask(cr, w, h);
        case 2:
            // The gem comes straight from the shared helper and needs no function here; it is
            // given a centre slightly above the middle.
            return gemIcon(cr, w / 2, h * 0.48, h * 0.4, hex("#18d060"));
        case 3:
            return temple(cr, w, h);
        case 4:
            return flower(cr, w, h);
        case 5:
            return frog(cr, w, h);
        case 6:
            return cardRank(cr, w, h, "A", hex("#e03a2a"), kTrim);
        case 7:
            return cardRank(cr, w, h, "K", hex("#2a8ae0"), kTrim);
        case 8:
            return cardRank(cr, w, h, "Q", hex("#d0a020"), kTrim);
        case 9:
            return cardRank(cr, w, h, "J", hex("#a048e0"), kTrim);
        case 10:
            return chest(cr, w, h);
        case 11:
            return scatter(cr, w, h);
        default:
            return wild(cr, w, h);
    }
}

void addJungleSymbols(Registry& r) {
    r.add("assets/jungle/slotGraphics.png", [](Picture& p) { p.frames(drawJungleSymbol, kAspect); });
}

}  // namespace assetgen
