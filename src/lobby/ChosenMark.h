#pragma once

#include "platform/Geometry.h"

class DisplayObject;
class Group;
class RoundedRect;
struct GameContext;

// The mark of the choice in force on the comfort panels, so that it is not told by colour alone: a
// small bar drawn as a shape under the chosen control. Each is hidden until its control is chosen;
// it takes no touches.
namespace ChosenMark {

// A bar centred under control (a centred object of view, placed and scaled), a little below its foot.
RoundedRect* under(GameContext& ctx, Group& view, const DisplayObject& control);
// A bar inside the foot of a plate of width x height (design units) centred at `at`, under its text.
RoundedRect* inPlate(GameContext& ctx, Group& view, Point at, double width, double height);
// The bar's colour: light on every plate and panel they stand on.
inline constexpr Rgba kColour = {1, 0.97, 0.86, 1};

}  // namespace ChosenMark
