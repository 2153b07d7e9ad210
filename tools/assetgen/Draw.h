#pragma once

// Small drawing toolkit over Cairo and Pango: colours, paths, gradients, soft glows and shadows,
// and outlined display lettering. Everything draws into the current cairo_t in user space.

#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace assetgen {

// A colour as red, green, blue and alpha fractions; all four are always given.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
    constexpr Rgba() = default;
    constexpr Rgba(double red, double green, double blue, double alpha)
        : r(red), g(green), b(blue), a(alpha) {}
};

// "#rrggbb" or "#rrggbbaa"; anything malformed gives opaque magenta so it shows in the contact sheet.
Rgba hex(std::string_view text);
// The colour with its alpha multiplied by `alpha`.
Rgba withAlpha(Rgba c, double alpha);
// Linear mix: t = 0 gives a, t = 1 gives b.
Rgba mix(Rgba a, Rgba b, double t);
// Lighter (amount > 0, towards white) or darker (amount < 0, towards black).
Rgba shade(Rgba c, double amount);

void setColour(cairo_t* cr, Rgba c);

// One stop of a gradient: offset 0..1 and colour.
using Stop = std::pair<double, Rgba>;
// A linear gradient from (x0, y0) to (x1, y1); the caller owns the pattern.
cairo_pattern_t* linear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops);
// A radial gradient from radius r0 to r1 around (cx, cy); the caller owns the pattern.
cairo_pattern_t* radial(double cx, double cy, double r0, double r1, std::initializer_list<Stop> stops);
// Sets the pattern as source and releases it.
void setSource(cairo_t* cr, cairo_pattern_t* pattern);
// The metallic gold used for trims, top (0) to bottom (1) of the span from y0 to y1.
cairo_pattern_t* goldGradient(double y0, double y1);

// Paths (each starts a new sub-path; none fills or strokes).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A star of `points` points with outer and inner radius, first point straight up, turned by `angle`.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double angle = 0);
void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points);

// Draws `shape` (which fills with any opaque colour) as a blurred halo of `colour`, `radius` pixels
// soft, `strength` times over (1 = one layer). The shape itself is not drawn.
void glow(cairo_t* cr, double radius, Rgba colour, double strength,
          const std::function<void(cairo_t*)>& shape);
// A soft drop shadow of `shape`, offset by (dx, dy).
void shadow(cairo_t* cr, double dx, double dy, double radius, double alpha,
            const std::function<void(cairo_t*)>& shape);

// Light rays from (cx, cy): `count` wedges of half-width `spread` (radians) out to `length`,
// turned by `angle`, fading out from `colour`.
void rays(cairo_t* cr, double cx, double cy, double length, int count, double spread, double angle,
          Rgba colour);
// A four-pointed twinkle of radius r.
void sparkle(cairo_t* cr, double cx, double cy, double r, Rgba colour);

// Fonts: the display face (the game's "Caribbean"), a heavy sans and a heavy serif.
enum class Face { Display, Sans, Serif };

struct TextStyle {
    Face face = Face::Display;
    double size = 20;  // pixel height of the em
    Rgba top = hex("#fff6c8");
    Rgba bottom = hex("#e0a000");
    Rgba outline = hex("#4a2500");
    double outlineWidth = 3;
    double shadowAlpha = 0.6;  // 0 for none
    double shadowOffset = 2;
    Rgba glowColour = {0, 0, 0, 0};  // alpha 0 for none
    double glowRadius = 6;
    double maxWidth = 0;  // 0 for no limit; wider texts are narrowed to fit
};

// Draws one line of text centred on (cx, cy) (its ink box), gradient-filled with an outline, shadow
// and optional glow. Returns the drawn width.
double text(cairo_t* cr, std::string_view utf8, double cx, double cy, const TextStyle& style);
// Left-aligned variant: the ink box starts at x.
double textLeft(cairo_t* cr, std::string_view utf8, double x, double cy, const TextStyle& style);
// Plain filled text without effects, centred; used for small print.
void plainText(cairo_t* cr, std::string_view utf8, double cx, double cy, Face face, double size, Rgba colour,
               bool bold = true);
// The ink width of a text at a style's size.
double textWidth(std::string_view utf8, Face face, double size);

// Tells the toolkit which font family the display face uses (set once at start-up).
void setDisplayFamily(std::string_view family);

// Formats a whole number with thousands separators: 1234567 -> "1,234,567".
std::string comma(long long value);

}  // namespace assetgen
