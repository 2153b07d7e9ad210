#pragma once

#include <array>
#include <vector>

class DisplayObject;
class Group;
struct BoardModel;
struct GameContext;

// What lies on a board's three paytable pages: the words (titles, pays, line numbers, rules,
// footers), written live in the game's font, and the symbols, frames of the board's own symbol
// sheet, over the page pictures at the places of lobby/PaytableLayout.h, so they stay sharp at
// every screen size and density.
namespace PaytableContent {

// Puts the words and symbols of every page into view, over pages shown centred at the frame's
// scale, and returns them by page (entry 0 is page 1) so that the caller shows one page's at a time.
std::array<std::vector<DisplayObject*>, 3> write(GameContext& ctx, Group& view, const BoardModel& board);

}  // namespace PaytableContent
