#pragma once

#include <functional>
#include <string_view>

#include "platform/Geometry.h"

class Group;
class RoundedRect;
class Text;
struct GameContext;

// The comfort panels' drawn controls: a rounded plate that takes a tap, and the live text over it.
// Places and sizes are design units of the board frame from the screen centre.
namespace TapPlate {

// A plate of width x height centred at `at`, under the touch id id: a release on it runs act.
RoundedRect* add(GameContext& ctx, Group& view, std::string_view id, Point at, double width, double height,
                 Rgba fill, std::function<void()> act);
// An empty text of fontSize centred at `at` (fit its content with TextFit::show).
Text* addText(GameContext& ctx, Group& view, Point at, double fontSize, Rgba colour);

}  // namespace TapPlate
