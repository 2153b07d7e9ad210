/*
 * Paints the building blocks of the symbol pictures onto the caller's cairo context, back to
 * front, with sizes taken from the frame or radius passed in. The scatter badge is the largest
 * piece: it draws its halo first, because the halo measures the current clip and the badge later
 * narrows that clip to its inner disc. Nothing is remembered between calls, so an animated picture
 * comes from calling again with another phase, strength or alpha.
 */
#include "SymbolArt.h"

#include <algorithm>
#include <cmath>

#include "Layout.h"
#include "Widgets.h"

namespace assetgen {

void cardRank(cairo_t* cr, double w, double h, std::string_view rank, Rgba colour, Rgba trim) {
    const GlyphArt art(cr);
    TextStyle s;
    s.face = Face::Serif;
    // A rank of two characters such as "10" starts smaller, at 0.62 of the height against 0.74,
    // and maxWidth below holds it to 0.82 of the frame's width.
    s.size = h * (rank.size() > 1 ? 0.62 : 0.74);
    s.top = shade(colour, 0.55);
    s.bottom = shade(colour, -0.35);
    s.outline = trim;
    s.outlineWidth = h * 0.035;
    s.shadowOffset = h * 0.03;
    s.shadowAlpha = 0.7;
    s.glowColour = withAlpha(shade(colour, 0.2), 0.55);
    s.glowRadius = h * 0.05;
    s.maxWidth = w * 0.82;
    text(cr, rank, w / 2, h / 2, s);
}

void wordPlate(cairo_t* cr, double cx, double cy, double w, double h, std::string_view word, Rgba fill,
               Rgba letters, double size) {
    buttonBody(cr, cx - w / 2, cy - h / 2, w, h, h * 0.3, fill, false);
    // Made before the empty check, so a bare plate gets its layout box too.
    LayoutBox plate(cr, "the plate of " + std::string(word), cx - w / 2, cy - h / 2, w, h);
    if (word.empty())
        return;
    TextStyle s;
    s.size = size;
    s.top = shade(letters, 0.6);
    s.bottom = letters;
    s.outline = shade(fill, -0.75);
    s.outlineWidth = std::max(1.5, size * 0.09);
    s.shadowOffset = size * 0.06;
    s.maxWidth = w * 0.88;
    text(cr, word, cx, cy, s);
}

void haloBehind(cairo_t* cr, double cx, double cy, double r, Rgba colour, double strength) {
    // Kept inside the frame so that no halo is cut by the frame's edge.
    double x0, y0, x1, y1;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    // The clip is given in user units, so the limit also holds when the caller has scaled the
    // context. With the frame as clip, a centre at 0.44 h cuts a radius of 0.5 h to 0.44 h.
    r = std::min({r, cx - x0, x1 - cx, cy - y0, y1 - cy});
    circle(cr, cx, cy, r);
    setSource(cr, radial(cx, cy, 0, r,
                         {{0, withAlpha(colour, 0.8 * strength)},
                          {0.6, withAlpha(colour, 0.35 * strength)},
                          {1, withAlpha(colour, 0)}}));
    cairo_fill(cr);
}

void flames(cairo_t* cr, double cx, double base, double w, double height, double phase, double alpha) {
    cairo_save(cr);
    const int tongues = 7;
    for (int layer = 0; layer < 3; ++layer) {
        const double scale = 1 - layer * 0.28;
        for (int i = 0; i < tongues; ++i) {
            const double u = (i + 0.5) / tongues;
            const double x = cx - w / 2 + u * w;
            const double wobble = std::sin((phase + i * 0.37) * 2 * M_PI);
            // The middle tongue (u = 0.5) can reach the full height and the outermost about 0.69
            // of it; the wobble takes off up to 30 percent, so no tongue rises above height.
            // Phases a whole number apart give the same flames.
            const double th = height * scale * (0.6 + 0.4 * std::sin(M_PI * u)) * (0.85 + 0.15 * wobble);
            const double tw = w / tongues * 0.9 * scale;
            cairo_new_path(cr);
            cairo_move_to(cr, x - tw, base);
            cairo_curve_to(cr, x - tw, base - th * 0.5, x + wobble * tw * 0.6, base - th * 0.7,
                           x + wobble * tw * 0.4, base - th);
            cairo_curve_to(cr, x + tw * 0.3, base - th * 0.6, x + tw, base - th * 0.45, x + tw, base);
            cairo_close_path(cr);
            const Rgba c = layer == 0 ? hex("#e8300e") : layer == 1 ? hex("#ff8a10") : hex("#ffe070");
            setSource(cr, linear(0, base - th, 0, base,
                                 {{0, withAlpha(c, 0)},
                                  {0.4, withAlpha(c, 0.85 * alpha)},
                                  {1, withAlpha(shade(c, 0.3), alpha)}}));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

}  // namespace assetgen

namespace assetgen {

void scatterBadge(cairo_t* cr, double cx, double cy, double r, Rgba skyTop, Rgba skyBottom, Rgba ribbonColour,
                  const std::function<void(cairo_t*, double, double, double)>& scene) {
    haloBehind(cr, cx, cy, r * 1.25, shade(skyBottom, 0.3), 0.9);
    shadow(cr, 0, r * 0.05, r * 0.06, 0.6, [&](cairo_t* c) {
        circle(c, cx, cy, r);
        cairo_fill(c);
    });
    circle(cr, cx, cy, r);
    setSource(cr, goldGradient(cy - r, cy + r));
    cairo_fill(cr);
    const double inner = r * 0.86;
    cairo_save(cr);
    circle(cr, cx, cy, inner);
    setSource(cr, linear(0, cy - inner, 0, cy + inner, {{0, skyTop}, {1, skyBottom}}));
    cairo_fill_preserve(cr);
    // Holds the scene and the rays inside the inner disc. The restore must come before the rim
    // line and the ribbon, which reach beyond it.
    cairo_clip(cr);
    scene(cr, cx, cy, inner);
    rays(cr, cx, cy - inner * 0.2, inner * 1.2, 10, 0.08, 0.1, {1, 1, 0.9, 0.18});
    cairo_restore(cr);
    circle(cr, cx, cy, inner);
    cairo_set_source_rgba(cr, 0.3, 0.15, 0, 0.8);
    cairo_set_line_width(cr, std::max(1.0, r * 0.03));
    cairo_stroke(cr);
    ribbon(cr, cx, cy + r * 0.55, r * 1.75, r * 0.42, ribbonColour);
}

}  // namespace assetgen
