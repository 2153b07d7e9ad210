#include "Draw.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

namespace {

std::string gDisplayFamily = "Lobster Two";

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Box blur of an ARGB32 surface in place, three passes each way (close to a Gaussian).
void blurSurface(cairo_surface_t* surface, int radius) {
    if (radius < 1) return;
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    std::vector<std::uint32_t> line(static_cast<size_t>(std::max(w, h)));
    auto pass = [&](int count, int step, std::uint32_t* start) {
        // Running sums per channel over a window of 2 * radius + 1 samples, edges clamped.
        const int window = 2 * radius + 1;
        for (int i = 0; i < count; ++i) line[static_cast<size_t>(i)] = start[i * step];
        unsigned sum[4] = {0, 0, 0, 0};
        auto at = [&](int i) { return line[static_cast<size_t>(std::clamp(i, 0, count - 1))]; };
        for (int i = -radius; i <= radius; ++i) {
            const std::uint32_t p = at(i);
            for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xff;
        }
        for (int i = 0; i < count; ++i) {
            std::uint32_t out = 0;
            for (int c = 0; c < 4; ++c) out |= ((sum[c] / window) & 0xff) << (8 * c);
            start[i * step] = out;
            const std::uint32_t add = at(i + radius + 1);
            const std::uint32_t sub = at(i - radius);
            for (int c = 0; c < 4; ++c) sum[c] = sum[c] + ((add >> (8 * c)) & 0xff) - ((sub >> (8 * c)) & 0xff);
        }
    };
    const int r = std::max(1, radius / 2);
    radius = r;
    for (int round = 0; round < 3; ++round) {
        for (int y = 0; y < h; ++y) pass(w, 1, data + y * stride);
        for (int x = 0; x < w; ++x) pass(h, stride, data + x);
    }
    cairo_surface_mark_dirty(surface);
}

// Renders `shape` into a scratch alpha layer the size of the target, in the same user space.
cairo_surface_t* renderLayer(cairo_t* cr, const std::function<void(cairo_t*)>& shape) {
    cairo_surface_t* target = cairo_get_target(cr);
    const int w = cairo_image_surface_get_width(target);
    const int h = cairo_image_surface_get_height(target);
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* lc = cairo_create(layer);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_set_matrix(lc, &m);
    cairo_set_source_rgba(lc, 1, 1, 1, 1);
    shape(lc);
    cairo_destroy(lc);
    return layer;
}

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
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    return desc;
}

// A layout of one line with its ink rectangle in pixels.
struct Laid {
    PangoLayout* layout;
    PangoRectangle ink;
};

Laid layoutText(cairo_t* cr, std::string_view utf8, Face face, double size) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = fontFor(face, size);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    return {layout, ink};
}

// Adds the text outline to the current path with its ink box's left edge at x and centre at cy,
// narrowed horizontally by `squeeze`.
void textPath(cairo_t* cr, const Laid& laid, double x, double cy, double squeeze) {
    cairo_save(cr);
    cairo_translate(cr, x, cy);
    cairo_scale(cr, squeeze, 1);
    cairo_move_to(cr, -laid.ink.x, -laid.ink.y - laid.ink.height / 2.0);
    pango_cairo_layout_path(cr, laid.layout);
    cairo_restore(cr);
}

double drawStyled(cairo_t* cr, std::string_view utf8, double x, double cy, const TextStyle& s, bool centred) {
    Laid laid = layoutText(cr, utf8, s.face, s.size);
    double squeeze = 1;
    if (s.maxWidth > 0 && laid.ink.width > s.maxWidth) squeeze = s.maxWidth / laid.ink.width;
    const double width = laid.ink.width * squeeze;
    const double left = centred ? x - width / 2 : x;
    const double top = cy - laid.ink.height / 2.0;
    auto path = [&](cairo_t* c) {
        cairo_new_path(c);
        textPath(c, laid, left, cy, squeeze);
    };
    if (s.glowColour.a > 0) {
        glow(cr, s.glowRadius, s.glowColour, 1.5, [&](cairo_t* c) {
            path(c);
            cairo_set_line_width(c, s.outlineWidth * 2 + 2);
            cairo_stroke_preserve(c);
            cairo_fill(c);
        });
    }
    if (s.shadowAlpha > 0) {
        shadow(cr, s.shadowOffset * 0.5, s.shadowOffset, std::max(1.0, s.size / 14), s.shadowAlpha,
               [&](cairo_t* c) {
                   path(c);
                   cairo_set_line_width(c, s.outlineWidth * 2);
                   cairo_stroke_preserve(c);
                   cairo_fill(c);
               });
    }
    path(cr);
    if (s.outlineWidth > 0) {
        setColour(cr, s.outline);
        cairo_set_line_width(cr, s.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setSource(cr, linear(0, top, 0, top + laid.ink.height, {{0, s.top}, {0.55, mix(s.top, s.bottom, 0.6)}, {1, s.bottom}}));
    cairo_fill(cr);
    g_object_unref(laid.layout);
    return width;
}

}  // namespace

Rgba hex(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return {1, 0, 1, 1};
    if (text[0] != '#') return {1, 0, 1, 1};
    double v[4] = {0, 0, 0, 1};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = hexDigit(text[1 + i * 2]);
        const int lo = hexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return {1, 0, 1, 1};
        v[i] = (hi * 16 + lo) / 255.0;
    }
    return {v[0], v[1], v[2], v[3]};
}

Rgba withAlpha(Rgba c, double alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

Rgba mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba shade(Rgba c, double amount) {
    return amount >= 0 ? mix(c, {1, 1, 1, c.a}, amount) : mix(c, {0, 0, 0, c.a}, -amount);
}

void setColour(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

cairo_pattern_t* linear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const auto& [offset, c] : stops) cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
    return p;
}

cairo_pattern_t* radial(double cx, double cy, double r0, double r1, std::initializer_list<Stop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    for (const auto& [offset, c] : stops) cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
    return p;
}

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

void glow(cairo_t* cr, double radius, Rgba colour, double strength, const std::function<void(cairo_t*)>& shape) {
    cairo_surface_t* layer = renderLayer(cr, shape);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Blur radius in device pixels follows the user-space scale.
    const double scale = std::sqrt(std::abs(m.xx * m.yy - m.xy * m.yx));
    blurSurface(layer, static_cast<int>(std::lround(radius * scale)));
    cairo_save(cr);
    cairo_identity_matrix(cr);
    double left = strength;
    while (left > 0) {
        setColour(cr, withAlpha(colour, std::min(1.0, left)));
        cairo_mask_surface(cr, layer, 0, 0);
        left -= 1;
    }
    cairo_restore(cr);
    cairo_surface_destroy(layer);
}

void shadow(cairo_t* cr, double dx, double dy, double radius, double alpha,
            const std::function<void(cairo_t*)>& shape) {
    cairo_surface_t* layer = renderLayer(cr, shape);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double scale = std::sqrt(std::abs(m.xx * m.yy - m.xy * m.yx));
    blurSurface(layer, static_cast<int>(std::lround(radius * scale)));
    cairo_save(cr);
    double ox = dx, oy = dy;
    cairo_user_to_device_distance(cr, &ox, &oy);
    cairo_identity_matrix(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, alpha);
    cairo_mask_surface(cr, layer, ox, oy);
    cairo_restore(cr);
    cairo_surface_destroy(layer);
}

void rays(cairo_t* cr, double cx, double cy, double length, int count, double spread, double angle, Rgba colour) {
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
    cairo_fill(cr);
    cairo_restore(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double r, Rgba colour) {
    cairo_save(cr);
    cairo_new_path(cr);
    const double t = r * 0.18;
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + t * 0.3, cy - t, cx + t, cy - t * 0.3, cx + r, cy);
    cairo_curve_to(cr, cx + t, cy + t * 0.3, cx + t * 0.3, cy + t, cx, cy + r);
    cairo_curve_to(cr, cx - t * 0.3, cy + t, cx - t, cy + t * 0.3, cx - r, cy);
    cairo_curve_to(cr, cx - t, cy - t * 0.3, cx - t * 0.3, cy - t, cx, cy - r);
    cairo_close_path(cr);
    setSource(cr, radial(cx, cy, 0, r, {{0, {1, 1, 1, colour.a}}, {0.35, colour}, {1, withAlpha(colour, 0.3)}}));
    cairo_fill(cr);
    circle(cr, cx, cy, r * 0.5);
    setSource(cr, radial(cx, cy, 0, r * 0.5, {{0, withAlpha(colour, 0.8)}, {1, withAlpha(colour, 0)}}));
    cairo_fill(cr);
    cairo_restore(cr);
}

double text(cairo_t* cr, std::string_view utf8, double cx, double cy, const TextStyle& style) {
    return drawStyled(cr, utf8, cx, cy, style, true);
}

double textLeft(cairo_t* cr, std::string_view utf8, double x, double cy, const TextStyle& style) {
    return drawStyled(cr, utf8, x, cy, style, false);
}

void plainText(cairo_t* cr, std::string_view utf8, double cx, double cy, Face face, double size, Rgba colour,
               bool bold) {
    Laid laid = layoutText(cr, utf8, face, size);
    if (!bold) {
        PangoFontDescription* desc = fontFor(face, size);
        pango_font_description_set_weight(desc, PANGO_WEIGHT_NORMAL);
        pango_layout_set_font_description(laid.layout, desc);
        pango_font_description_free(desc);
        PangoRectangle logical;
        pango_layout_get_pixel_extents(laid.layout, &laid.ink, &logical);
    }
    cairo_new_path(cr);
    textPath(cr, laid, cx - laid.ink.width / 2.0, cy, 1);
    setColour(cr, colour);
    cairo_fill(cr);
    g_object_unref(laid.layout);
}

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

void setDisplayFamily(std::string_view family) { gDisplayFamily = std::string(family); }

std::string comma(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

}  // namespace assetgen
