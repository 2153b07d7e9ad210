/*
 * Supplies the colours, paths, effects and text that pictures are drawn with, on top of cairo and
 * Pango. Helpers such as roundedRect only append to the current path and leave painting to the
 * caller. glow and shadow record a shape, blur it into an alpha layer in device pixels and paint a
 * colour through it. Styled text is laid out, narrowed if needed, then painted as glow, shadow,
 * outline and gradient fill. The display font name is shared by all threads, while the context
 * used for text layout is one per thread.
 */
#include "Draw.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Layout.h"

namespace assetgen {

namespace {

// Read without a lock whenever display text is laid out, so set it before drawing threads start.
std::string gDisplayFamily = "Lobster Two";

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Box blur of an A8 surface in place, three passes each way (close to a Gaussian).
void blurSurface(cairo_surface_t* surface, int radius) {
    // Three passes of half the radius reach one and a half times the radius in total. A radius of
    // 10 gives passes of 5, which spread 15 pixels and fit the margin of 22 left by blurredLayer.
    radius = std::max(1, radius / 2);
    // cairo must finish pending drawing before the pixels are touched directly, and must be told
    // of the change afterwards with mark_dirty.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<unsigned char> line(static_cast<size_t>(std::max(w, h)));
    const int window = 2 * radius + 1;
    // One routine serves both directions: step is 1 along a row and the stride down a column. The
    // line is copied first because the results overwrite pixels that later sums still need.
    auto pass = [&](int count, int step, unsigned char* start) {
        // A running sum over the window, edges clamped.
        for (int i = 0; i < count; ++i)
            line[static_cast<size_t>(i)] = start[i * step];
        auto at = [&](int i) {
            return static_cast<int>(line[static_cast<size_t>(std::clamp(i, 0, count - 1))]);
        };
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += at(i);
        for (int i = 0; i < count; ++i) {
            start[i * step] = static_cast<unsigned char>(sum / window);
            sum += at(i + radius + 1) - at(i - radius);
        }
    };
    for (int round = 0; round < 3; ++round) {
        for (int y = 0; y < h; ++y)
            pass(w, 1, data + y * stride);
        for (int x = 0; x < w; ++x)
            pass(h, stride, data + x);
    }
    cairo_surface_mark_dirty(surface);
}

// A blurred alpha layer of `shape`: only the shape's ink box plus room for the blur, in device
// pixels, with its position on the target.
struct Layer {
    // Null when the shape left no ink. Otherwise the receiver owns the surface and must destroy
    // it.
    cairo_surface_t* surface = nullptr;
    double x = 0, y = 0;
};

// Draws the shape once into a recording to find its extent, replays that into a tight A8 image and
// blurs it. The target context is only asked for its matrix and is not drawn on.
Layer blurredLayer(cairo_t* cr, double radius, const std::function<void(cairo_t*)>& shape) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // The square root of the determinant is the mean scale of the matrix, which turns the radius
    // into pixels. Stretching by 2 one way and 0.5 the other gives 1; doubling both ways turns a
    // radius of 5 into 10.
    const double scale = std::sqrt(std::abs(m.xx * m.yy - m.xy * m.yx));
    const int blur = static_cast<int>(std::lround(radius * scale));
    // Record the shape first to learn where it lands.
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
    cairo_t* rc = cairo_create(recording);
    cairo_set_matrix(rc, &m);
    cairo_set_source_rgba(rc, 1, 1, 1, 1);
    // The shape receives this fresh context, which shares only the matrix with the target. It must
    // draw on its argument and set any line width or fill rule it needs itself.
    shape(rc);
    cairo_destroy(rc);
    double x0, y0, w, h;
    cairo_recording_surface_ink_extents(recording, &x0, &y0, &w, &h);
    Layer layer;
    // Blank text, for example, leaves no ink; glow and shadow then draw nothing.
    if (w <= 0 || h <= 0) {
        cairo_surface_destroy(recording);
        return layer;
    }
    const int margin = 2 * blur + 2;
    // Rounding down to whole pixels lets glow lay the layer on the target's pixel grid without
    // resampling. The extra 2 in the size covers what rounding cuts off.
    layer.x = std::floor(x0) - margin;
    layer.y = std::floor(y0) - margin;
    const int lw = static_cast<int>(std::ceil(w)) + 2 * margin + 2;
    const int lh = static_cast<int>(std::ceil(h)) + 2 * margin + 2;
    layer.surface = cairo_image_surface_create(CAIRO_FORMAT_A8, lw, lh);
    cairo_t* lc = cairo_create(layer.surface);
    // The negative offset moves the recorded ink, which keeps its place on the target, into the
    // layer's own corner.
    cairo_set_source_surface(lc, recording, -layer.x, -layer.y);
    cairo_paint(lc);
    cairo_destroy(lc);
    cairo_surface_destroy(recording);
    blurSurface(layer.surface, blur);
    return layer;
}

// The caller must free the description. All three faces come back bold; plainText lowers the
// weight itself when asked to.
PangoFontDescription* fontFor(Face face, double size) {
    PangoFontDescription* desc = pango_font_description_new();
    switch (face) {
        case Face::Display:
            pango_font_description_set_family(desc, gDisplayFamily.c_str());
            pango_font_description_set_weight(desc, PANGO_WEIGHT_BOLD);
            pango_font_description_set_style(desc, PANGO_STYLE_ITALIC);
            break;
        case Face::Sans:
            pango_font_description_set_family(desc, "DejaVu Sans");
            pango_font_description_set_weight(desc, PANGO_WEIGHT_BOLD);
            break;
        case Face::Serif:
            pango_font_description_set_family(desc, "DejaVu Serif");
            pango_font_description_set_weight(desc, PANGO_WEIGHT_BOLD);
            break;
    }
    // An absolute size is in device units, not points, so text does not depend on a screen
    // resolution setting.
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    return desc;
}

// A layout of one line with its ink rectangle in pixels.
struct Laid {
    // Owned by whoever called layoutText, and released with g_object_unref.
    PangoLayout* layout;
    PangoRectangle ink;
};

// Layouts are made on an unscaled scratch context, so that text keeps its shapes and spacing when
// drawn into a squeezed or scaled space (its outline is then transformed as a whole).
// One per drawing thread, released when the thread ends (sheets draw their frames on threads of
// their own).
struct Scratch {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    ~Scratch() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

cairo_t* scratchContext() {
    thread_local Scratch scratch;
    return scratch.cr;
}

Laid layoutText(cairo_t*, std::string_view utf8, Face face, double size) {
    PangoLayout* layout = pango_cairo_create_layout(scratchContext());
    // Unhinted metrics: the same layout at every scale, also under the squeezed spaces of sheets.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    // The layout was made before the options were set on its context, and has to be told to drop
    // anything it worked out from the old ones.
    pango_layout_context_changed(layout);
    PangoFontDescription* desc = fontFor(face, size);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    // The length is passed explicitly, so the view need not end in a zero byte.
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    // Only the ink box is kept, so text is centred by its visible marks and not by line height or
    // side bearings.
    return {layout, ink};
}

// Adds the text outline to the current path with its ink box's left edge at x and centre at cy,
// narrowed horizontally by `squeeze`.
void textPath(cairo_t* cr, const Laid& laid, double x, double cy, double squeeze) {
    cairo_save(cr);
    cairo_translate(cr, x, cy);
    cairo_scale(cr, squeeze, 1);
    // Pango draws from the layout's top left corner, so the ink offset is taken away first. With
    // ink.y = 5 and a height of 20 the start is y = -15, which puts the ink from -10 to 10 around
    // cy.
    cairo_move_to(cr, -laid.ink.x, -laid.ink.y - laid.ink.height / 2.0);
    pango_cairo_layout_path(cr, laid.layout);
    // The path is not part of the saved state, so it survives this restore and keeps its squeezed
    // shape.
    cairo_restore(cr);
}

double drawStyled(cairo_t* cr, std::string_view utf8, double x, double cy, const TextStyle& s, bool centred) {
    Laid laid = layoutText(cr, utf8, s.face, s.size);
    // Text is only ever narrowed: ink 200 wide with a maxWidth of 150 gives 0.75. The height stays
    // as it is, and the outline is not counted in the limit.
    double squeeze = 1;
    if (s.maxWidth > 0 && laid.ink.width > s.maxWidth)
        squeeze = s.maxWidth / laid.ink.width;
    const double width = laid.ink.width * squeeze;
    const double left = centred ? x - width / 2 : x;
    const double top = cy - laid.ink.height / 2.0;
    // Reports the box the text takes, widened by the outline on every side. Glow and shadow are
    // left out of it.
    if (LayoutCheck* check = LayoutCheck::of(cr)) {
        const double o = s.outlineWidth;
        check->addText(utf8, deviceRect(cr, left - o, top - o, width + 2 * o, laid.ink.height + 2 * o));
    }
    // Takes the context as an argument because glow and shadow call it on their recording context,
    // not on cr.
    auto path = [&](cairo_t* c) {
        cairo_new_path(c);
        textPath(c, laid, left, cy, squeeze);
    };
    if (s.glowColour.a > 0) {
        glow(cr, s.glowRadius, s.glowColour, 1.5, [&](cairo_t* c) {
            path(c);
            // A stroke lies half outside the edge, hence the doubling. The extra 2 carries the
            // glow's shape one unit past the outline.
            cairo_set_line_width(c, s.outlineWidth * 2 + 2);
            cairo_stroke_preserve(c);
            cairo_fill(c);
        });
    }
    if (s.shadowAlpha > 0) {
        // The shadow falls twice as far down as sideways. Its blur grows with the text: size 32
        // gives about 2.3, while size 10 is held at 1.
        shadow(cr, s.shadowOffset * 0.5, s.shadowOffset, std::max(1.0, s.size / 14), s.shadowAlpha,
               [&](cairo_t* c) {
                   path(c);
                   cairo_set_line_width(c, s.outlineWidth * 2);
                   cairo_stroke_preserve(c);
                   cairo_fill(c);
               });
    }
    path(cr);
    // The outline goes under the fill, which then covers its inner half. That leaves outlineWidth
    // visible outside the letters and keeps thin strokes from closing up.
    if (s.outlineWidth > 0) {
        setColour(cr, s.outline);
        cairo_set_line_width(cr, s.outlineWidth * 2);
        // Round joins avoid long spikes at sharp corners of letters. The join, line width and
        // source stay changed on cr after the call.
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setSource(cr, linear(0, top, 0, top + laid.ink.height,
                         {{0, s.top}, {0.55, mix(s.top, s.bottom, 0.6)}, {1, s.bottom}}));
    cairo_fill(cr);
    g_object_unref(laid.layout);
    return width;
}

}  // namespace

// Reads "#rrggbb" or "#rrggbbaa"; without the last pair alpha is 1. Malformed text gives solid
// magenta, which is easy to spot in a picture. "#ff8000" becomes 1, 0.502, 0.
Rgba hex(std::string_view text) {
    if (text.size() != 7 && text.size() != 9)
        return {1, 0, 1, 1};
    if (text[0] != '#')
        return {1, 0, 1, 1};
    double v[4] = {0, 0, 0, 1};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = hexDigit(text[1 + i * 2]);
        const int lo = hexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0)
            return {1, 0, 1, 1};
        v[i] = (hi * 16 + lo) / 255.0;
    }
    return {v[0], v[1], v[2], v[3]};
}

// Scales the existing alpha instead of replacing it: 0.8 with a factor of 0.5 gives 0.4.
Rgba withAlpha(Rgba c, double alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

Rgba mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Positive amounts move towards white and negative ones towards black; -0.75 keeps a quarter of
// each channel. The target colour carries c.a, so the alpha does not change.
Rgba shade(Rgba c, double amount) {
    return amount >= 0 ? mix(c, {1, 1, 1, c.a}, amount) : mix(c, {0, 0, 0, c.a}, -amount);
}

void setColour(cairo_t* cr, Rgba c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// The caller owns the returned pattern and normally hands it straight to setSource, which releases
// it.
cairo_pattern_t* linear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const auto& [offset, c] : stops)
        cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
    return p;
}

cairo_pattern_t* radial(double cx, double cy, double r0, double r1, std::initializer_list<Stop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    for (const auto& [offset, c] : stops)
        cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
    return p;
}

// Takes over the pattern: the context keeps its own reference and the caller's is dropped here, so
// the pattern must not be used again.
void setSource(cairo_t* cr, cairo_pattern_t* pattern) {
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
}

cairo_pattern_t* goldGradient(double y0, double y1) {
    return linear(0, y0, 0, y1,
                  {{0, hex("#fff7c2")},
                   {0.22, hex("#f6cf4a")},
                   {0.5, hex("#b77d0c")},
                   {0.72, hex("#f2c443")},
                   {1, hex("#7a4a05")}});
}

// The radius is cut to half the shorter side, so a 100 by 20 box asked for 14 gets 10 and round
// ends. The straight sides are the lines cairo_arc draws between corners.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

// The scale is undone before returning, so a later stroke has an even width all round. Neither
// radius may be zero, since cairo rejects a scale that cannot be inverted.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double angle) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // The quarter turn taken off puts the first outer point straight up at angle 0. Five
        // points give ten corners, 36 degrees apart.
        const double a = angle - M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? outer : inner;
        const double x = cx + r * std::cos(a);
        const double y = cy + r * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    cairo_new_sub_path(cr);
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
        first = false;
    }
    cairo_close_path(cr);
}

void glow(cairo_t* cr, double radius, Rgba colour, double strength,
          const std::function<void(cairo_t*)>& shape) {
    Layer layer = blurredLayer(cr, radius, shape);
    if (layer.surface == nullptr)
        return;
    cairo_save(cr);
    // The layer is already in device pixels, so the matrix must not be applied a second time.
    cairo_identity_matrix(cr);
    double left = strength;
    // A mask cannot be more than fully opaque, so strength above 1 is reached by repeated
    // painting: 1.5 paints once at full alpha and once at half. Zero or less paints nothing.
    while (left > 0) {
        setColour(cr, withAlpha(colour, std::min(1.0, left)));
        cairo_mask_surface(cr, layer.surface, layer.x, layer.y);
        left -= 1;
    }
    cairo_restore(cr);
    cairo_surface_destroy(layer.surface);
}

void shadow(cairo_t* cr, double dx, double dy, double radius, double alpha,
            const std::function<void(cairo_t*)>& shape) {
    Layer layer = blurredLayer(cr, radius, shape);
    if (layer.surface == nullptr)
        return;
    cairo_save(cr);
    double ox = dx, oy = dy;
    // The offset has to be converted while the caller's matrix is still in force, before the
    // identity replaces it. This way the shadow moves and scales with the drawing.
    cairo_user_to_device_distance(cr, &ox, &oy);
    cairo_identity_matrix(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, alpha);
    cairo_mask_surface(cr, layer.surface, layer.x + ox, layer.y + oy);
    cairo_restore(cr);
    cairo_surface_destroy(layer.surface);
}

void rays(cairo_t* cr, double cx, double cy, double length, int count, double spread, double angle,
          Rgba colour) {
    cairo_save(cr);
    cairo_new_path(cr);
    for (int i = 0; i < count; ++i) {
        const double a = angle + i * 2 * M_PI / count;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + length * std::cos(a - spread), cy + length * std::sin(a - spread));
        cairo_line_to(cr, cx + length * std::cos(a + spread), cy + length * std::sin(a + spread));
        cairo_close_path(cr);
    }
    setSource(cr, radial(cx, cy, 0, length, {{0, colour}, {1, withAlpha(colour, 0)}}));
    // All the rays are filled as one path, so they do not add up to a brighter patch where they
    // meet at the centre.
    cairo_fill(cr);
    cairo_restore(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double r, Rgba colour) {
    cairo_save(cr);
    cairo_new_path(cr);
    // The control points stay within 0.18 r of the centre, which pulls the four sides inwards and
    // leaves thin points. The circle added afterwards gives a soft bright core.
    const double t = r * 0.18;
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + t * 0.3, cy - t, cx + t, cy - t * 0.3, cx + r, cy);
    cairo_curve_to(cr, cx + t, cy + t * 0.3, cx + t * 0.3, cy + t, cx, cy + r);
    cairo_curve_to(cr, cx - t * 0.3, cy + t, cx - t, cy + t * 0.3, cx - r, cy);
    cairo_curve_to(cr, cx - t, cy - t * 0.3, cx - t * 0.3, cy - t, cx, cy - r);
    cairo_close_path(cr);
    setSource(cr,
              radial(cx, cy, 0, r, {{0, {1, 1, 1, colour.a}}, {0.35, colour}, {1, withAlpha(colour, 0.3)}}));
    cairo_fill(cr);
    circle(cr, cx, cy, r * 0.5);
    setSource(cr, radial(cx, cy, 0, r * 0.5, {{0, withAlpha(colour, 0.8)}, {1, withAlpha(colour, 0)}}));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Returns the ink width after any squeeze, without the outline.
double text(cairo_t* cr, std::string_view utf8, double cx, double cy, const TextStyle& style) {
    return drawStyled(cr, utf8, cx, cy, style, true);
}

double textLeft(cairo_t* cr, std::string_view utf8, double x, double cy, const TextStyle& style) {
    return drawStyled(cr, utf8, x, cy, style, false);
}

void plainText(cairo_t* cr, std::string_view utf8, double cx, double cy, Face face, double size, Rgba colour,
               bool bold) {
    Laid laid = layoutText(cr, utf8, face, size);
    // layoutText measured the bold face. The ink box is measured again after the weight changes,
    // or the text would be centred by the wrong width.
    if (!bold) {
        PangoFontDescription* desc = fontFor(face, size);
        pango_font_description_set_weight(desc, PANGO_WEIGHT_NORMAL);
        pango_layout_set_font_description(laid.layout, desc);
        pango_font_description_free(desc);
        PangoRectangle logical;
        pango_layout_get_pixel_extents(laid.layout, &laid.ink, &logical);
    }
    if (LayoutCheck* check = LayoutCheck::of(cr)) {
        check->addText(utf8, deviceRect(cr, cx - laid.ink.width / 2.0, cy - laid.ink.height / 2.0,
                                        laid.ink.width, laid.ink.height));
    }
    cairo_new_path(cr);
    textPath(cr, laid, cx - laid.ink.width / 2.0, cy, 1);
    setColour(cr, colour);
    cairo_fill(cr);
    g_object_unref(laid.layout);
}

// Gives the ink width before any maxWidth squeeze or outline, so it can differ from what text()
// returns for the same words.
double textWidth(std::string_view utf8, Face face, double size) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    Laid laid = layoutText(cr, utf8, face, size);
    const double w = laid.ink.width;
    g_object_unref(laid.layout);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return w;
}

void setDisplayFamily(std::string_view family) {
    gDisplayFamily = std::string(family);
}

std::string comma(long long value) {
    // The sign is set aside so that it does not count as a digit; otherwise -123456 would gain a
    // comma right after the minus.
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left are a multiple of three. For 1234567 that is
        // before the 2 and the 5, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

}  // namespace assetgen
