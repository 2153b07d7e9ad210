#pragma once

#include <string>
#include <vector>

#include "board/BoardLayout.h"
#include "platform/Sprite.h"

// How a Canyon cell animates when it lies on a winning line: a frame list of the sheet played as its
// own sequence, or a flip or dim effect of 500 ms steps. Deer and Jungle highlight with borders instead.
enum class SymbolAnimation { FrameList, Flip, Dim };

// The cells' base sequence: every frame of the sheet, never played, to show a still symbol by number.
inline const std::string kStillSequence = "seq";

// Both effects run 20 cycles of 3000 ms; a frame-list sequence plays its list in 3000 ms, 20 times.
inline constexpr int kAnimationCycles = 20;
inline constexpr double kAnimationCycleMs = 3000;

// The animation of a Canyon symbol (1 to 13).
SymbolAnimation canyonAnimation(int symbol);
// The name of a symbol's frame-list sequence: "seq" followed by the symbol number.
std::string sequenceName(int symbol);
// The frame list of a Canyon symbol with one (1 super, 12 scatter, 13 wild); empty for the others.
const std::vector<int>& canyonFrameList(int symbol);
// Every sequence a reel cell of the board carries, the base one first.
std::vector<SpriteSequence> symbolSequences(const BoardLayout& layout);
