// The Canyon symbol sheet: 13 symbols (1 the super sun, 2-5 western icons, 6-11 card ranks,
// 12 scatter, 13 wild), then frames 14-24 of the wild igniting and 25-42 of the super symbol's
// blaze, as the board's frame lists use them (25-26 rising, 27-32 a seamless cycle, 33-42 a flare).

#include <cmath>

#include "Picture.h"
#include "SymbolArt.h"
#include "Symbols.h"
#include "Widgets.h"

namespace assetgen {

namespace {

// The cells show frames 170 x 144 at 84 x 69.75 design units.
constexpr double kAspect = 84.0 / 69.75;

// The super sun; the game writes SUPER live on its plate, as on the wild's and the scatter's.
void sun(cairo_t* cr, double w, double h, double glowLevel, double rayTurn, double flare) {
    // Lengths come from the height, so the sun stays round whatever the width. The centre sits
    // above the middle to make room for the plate. glowLevel and flare run from 0 to 1 and rayTurn
    // is in radians; all three are 0 for the resting symbol.
    const double cx = w / 2, cy = h * 0.44, s = h;
    haloBehind(cr, cx, cy, s * (0.5 + 0.08 * glowLevel + 0.1 * flare), hex("#ff5a1a"), 0.7 + 0.3 * glowLevel);
    rays(cr, cx, cy, s * (0.4 + 0.03 * glowLevel + 0.04 * flare), 12, 0.11, rayTurn,
         withAlpha(hex("#ffd040"), 0.75 + 0.25 * glowLevel));
    // Twelve rays stand 30 degrees apart, so the extra 15 degrees (pi / 12) put these thinner,
    // paler ones halfway between the first set.
    rays(cr, cx, cy, s * (0.36 + 0.05 * flare), 12, 0.05, rayTurn + M_PI / 12,
         withAlpha(hex("#fff2b0"), 0.8));
    // A spiky corona, turning with the rays.
    starPath(cr, cx, cy, s * (0.37 + 0.03 * flare), s * 0.28, 16, rayTurn);
    setSource(cr, radial(cx, cy, s * 0.26, s * 0.4, {{0, hex("#ff6a00")}, {1, hex("#d81e00")}}));
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 0.85, 0.3, 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    glow(cr, 6 + 6 * glowLevel, withAlpha(hex("#ffb000"), 0.6 + 0.4 * glowLevel), 1 + glowLevel,
         [&](cairo_t* c) {
             circle(c, cx, cy, s * 0.27);
             cairo_fill(c);
         });
    circle(cr, cx, cy, s * 0.27);
    // The gradient's centre is moved up and to the left of the disc's, which makes the ball look
    // lit from that side.
    setSource(
        cr,
        radial(cx - s * 0.08, cy - s * 0.08, s * 0.02, s * 0.32,
               {{0, hex("#fffbe0")}, {0.35, hex("#ffd23a")}, {0.8, hex("#f08a00")}, {1, hex("#b84a00")}}));
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.55, 0.2, 0, 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // A carved sun face: eyes and a smile.
    cairo_set_source_rgba(cr, 0.6, 0.25, 0, 0.85);
    ellipse(cr, cx - s * 0.09, cy - s * 0.04, s * 0.03, s * 0.045);
    ellipse(cr, cx + s * 0.09, cy - s * 0.04, s * 0.03, s * 0.045);
    cairo_fill(cr);
    // Without a fresh path cairo_arc would draw a line from any current point to its start. The
    // angles pass through pi / 2, which points down in cairo, so the arc is the lower part of a
    // circle: a smile.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + s * 0.02, s * 0.12, 0.35, M_PI - 0.35);
    cairo_set_line_width(cr, s * 0.025);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Covers 0.71 h to 0.95 h, over the lower rays, so it has to be drawn after them.
    wordPlate(cr, cx, h * 0.83, w * 0.7, h * 0.24, "", hex("#c0180c"), hex("#ffd54a"), h * 0.2);
    // Six sparks fly outward and brighten as the flare grows: at 0.1 they stand 0.315 s from the
    // centre and are almost clear, at 1 they stand 0.45 s out and are opaque. They turn at twice
    // the speed of the rays.
    if (flare > 0) {
        for (int i = 0; i < 6; ++i) {
            const double a = rayTurn * 2 + i * M_PI / 3;
            const double d = s * (0.3 + 0.15 * flare);
            sparkle(cr, cx + d * std::cos(a), cy + d * std::sin(a), s * 0.07 * flare + 2,
                    {1, 1, 0.85, flare});
        }
    }
}

// Paints the crown, its band and star, and the brim last, so that the brim covers the crown's
// lower corners. The two outlines are lambdas because the shadow, the fills and the band's clip
// all need them, and cairo drops a path once it is filled, stroked or clipped.
void hat(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h * 0.52, s = h * 0.95;
    haloBehind(cr, cx, cy, s * 0.55, hex("#ffb060"), 0.6);
    auto brim = [&](cairo_t* c) {
        cairo_new_path(c);
        cairo_move_to(c, cx - s * 0.5, cy - s * 0.02);
        cairo_curve_to(c, cx - s * 0.35, cy + s * 0.16, cx + s * 0.35, cy + s * 0.16, cx + s * 0.5,
                       cy - s * 0.02);
        cairo_curve_to(c, cx + s * 0.48, cy + s * 0.22, cx - s * 0.48, cy + s * 0.22, cx - s * 0.5,
                       cy - s * 0.02);
        cairo_close_path(c);
    };
    auto crown = [&](cairo_t* c) {
        cairo_new_path(c);
        cairo_move_to(c, cx - s * 0.24, cy + s * 0.1);
        cairo_curve_to(c, cx - s * 0.26, cy - s * 0.1, cx - s * 0.24, cy - s * 0.3, cx - s * 0.12,
                       cy - s * 0.32);
        cairo_curve_to(c, cx - s * 0.05, cy - s * 0.33, cx - s * 0.03, cy - s * 0.24, cx, cy - s * 0.24);
        cairo_curve_to(c, cx + s * 0.03, cy - s * 0.24, cx + s * 0.05, cy - s * 0.33, cx + s * 0.12,
                       cy - s * 0.32);
        cairo_curve_to(c, cx + s * 0.24, cy - s * 0.3, cx + s * 0.26, cy - s * 0.1, cx + s * 0.24,
                       cy + s * 0.1);
        cairo_close_path(c);
    };
    shadow(cr, 0, 3, 3, 0.6, [&](cairo_t* c) {
        brim(c);
        cairo_fill(c);
        crown(c);
        cairo_fill(c);
    });
    crown(cr);
    setSource(
        cr,
        linear(cx - s * 0.25, 0, cx + s * 0.25, 0,
               {{0, hex("#5a2e10")}, {0.35, hex("#c98a4a")}, {0.6, hex("#a0622a")}, {1, hex("#4a240a")}}));
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.2, 0.08, 0, 1);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Band with a star.
    cairo_save(cr);
    // The band's rectangle is 0.6 s wide, wider than the crown, so the crown serves as clip to
    // trim its ends to the curved sides. The restore drops the clip before the star and brim.
    crown(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, cx - s * 0.3, cy - s * 0.02, s * 0.6, s * 0.09);
    setSource(cr, linear(0, cy - s * 0.02, 0, cy + s * 0.07, {{0, hex("#ff5a3a")}, {1, hex("#8a0e08")}}));
    cairo_fill(cr);
    cairo_restore(cr);
    starPath(cr, cx, cy + s * 0.025, s * 0.06, s * 0.027, 5);
    setSource(cr, goldGradient(cy - s * 0.04, cy + s * 0.09));
    cairo_fill(cr);
    brim(cr);
    setSource(cr, linear(0, cy - s * 0.05, 0, cy + s * 0.2,
                         {{0, hex("#d69a5a")}, {0.5, hex("#9a5a22")}, {1, hex("#4a220a")}}));
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.2, 0.08, 0, 1);
    // Uses the line width of 2.5 set for the crown, which the restore above brought through
    // unchanged.
    cairo_stroke(cr);
}

// Everything stands on base, the ground line at 0.86 h, and is measured upwards from it.
void cactus(cairo_t* cr, double w, double h) {
    const double cx = w / 2, s = h * 0.95, base = h * 0.86;
    haloBehind(cr, cx, h * 0.5, s * 0.55, hex("#9cff6a"), 0.5);
    // Sand mound.
    ellipse(cr, cx, base, s * 0.42, s * 0.08);
    setSource(cr, linear(0, base - s * 0.08, 0, base + s * 0.08, {{0, hex("#f4c27a")}, {1, hex("#b0672a")}}));
    cairo_fill(cr);
    // Paints with whatever source is current instead of choosing one, so the same shape can serve
    // for the dark glow and as the mask of the gradient. The trunk is a filled pill and each arm a
    // thick stroke with round ends and elbows.
    auto body = [&](cairo_t* c) {
        cairo_new_path(c);
        roundedRect(c, cx - s * 0.1, base - s * 0.78, s * 0.2, s * 0.8, s * 0.1);
        cairo_fill(c);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(c, s * 0.13);
        cairo_move_to(c, cx, base - s * 0.32);
        cairo_line_to(c, cx - s * 0.26, base - s * 0.32);
        cairo_line_to(c, cx - s * 0.26, base - s * 0.56);
        cairo_stroke(c);
        cairo_move_to(c, cx, base - s * 0.44);
        cairo_line_to(c, cx + s * 0.25, base - s * 0.44);
        cairo_line_to(c, cx + s * 0.25, base - s * 0.68);
        cairo_stroke(c);
    };
    // Dark outline, then the green body drawn through a group so one gradient covers trunk and arms.
    cairo_save(cr);
    cairo_set_source_rgba(cr, 0.05, 0.2, 0.05, 1);
    cairo_translate(cr, 0, 0);
    glow(cr, 1.5, hex("#0a2a08"), 3, body);
    cairo_push_group(cr);
    body(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_push_group(cr);
    // Only the opacity of this drawing counts, so any opaque source will do. The IN operator then
    // keeps the gradient just where the body is, which gives trunk and arms one continuous
    // shading.
    body(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_IN);
    setSource(
        cr,
        linear(cx - s * 0.35, 0, cx + s * 0.35, 0,
               {{0, hex("#1f6e1a")}, {0.4, hex("#7ad84a")}, {0.55, hex("#4aa82a")}, {1, hex("#134d10")}}));
    cairo_paint(cr);
    // IN also clears whatever lies outside the shape, so it must stay inside the group, where it
    // cannot touch the halo and sand. Popping the group brings back the former operator, and the
    // paint below lays the result over the picture normally.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
    // Ribs and spines.
    cairo_set_source_rgba(cr, 0.05, 0.3, 0.05, 0.6);
    cairo_set_line_width(cr, 1.5);
    for (double dx : {-0.045, 0.0, 0.045}) {
        cairo_move_to(cr, cx + dx * s, base - s * 0.72);
        cairo_line_to(cr, cx + dx * s, base - s * 0.02);
    }
    cairo_stroke(cr);
    // A flower on top.
    for (int i = 0; i < 5; ++i) {
        // Starts at -pi / 2, straight up, and goes round in steps of 72 degrees. The flower's
        // centre is 0.02 s above the top of the trunk.
        const double a = i * 2 * M_PI / 5 - M_PI / 2;
        ellipse(cr, cx + std::cos(a) * s * 0.035, base - s * 0.8 + std::sin(a) * s * 0.035, s * 0.03,
                s * 0.03);
    }
    setColour(cr, hex("#ff4f9a"));
    cairo_fill(cr);
    circle(cr, cx, base - s * 0.8, s * 0.018);
    setColour(cr, hex("#fff060"));
    cairo_fill(cr);
}

void horseshoe(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h * 0.54, s = h * 0.95;
    haloBehind(cr, cx, cy, s * 0.55, hex("#ffe08a"), 0.55);
    // Sets up path, width and line style but leaves the stroke to the caller, so one outline
    // serves the shadow, the dark edge and the metal.
    auto shape = [&](cairo_t* c, double width) {
        cairo_new_path(c);
        cairo_move_to(c, cx - s * 0.26, cy - s * 0.34);
        cairo_line_to(c, cx - s * 0.27, cy);
        // Going from pi down to 0 passes through pi / 2, the bottom, and gives a U open at the
        // top. cairo_arc with the same angles would go over the top instead.
        cairo_arc_negative(c, cx, cy, s * 0.27, M_PI, 0);
        cairo_line_to(c, cx + s * 0.26, cy - s * 0.34);
        cairo_set_line_width(c, width);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    };
    shadow(cr, 0, 3, 3, 0.6, [&](cairo_t* c) {
        shape(c, s * 0.17);
        cairo_stroke(c);
    });
    shape(cr, s * 0.17);
    cairo_set_source_rgba(cr, 0.25, 0.15, 0.05, 1);
    cairo_stroke(cr);
    // Narrower than the dark stroke beneath by 0.04 s, which leaves an edge of 0.02 s on each
    // side.
    shape(cr, s * 0.13);
    setSource(
        cr, linear(cx - s * 0.3, cy - s * 0.3, cx + s * 0.3, cy + s * 0.3,
                   {{0, hex("#ffffff")}, {0.3, hex("#c9ccd6")}, {0.6, hex("#8a8e9c")}, {1, hex("#e8eaf0")}}));
    cairo_stroke(cr);
    // Nail holes.
    for (int i = 0; i < 7; ++i) {
        // Minus the sine of an angle between pi and 2 pi is positive, so the holes follow the
        // lower half of the arc: i = 3 falls at the very bottom. The first and last would sit
        // where the arc meets the legs and are moved 0.14 s up the legs.
        const double a = M_PI + i * M_PI / 6;
        const double x = cx + s * 0.27 * std::cos(a), y = cy - s * 0.27 * std::sin(a);
        circle(cr, x, i == 0 || i == 6 ? y - s * 0.14 : y, s * 0.02);
        cairo_set_source_rgba(cr, 0.15, 0.1, 0.1, 0.9);
        cairo_fill(cr);
    }
}

void badge(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h * 0.5, s = h * 0.95;
    haloBehind(cr, cx, cy, s * 0.55, hex("#ffd040"), 0.6);
    // Star and tip balls share one path, the balls centred at the star's outer radius of 0.42 s,
    // so that the gold runs across both without a seam.
    auto star = [&](cairo_t* c) {
        starPath(c, cx, cy, s * 0.42, s * 0.24, 6);
        for (int i = 0; i < 6; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 3;
            circle(c, cx + s * 0.42 * std::cos(a), cy + s * 0.42 * std::sin(a), s * 0.055);
        }
    };
    shadow(cr, 0, 3, 3, 0.6, [&](cairo_t* c) {
        star(c);
        cairo_fill(c);
    });
    star(cr);
    // The even-odd rule would leave holes where the balls overlap the star.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setSource(cr, goldGradient(cy - s * 0.45, cy + s * 0.45));
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.4, 0.2, 0, 1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    circle(cr, cx, cy, s * 0.19);
    // Dark at the top and light at the bottom, so the disc looks sunk into the badge.
    setSource(cr, linear(0, cy - s * 0.19, 0, cy + s * 0.19, {{0, hex("#b47a10")}, {1, hex("#ffe27a")}}));
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.4, 0.2, 0, 1);
    cairo_stroke(cr);
    starPath(cr, cx, cy, s * 0.12, s * 0.05, 5);
    setSource(cr, linear(0, cy - s * 0.12, 0, cy + s * 0.12, {{0, hex("#fffbe0")}, {1, hex("#d08a00")}}));
    cairo_fill(cr);
}

void scatter(cairo_t* cr, double w, double h) {
    // The scene is called with the badge's inner radius, 0.86 of the 0.42 h given here, or about
    // 0.36 h. It paints from back to front, and the badge's clip cuts off whatever passes the
    // disc.
    scatterBadge(
        cr, w / 2, h * 0.46, h * 0.42, hex("#3a1a6a"), hex("#ff8a2a"), hex("#1f6fd6"),
        [](cairo_t* c, double cx, double cy, double r) {
            circle(c, cx, cy + r * 0.05, r * 0.3);
            setSource(c, radial(cx, cy + r * 0.05, 0, r * 0.3, {{0, hex("#fff6b0")}, {1, hex("#ffb020")}}));
            cairo_fill(c);
            // Mesas against the sunset.
            polygon(c, {{cx - r, cy + r * 0.3},
                        {cx - r * 0.75, cy},
                        {cx - r * 0.35, cy},
                        {cx - r * 0.25, cy + r * 0.3}});
            polygon(c, {{cx + r * 0.1, cy + r * 0.3},
                        {cx + r * 0.25, cy - r * 0.12},
                        {cx + r * 0.7, cy - r * 0.12},
                        {cx + r * 0.85, cy + r * 0.3}});
            setColour(c, hex("#6a1e14"));
            cairo_fill(c);
            // Starts at 0.28 r, just above the feet of the mesas at 0.3 r, so no sky shows between
            // them, and hides the lowest part of the setting sun.
            cairo_rectangle(c, cx - r, cy + r * 0.28, 2 * r, r);
            setColour(c, hex("#3a0e0a"));
            cairo_fill(c);
        });
}

// Draws the wild at any stage of igniting: level 0 is the resting symbol and 1 the full blaze,
// with size, halo, rays and flames all following from it.
void wild(cairo_t* cr, double w, double h, double level) {
    const double cx = w / 2, cy = h * 0.5;
    const double grow = 1 + 0.08 * level;
    cairo_save(cr);
    // Moving the centre to the origin before scaling, and back after, makes the symbol grow about
    // its middle, by up to 8 percent, instead of away from the top left corner.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, grow, grow);
    cairo_translate(cr, -cx, -cy);
    haloBehind(cr, cx, cy, h * (0.55 + 0.15 * level), hex("#ff4a10"), 0.6 + 0.4 * level);
    if (level > 0)
        rays(cr, cx, cy, h * (0.42 + 0.04 * level), 14, 0.07, level * 1.2, withAlpha(hex("#ffd060"), level));
    // The flames' foot at 0.55 h lies behind the plate, which covers 0.38 h to 0.78 h and must be
    // drawn after them. Their phase moves on by 2.3 / 11, about 0.21 of a cycle, with each
    // igniting frame.
    flames(cr, cx, cy + h * 0.05, w * 0.8, h * (0.3 + 0.14 * level), level * 2.3, 0.7 + 0.3 * level);
    wordPlate(cr, cx, cy + h * 0.08, w * 0.8, h * 0.4, "", hex("#8a0c06"), hex("#ffd23a"), h * 0.34);
    // First true at frame 17, where level is 4 / 11 or about 0.36; frame 16 has only 0.27.
    if (level > 0.3) {
        sparkle(cr, cx - w * 0.32, cy - h * 0.05, h * 0.1 * level, {1, 1, 0.9, level});
        sparkle(cr, cx + w * 0.34, cy + h * 0.2, h * 0.08 * level, {1, 1, 0.9, level});
    }
    cairo_restore(cr);
}

}  // namespace

// Expects frames 1 to 42. The switch handles the still symbols, and the checks after it test upper
// bounds only, so they have to stay in rising order.
void drawCanyonSymbol(cairo_t* cr, int frame, double w, double h) {
    const Rgba kTrim = hex("#3a1606");
    switch (frame) {
        case 1:
            return sun(cr, w, h, 0, 0, 0);
        case 2:
            return hat(cr, w, h);
        case 3:
            return cactus(cr, w, h);
        case 4:
            return horseshoe(cr, w, h);
        case 5:
            return badge(cr, w, h);
        case 6:
            return cardRank(cr, w, h, "A", hex("#e0261c"), kTrim);
        case 7:
            return cardRank(cr, w, h, "K", hex("#2a7ae0"), kTrim);
        case 8:
            return cardRank(cr, w, h, "Q", hex("#2fae3a"), kTrim);
        case 9:
            return cardRank(cr, w, h, "J", hex("#a040d0"), kTrim);
        case 10:
            return cardRank(cr, w, h, "10", hex("#f08a10"), kTrim);
        case 11:
            return cardRank(cr, w, h, "9", hex("#14a8a0"), kTrim);
        case 12:
            return scatter(cr, w, h);
        case 13:
            return wild(cr, w, h, 0);
        default:
            break;
    }
    // Frame 14 gives 1 / 11 and frame 24 gives 1. Frame 13 would give 0, the resting wild above,
    // so the ignition carries on from it without a jump.
    if (frame <= 24)
        return wild(cr, w, h, (frame - 13) / 11.0);
    // Super blaze: 25-26 rise, 27-32 turn through one ray period (loops seamlessly), 33-42 flare up.
    const double turn = (frame - 27) * (M_PI / 36);
    // The glow is 1/3 at frame 25 and 2/3 at frame 26, and reaches 1 at frame 27. The turn is
    // negative here, so 0 is passed to hold the rays still.
    if (frame <= 26)
        return sun(cr, w, h, (frame - 24) / 3.0, 0, 0);
    // Turns 5 degrees a frame, from 0 at frame 27 to 25 at frame 32.
    if (frame <= 32)
        return sun(cr, w, h, 1, turn, 0);
    // The turn runs on from 30 degrees while the flare climbs from 0.1 at frame 33 to 1 at frame
    // 42.
    return sun(cr, w, h, 1, turn, (frame - 32) / 10.0);
}

void addCanyonSymbols(Registry& r) {
    // The frames are 170 / 144, about 1.18 times as wide as high, but are shown at about 1.20;
    // kAspect passes on the shown shape.
    r.add("assets/canyon/slotGraphics.png", [](Picture& p) { p.frames(drawCanyonSymbol, kAspect); });
}

}  // namespace assetgen
