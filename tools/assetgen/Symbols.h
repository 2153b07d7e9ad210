#pragma once

// The symbol pictures of each board, also drawn small on the paytable pages.

#include <cairo.h>

namespace assetgen {

// Draws frame `frame` (symbol number for the first frames) of a board's symbol sheet into a space
// of w x h, the shape the board shows its cells at. The words on the symbols' plates (SUPER, WILD,
// SCATTER, FIRE, BONUS) are the game's, written live over the frames (ui/ButtonCaptions.h).
void drawCanyonSymbol(cairo_t* cr, int frame, double w, double h);
void drawDeerSymbol(cairo_t* cr, int frame, double w, double h);
void drawJungleSymbol(cairo_t* cr, int frame, double w, double h);

}  // namespace assetgen
