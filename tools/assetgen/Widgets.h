#pragma once

// The casino look shared by every screen: bevelled glossy buttons with gold rims, trimmed panels,
// ribbons, and the coin, gem and star icons.

#include <cairo.h>

#include <functional>
#include <string_view>

#include "Draw.h"

namespace assetgen {

// Palette shared by the screens.
namespace palette {
inline const Rgba kGreen = hex("#1fa637");
inline const Rgba kRed = hex("#d3262b");
inline const Rgba kBlue = hex("#1f6fd6");
inline const Rgba kPurple = hex("#7a2bb8");
inline const Rgba kOrange = hex("#f07b12");
inline const Rgba kTeal = hex("#129a94");
inline const Rgba kDark = hex("#1b1026");
inline const Rgba kGold = hex("#f2c12e");
}  // namespace palette

// Gold lettering with a dark brown outline.
TextStyle goldText(double size);
// White lettering with a dark outline, for labels on coloured buttons.
TextStyle whiteText(double size, Rgba outline = hex("#2a1400"));

// A glossy bevelled body in the rectangle with a gold rim. Pressed bodies sit lower, darker and
// without the drop shadow, so a press reads at a glance.
void buttonBody(cairo_t* cr, double x, double y, double w, double h, double radius, Rgba base, bool pressed);
// A round glossy body with a gold rim.
void roundBody(cairo_t* cr, double cx, double cy, double r, Rgba base, bool pressed);

// A whole button picture w x h: body in the picture with room for its shadow, and the label on it.
// `content`, when given, draws extra art into the body's space (x, y, w, h) before the label.
void labelButton(cairo_t* cr, double w, double h, Rgba base, bool pressed, std::string_view label,
                 double size,
                 const std::function<void(cairo_t*, double, double, double, double)>& content = {});

// The offset and scale applied to a pressed button's content, about the picture centre.
void pressTransform(cairo_t* cr, double w, double h, bool pressed);

// A trimmed panel: shadow, vertical gradient fill, gold rim and a fine inner highlight.
void panel(cairo_t* cr, double x, double y, double w, double h, double radius, Rgba top, Rgba bottom,
           double trim = 3);
// Only the gold rim of a rounded rectangle, `width` thick.
void goldRim(cairo_t* cr, double x, double y, double w, double h, double radius, double width);

// A ribbon banner with folded tails, centred on (cx, cy).
void ribbon(cairo_t* cr, double cx, double cy, double w, double h, Rgba colour);

// Icons, centred, of radius r.
void coinIcon(cairo_t* cr, double cx, double cy, double r);
void gemIcon(cairo_t* cr, double cx, double cy, double r, Rgba colour = hex("#2fd3ff"));
void starIcon(cairo_t* cr, double cx, double cy, double r);
// A stack of coins (for shops and rewards), `count` coins high.
void coinStack(cairo_t* cr, double cx, double bottom, double r, int count);

}  // namespace assetgen
