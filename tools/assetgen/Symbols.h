#pragma once

// The symbol pictures of each board, also drawn small on the paytable pages.

#include <cairo.h>

namespace assetgen {

// Draws frame `frame` (symbol number for the first frames) of a board's symbol sheet into a space
// of w x h, the shape the board shows its cells at.
void drawCanyonSymbol(cairo_t* cr, int frame, double w, double h);
// The Canyon super sun (any frame) with its plate bare: the lobby tile's, whose SUPER the game writes.
void drawCanyonTileSun(cairo_t* cr, int frame, double w, double h);
void drawDeerSymbol(cairo_t* cr, int frame, double w, double h);
void drawJungleSymbol(cairo_t* cr, int frame, double w, double h);

}  // namespace assetgen
