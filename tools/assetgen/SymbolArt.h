#pragma once

// Pieces shared by the three boards' symbol sheets: card ranks, the WILD and SCATTER plates and the
// animated glow used by the wild and feature frames.

#include <cairo.h>

#include <functional>
#include <string_view>

#include "Draw.h"

namespace assetgen {

// A card rank ("A", "K", "10", ...) filling a w x h frame, in `colour` with a gold outline: letters
// of the symbol's art, not words.
void cardRank(cairo_t* cr, double w, double h, std::string_view rank, Rgba colour, Rgba trim);

// A word on a bevelled plate across the frame (for WILD, SCATTER, BONUS), `fill` the plate colour; an
// empty word leaves the plate bare for a word the game writes live.
void wordPlate(cairo_t* cr, double cx, double cy, double w, double h, std::string_view word, Rgba fill,
               Rgba letters, double size);

// A soft coloured glow disc behind a symbol, `strength` 0..1.
void haloBehind(cairo_t* cr, double cx, double cy, double r, Rgba colour, double strength);

// Flames licking upwards from the line y = base over the width w centred on cx; `phase` 0..1 moves
// them and `height` sets their size.
void flames(cairo_t* cr, double cx, double base, double w, double height, double phase, double alpha = 1);

}  // namespace assetgen

namespace assetgen {

// The round scatter badge: a sky from `skyTop` to `skyBottom` with `scene` drawn inside the disc
// (centre, radius), a gold rim and a ribbon of `ribbon` colour across its lower part, where the game
// writes SCATTER live (ui/ButtonCaptions.h).
void scatterBadge(cairo_t* cr, double cx, double cy, double r, Rgba skyTop, Rgba skyBottom, Rgba ribbon,
                  const std::function<void(cairo_t*, double, double, double)>& scene);

}  // namespace assetgen
