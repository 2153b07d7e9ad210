/*
 * Paints four backdrops from plain shapes and gradients, with sizes given as fractions of w and h
 * so that a scene fits whatever size it is asked for. Each scene works from the sky forwards, and
 * later shapes hide the feet and edges of earlier ones, so moving a block changes what is visible.
 * The helpers at the top paint finished objects, except ridge, which leaves its path for the
 * caller to colour and fill. Three scenes scatter details with a generator of their own, started
 * from a constant seed; adding or removing a draw shifts all the random details after it in that
 * scene.
 */
#include "Scenes.h"

#include <array>
#include <cmath>

#include "Draw.h"
#include "Widgets.h"
#include "core/Random.h"

namespace assetgen {

namespace {

// A ridge line across the width: a polygon from the bottom up to heights given by `height(x)`.
template <typename F>
void ridge(cairo_t* cr, double w, double h, F height) {
    // Only builds the path. `height` gets x in user units and returns a y measured from the top,
    // so a larger value means lower ground. w must be positive, or the step of w / 160 would not
    // advance.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    for (double x = 0; x <= w; x += w / 160)
        cairo_line_to(cr, x, height(x));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
}

// A flat-topped mesa between x0 and x1 standing on `base`, its top at `top`.
void mesa(cairo_t* cr, double x0, double x1, double top, double base, Rgba light, Rgba dark) {
    // The feet spread beyond x0 and x1 by 0.35 of the height: a mesa 0.24h tall reaches 0.084h
    // further out on both sides. The shoulders sit at 15% on the left and 20% on the right, which
    // keeps the outline from being symmetrical.
    const double slope = (base - top) * 0.35;
    cairo_new_path(cr);
    cairo_move_to(cr, x0 - slope, base);
    cairo_line_to(cr, x0, top + (base - top) * 0.15);
    cairo_line_to(cr, x0 + slope * 0.3, top);
    cairo_line_to(cr, x1 - slope * 0.3, top);
    cairo_line_to(cr, x1, top + (base - top) * 0.2);
    cairo_line_to(cr, x1 + slope, base);
    cairo_close_path(cr);
    setSource(cr, linear(x0, 0, x1, 0, {{0, light}, {0.6, mix(light, dark, 0.4)}, {1, dark}}));
    cairo_fill_preserve(cr);
    // Strata: horizontal bands of lighter and darker rock.
    cairo_save(cr);
    // The outline kept by cairo_fill_preserve becomes the clip, so the bands can be plain
    // rectangles as wide as the feet and still end at the slopes.
    cairo_clip(cr);
    for (int i = 1; i < 6; ++i) {
        const double y = top + (base - top) * i / 6.0;
        cairo_rectangle(cr, x0 - slope, y, x1 - x0 + 2 * slope, (base - top) * 0.05);
        cairo_set_source_rgba(cr, i % 2 ? 1.0 : 0.2, i % 2 ? 0.85 : 0.05, i % 2 ? 0.6 : 0.0, 0.18);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Draws a cactus standing on `base`, its arms stroked as two bent lines. The left arm leaves the
// trunk at 0.45 of the height and rises to 0.75, the right one runs from 0.6 to 0.85. Save and
// restore keep the round caps and line width from leaking into the caller's drawing.
void saguaro(cairo_t* cr, double x, double base, double height, Rgba colour) {
    cairo_save(cr);
    setColour(cr, colour);
    const double t = height * 0.16;
    roundedRect(cr, x - t / 2, base - height, t, height, t / 2);
    cairo_fill(cr);
    cairo_set_line_width(cr, t * 0.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, x, base - height * 0.45);
    cairo_line_to(cr, x - height * 0.3, base - height * 0.45);
    cairo_line_to(cr, x - height * 0.3, base - height * 0.75);
    cairo_move_to(cr, x, base - height * 0.6);
    cairo_line_to(cr, x + height * 0.28, base - height * 0.6);
    cairo_line_to(cr, x + height * 0.28, base - height * 0.85);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Four triangles, each starting 0.18 of the height below the last and 0.38 tall, so neighbours
// overlap by 0.2. The lowest ends 0.08 above the base, just below the top of the 0.1 trunk, which
// leaves no gap. The context's colour stays changed afterwards.
void pine(cairo_t* cr, double x, double base, double height, Rgba colour) {
    const double wd = height * 0.42;
    for (int tier = 0; tier < 4; ++tier) {
        const double top = base - height + tier * height * 0.18;
        const double bottom = top + height * 0.38;
        const double half = wd * (0.35 + tier * 0.22);
        polygon(cr, {{x, top}, {x + half, bottom}, {x - half, bottom}});
    }
    cairo_rectangle(cr, x - height * 0.03, base - height * 0.1, height * 0.06, height * 0.1);
    setColour(cr, colour);
    cairo_fill(cr);
}

// The crown is seven shaded balls scattered around a point 0.62 of the height above the base.
// `rnd` is the scene's own generator, passed by reference: a tree takes three draws per ball, so
// changing the number of balls also moves everything the scene scatters later.
void roundTree(cairo_t* cr, double x, double base, double height, Rgba colour, Random& rnd) {
    cairo_save(cr);
    cairo_rectangle(cr, x - height * 0.04, base - height * 0.45, height * 0.08, height * 0.45);
    setColour(cr, hex("#2a1408"));
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {
        const double bx = x + (rnd.uniform01() - 0.5) * height * 0.5;
        const double by = base - height * 0.62 + (rnd.uniform01() - 0.5) * height * 0.4;
        const double br = height * (0.16 + rnd.uniform01() * 0.1);
        circle(cr, bx, by, br);
        // The gradient's centre is shifted up and to the left, so the balls look lit from that
        // side.
        setSource(cr, radial(bx - br * 0.3, by - br * 0.3, br * 0.1, br,
                             {{0, shade(colour, 0.35)}, {0.7, colour}, {1, shade(colour, -0.3)}}));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// The leaf is built along the x axis from its root and then turned, so (x, y) is where it is
// attached and `angle` where its tip points: 0 is right and, with y downwards, negative angles
// point up. The gradient turns with it.
void leafFrond(cairo_t* cr, double x, double y, double length, double angle, Rgba colour) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, length * 0.3, -length * 0.22, length * 0.75, -length * 0.2, length, 0);
    cairo_curve_to(cr, length * 0.75, length * 0.2, length * 0.3, length * 0.22, 0, 0);
    cairo_close_path(cr);
    setSource(cr, linear(0, -length * 0.2, 0, length * 0.2,
                         {{0, shade(colour, 0.3)}, {0.5, colour}, {1, shade(colour, -0.4)}}));
    cairo_fill(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, length * 0.95, 0);
    cairo_set_source_rgba(cr, 0.8, 1, 0.6, 0.35);
    // The vein is 1.5% of the length but at least one unit wide, so it does not fade away on small
    // leaves.
    cairo_set_line_width(cr, std::max(1.0, length * 0.015));
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

void canyonScene(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    setSource(
        cr,
        linear(0, 0, 0, h * 0.7,
               {{0, hex("#2b0f4f")}, {0.35, hex("#8e2a6a")}, {0.65, hex("#f0602a")}, {1, hex("#ffd27a")}}));
    cairo_fill(cr);
    // Sun low on the horizon with its glow.
    const double sx = w * 0.62, sy = h * 0.6;
    // The glow goes down first and fades to zero alpha, then the disc covers its middle. The disc
    // reaches down to 0.71h, and the first ridge, at about 0.70h there, cuts off its lowest edge.
    circle(cr, sx, sy, h * 0.5);
    setSource(cr, radial(sx, sy, 0, h * 0.5, {{0, {1, 0.9, 0.6, 0.7}}, {1, {1, 0.6, 0.3, 0}}}));
    cairo_fill(cr);
    circle(cr, sx, sy, h * 0.11);
    setSource(cr, radial(sx, sy, 0, h * 0.11, {{0, hex("#fffbe0")}, {1, hex("#ffc04a")}}));
    cairo_fill(cr);
    // A few clouds lit from below.
    for (int i = 0; i < 4; ++i) {
        ellipse(cr, w * (0.15 + i * 0.25), h * (0.18 + (i % 2) * 0.08), w * 0.12, h * 0.025);
        cairo_set_source_rgba(cr, 1, 0.6, 0.5, 0.35);
        cairo_fill(cr);
    }
    // Far, middle and near mesas.
    mesa(cr, w * 0.02, w * 0.22, h * 0.48, h * 0.72, hex("#b04a5a"), hex("#6a2440"));
    mesa(cr, w * 0.72, w * 0.95, h * 0.44, h * 0.72, hex("#b04a5a"), hex("#6a2440"));
    // The base at 0.76h is hidden by the ridge painted next: at x = 0.4w that line lies at 0.72 +
    // 0.03 * sin(3.6), about 0.707h.
    mesa(cr, w * 0.3, w * 0.5, h * 0.52, h * 0.76, hex("#d8603a"), hex("#8a2a1a"));
    ridge(cr, w, h, [&](double x) { return h * (0.72 + 0.03 * std::sin(x / w * 9)); });
    setSource(cr, linear(0, h * 0.7, 0, h, {{0, hex("#e0803a")}, {1, hex("#8a3a14")}}));
    cairo_fill(cr);
    // The two near mesas run past the picture's sides and are cut off there. Their base at 0.95h
    // lies under the last ridge, whose line stays between 0.88h and 0.92h.
    mesa(cr, -w * 0.05, w * 0.14, h * 0.32, h * 0.95, hex("#c0502a"), hex("#5a1a0a"));
    mesa(cr, w * 0.86, w * 1.05, h * 0.36, h * 0.95, hex("#a8401e"), hex("#4a1206"));
    ridge(cr, w, h, [&](double x) { return h * (0.9 + 0.02 * std::sin(x / w * 23)); });
    setColour(cr, hex("#4a1a0a"));
    cairo_fill(cr);
    // Painted after the last ridge, with feet at 0.93h and 0.94h, below its lowest point, so both
    // cacti stand on the ground.
    saguaro(cr, w * 0.2, h * 0.93, h * 0.2, hex("#2a1208"));
    saguaro(cr, w * 0.8, h * 0.94, h * 0.16, hex("#2a1208"));
    // Two birds.
    cairo_set_source_rgba(cr, 0.2, 0.05, 0.1, 0.8);
    cairo_set_line_width(cr, std::max(1.0, h * 0.005));
    for (int i = 0; i < 2; ++i) {
        const double bx = w * (0.4 + i * 0.06), by = h * (0.28 + i * 0.03), bs = h * 0.015;
        // The move starts a separate sub-path for each bird, so the single stroke after the loop
        // draws both.
        cairo_move_to(cr, bx - bs, by);
        cairo_curve_to(cr, bx - bs * 0.5, by - bs * 0.6, bx, by - bs * 0.3, bx, by);
        cairo_curve_to(cr, bx, by - bs * 0.3, bx + bs * 0.5, by - bs * 0.6, bx + bs, by);
    }
    cairo_stroke(cr);
}

// Paints an autumn forest at dusk in layers: sky, moon, hills, distant pines, round trees, ground,
// near pines, then leaves, embers and firelight on top. The near pines stand on 1.02h, so their
// feet are below the picture's edge.
void deerScene(cairo_t* cr, double w, double h) {
    Random rnd(7);
    cairo_rectangle(cr, 0, 0, w, h);
    setSource(cr,
              linear(0, 0, 0, h * 0.75, {{0, hex("#0d2a3a")}, {0.5, hex("#3a5a4a")}, {1, hex("#e8903a")}}));
    cairo_fill(cr);
    // Moon.
    circle(cr, w * 0.78, h * 0.2, h * 0.06);
    setSource(cr, radial(w * 0.78, h * 0.2, 0, h * 0.06, {{0, hex("#fffbe8")}, {1, hex("#f0d8a0")}}));
    cairo_fill(cr);
    // The halo is painted over the disc, and its last stop has zero alpha so that it melts into
    // the sky.
    circle(cr, w * 0.78, h * 0.2, h * 0.2);
    setSource(
        cr, radial(w * 0.78, h * 0.2, h * 0.05, h * 0.2, {{0, {1, 0.95, 0.8, 0.3}}, {1, {1, 0.9, 0.7, 0}}}));
    cairo_fill(cr);
    // Hills, then rows of trees from far to near.
    ridge(cr, w, h, [&](double x) { return h * (0.62 + 0.05 * std::sin(x / w * 5 + 1)); });
    setColour(cr, hex("#2a4a3a"));
    cairo_fill(cr);
    for (int i = 0; i < 22; ++i) {
        // One tree per slot of w / 22, about 0.045w, moved by at most 0.015w either way. That
        // breaks the even spacing without letting neighbours change places.
        const double x = w * (i + 0.5) / 22 + (rnd.uniform01() - 0.5) * w * 0.03;
        pine(cr, x, h * 0.7, h * (0.2 + rnd.uniform01() * 0.1), hex("#1c3a2c"));
    }
    const std::array<Rgba, 4> autumn = {hex("#d8401a"), hex("#f08a1a"), hex("#e8c030"), hex("#a82a14")};
    for (int i = 0; i < 14; ++i) {
        const double x = w * (i + 0.5) / 14 + (rnd.uniform01() - 0.5) * w * 0.04;
        // The colours go round in turn, so adjacent trees differ; of 14 trees the first two
        // colours get four each and the others three.
        roundTree(cr, x, h * 0.82, h * (0.28 + rnd.uniform01() * 0.1), autumn[static_cast<size_t>(i % 4)],
                  rnd);
    }
    ridge(cr, w, h, [&](double x) { return h * (0.84 + 0.02 * std::sin(x / w * 13)); });
    setSource(cr, linear(0, h * 0.82, 0, h, {{0, hex("#6a3a14")}, {1, hex("#2a1406")}}));
    cairo_fill(cr);
    // Near pines framing the sides.
    for (double x : {w * 0.04, w * 0.12, w * 0.9, w * 0.97})
        pine(cr, x, h * 1.02, h * 0.75, hex("#0e2418"));
    // Fallen leaves and embers rising from a fire.
    for (int i = 0; i < 60; ++i) {
        // Leaves start at 0.86h, the lowest the ground line dips (0.84 + 0.02), so none of them
        // hangs in the air.
        const double x = rnd.uniform01() * w, y = h * (0.86 + rnd.uniform01() * 0.14);
        ellipse(cr, x, y, h * 0.008, h * 0.004);
        setColour(cr, autumn[static_cast<size_t>(i % 4)]);
        cairo_fill(cr);
    }
    for (int i = 0; i < 40; ++i) {
        const double x = rnd.uniform01() * w, y = h * (0.3 + rnd.uniform01() * 0.6);
        circle(cr, x, y, h * (0.003 + rnd.uniform01() * 0.004));
        cairo_set_source_rgba(cr, 1, 0.6 + rnd.uniform01() * 0.3, 0.2, 0.6 + rnd.uniform01() * 0.4);
        cairo_fill(cr);
    }
    // The centre is below the picture, so only the top of the glow shows, up to 0.7h. Coming last,
    // it tints the ground and the trees in front.
    circle(cr, w * 0.5, h * 1.05, h * 0.35);
    setSource(cr, radial(w * 0.5, h * 1.05, 0, h * 0.35, {{0, {1, 0.5, 0.1, 0.45}}, {1, {1, 0.3, 0, 0}}}));
    cairo_fill(cr);
}

// Paints a temple in a clearing, with mist laid over it before the dark ground and the framing
// leaves, which therefore stay sharp.
void jungleScene(cairo_t* cr, double w, double h) {
    Random rnd(11);
    cairo_rectangle(cr, 0, 0, w, h);
    setSource(
        cr,
        linear(0, 0, 0, h,
               {{0, hex("#06301e")}, {0.45, hex("#1a7a4a")}, {0.7, hex("#3aa866")}, {1, hex("#0a3a20")}}));
    cairo_fill(cr);
    // Light shafts through the canopy.
    for (int i = 0; i < 5; ++i) {
        const double x = w * (0.15 + i * 0.18);
        // Each shaft widens from 0.05w at the top to 0.12w at the bottom and leans to the right.
        polygon(cr, {{x, 0}, {x + w * 0.05, 0}, {x + w * 0.2, h}, {x + w * 0.08, h}});
        cairo_set_source_rgba(cr, 0.85, 1, 0.7, 0.07);
        cairo_fill(cr);
    }
    // A stepped temple in the mist.
    const double tx = w * 0.5, tb = h * 0.78;
    for (int step = 0; step < 6; ++step) {
        // Steps are 0.07h high and lose 0.06h on either side, from a half-width of 0.42h to 0.12h.
        // The sixth has its top at 0.78h - 0.42h = 0.36h.
        const double half = h * (0.42 - step * 0.06);
        const double y = tb - (step + 1) * h * 0.07;
        cairo_rectangle(cr, tx - half, y, 2 * half, h * 0.07);
        setSource(cr, linear(0, y, 0, y + h * 0.07, {{0, hex("#5a8a6a")}, {1, hex("#2f5a44")}}));
        cairo_fill(cr);
    }
    // The shrine spans 0.26h to 0.36h, so it rests exactly on the top step; the dark doorway ends
    // on the same line.
    cairo_rectangle(cr, tx - h * 0.06, tb - h * 0.52, h * 0.12, h * 0.1);
    setSource(cr, goldGradient(tb - h * 0.52, tb - h * 0.42));
    cairo_fill(cr);
    cairo_rectangle(cr, tx - h * 0.025, tb - h * 0.5, h * 0.05, h * 0.08);
    setColour(cr, hex("#1a2a14"));
    cairo_fill(cr);
    // Mist.
    cairo_rectangle(cr, 0, h * 0.55, w, h * 0.3);
    // The mist is clear at its top and bottom edges and thickest at 0.73h, so no hard border
    // shows.
    setSource(cr, linear(0, h * 0.55, 0, h * 0.85,
                         {{0, {0.8, 1, 0.85, 0}}, {0.6, {0.8, 1, 0.85, 0.25}}, {1, {0.8, 1, 0.85, 0}}}));
    cairo_fill(cr);
    ridge(cr, w, h, [&](double x) { return h * (0.84 + 0.03 * std::sin(x / w * 11)); });
    setColour(cr, hex("#0a2a16"));
    cairo_fill(cr);
    // Big leaves framing both sides and the bottom.
    const std::array<Rgba, 3> greens = {hex("#1f9a3a"), hex("#2fc04a"), hex("#0f6a2a")};
    for (int i = 0; i < 9; ++i) {
        // Down the side the angle turns from -0.6 to 0.6, so upper leaves point up and lower ones
        // down. The right side uses pi minus that angle, which mirrors it, and starts one colour
        // later so that opposite leaves differ.
        leafFrond(cr, 0, h * (0.3 + i * 0.08), h * (0.35 + rnd.uniform01() * 0.15), -0.6 + i * 0.15,
                  greens[static_cast<size_t>(i % 3)]);
        leafFrond(cr, w, h * (0.3 + i * 0.08), h * (0.35 + rnd.uniform01() * 0.15), M_PI + 0.6 - i * 0.15,
                  greens[static_cast<size_t>((i + 1) % 3)]);
    }
    for (int i = 0; i < 10; ++i) {
        // Rooted just below the bottom edge and pointing straight up, give or take 0.5 radians.
        leafFrond(cr, w * (0.05 + i * 0.1), h * 1.02, h * (0.25 + rnd.uniform01() * 0.1),
                  -M_PI / 2 + (rnd.uniform01() - 0.5), greens[static_cast<size_t>(i % 3)]);
    }
    // Hanging vines with little leaves.
    for (int i = 0; i < 9; ++i) {
        const double x = w * (0.04 + i * 0.115 + rnd.uniform01() * 0.03);
        const double len = h * (0.15 + rnd.uniform01() * 0.3);
        cairo_move_to(cr, x, 0);
        // The control points lie on opposite sides of x, which gives the vine a slight S shape.
        cairo_curve_to(cr, x + h * 0.03, len * 0.4, x - h * 0.03, len * 0.7, x, len);
        cairo_set_source_rgba(cr, 0.1, 0.35, 0.12, 1);
        cairo_set_line_width(cr, std::max(1.0, h * 0.006));
        cairo_stroke(cr);
        for (double t = 0.2; t < 1; t += 0.2)
            ellipse(cr, x + (t - 0.5) * h * 0.02, len * t, h * 0.012, h * 0.006);
        setColour(cr, hex("#3acc4a"));
        cairo_fill(cr);
    }
    // Fireflies.
    for (int i = 0; i < 30; ++i) {
        sparkle(cr, rnd.uniform01() * w, h * (0.2 + rnd.uniform01() * 0.6), h * 0.01, {1, 1, 0.6, 0.7});
    }
}

// Paints a night skyline under spotlights; the beams come before the towers, so the buildings
// stand dark against them.
void casinoScene(cairo_t* cr, double w, double h) {
    Random rnd(5);
    cairo_rectangle(cr, 0, 0, w, h);
    setSource(cr, radial(w / 2, h * 0.35, h * 0.1, w * 0.7,
                         {{0, hex("#6a1a8a")}, {0.5, hex("#3a0a5a")}, {1, hex("#12031f")}}));
    cairo_fill(cr);
    // Spotlight beams fanning up from below.
    for (int i = 0; i < 9; ++i) {
        // Beam 4 points straight up and the others turn 0.22 radians per step, up to 0.88 either
        // way. A beam is 0.1 wide, which leaves dark gaps of 0.12 where they fan out.
        const double a = -M_PI / 2 + (i - 4) * 0.22;
        const double bx = w / 2, by = h * 1.1;
        polygon(cr, {{bx, by},
                     {bx + w * std::cos(a - 0.05), by + w * std::sin(a - 0.05)},
                     {bx + w * std::cos(a + 0.05), by + w * std::sin(a + 0.05)}});
        setSource(cr, radial(bx, by, 0, w, {{0, {1, 0.85, 0.4, 0.25}}, {1, {1, 0.8, 0.4, 0}}}));
        cairo_fill(cr);
    }
    // A skyline of casino towers with lit windows.
    for (int i = 0; i < 18; ++i) {
        const double bw = w * (0.03 + rnd.uniform01() * 0.04);
        // Towers start about 0.056w apart but may be up to 0.07w wide, so a wide one is partly
        // covered by the next.
        const double x = w * i / 18.0 + rnd.uniform01() * w * 0.01;
        const double bh = h * (0.15 + rnd.uniform01() * 0.3);
        cairo_rectangle(cr, x, h - bh, bw, bh);
        setColour(cr, hex("#1a0828"));
        cairo_fill(cr);
        for (double wy = h - bh + h * 0.02; wy < h - h * 0.02; wy += h * 0.03) {
            // Steps of 0.25 from 0.15 to below 0.85 of the width give three windows a row,
            // whatever the tower's width.
            for (double wx = x + bw * 0.15; wx < x + bw * 0.85; wx += bw * 0.25) {
                // A number is drawn for dark windows too, so a tower's height decides how many are
                // used and thereby shifts all later towers and sparkles.
                if (rnd.uniform01() < 0.55) {
                    cairo_rectangle(cr, wx, wy, bw * 0.12, h * 0.012);
                    cairo_set_source_rgba(cr, 1, 0.8, 0.35, 0.75);
                    cairo_fill(cr);
                }
            }
        }
    }
    for (int i = 0; i < 50; ++i) {
        // Kept to the upper 70% of the picture; painted last, some can fall in front of the taller
        // towers.
        sparkle(cr, rnd.uniform01() * w, rnd.uniform01() * h * 0.7, h * (0.006 + rnd.uniform01() * 0.01),
                {1, 0.9, 0.6, 0.8});
    }
}

}  // namespace assetgen
