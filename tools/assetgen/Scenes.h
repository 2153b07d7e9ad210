#pragma once

// The three worlds' scenery, drawn to any size: the board backgrounds, the lobby tiles and the
// launch picture all use them, so each world looks the same wherever it appears.

#include <cairo.h>

namespace assetgen {

// A desert canyon at sunset: warm sky, sun, layered sandstone mesas, cacti.
void canyonScene(cairo_t* cr, double w, double h);
// An autumn forest at dusk: pines and red and gold trees, embers of a fire.
void deerScene(cairo_t* cr, double w, double h);
// A rain forest: emerald light, a stone temple with gold, hanging vines and big leaves.
void jungleScene(cairo_t* cr, double w, double h);
// A casino night: deep purple with gold light beams and sparkles.
void casinoScene(cairo_t* cr, double w, double h);

}  // namespace assetgen
