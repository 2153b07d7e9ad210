#pragma once

#include <string>

#include "board/BoardData.h"
#include "board/BoardLayout.h"

struct LoadedBoard;

// A board's screen as its file's "look" object describes it: the spin's pace, the sounds, the reel
// window and symbol sheet, the ways of showing a win and the art folder (the key's own, or "art" to
// borrow another board's pictures). Names the analytics and ad network see derive from the key.
struct BoardLook {
    BoardData data;
    BoardLayout layout;
};

// The look of a loaded board; throws BoardRefused (slots/BoardFields.h) naming the file, the field
// and the rule for a look field that is missing, of the wrong kind or out of range.
BoardLook readBoardLook(const LoadedBoard& board);

// A board key's name with its first letter upper-case: "deer" -> "Deer".
std::string boardTitle(std::string_view key);

// The look of a loaded board, read once on first use and kept (entries never move); throws as
// readBoardLook.
const BoardLook& boardLook(const BoardModel& board);
