#pragma once

class Group;
struct GameContext;

// The panels shown over the HUD (the paytable pages, the spin history) are 600 x 340 design units:
// at the frame's full scale their edges would run through the digits of the top and bottom bars.
// They are shown a little smaller, centred, so they stand between the bars, clear of the digits.
namespace HudClearPanel {

// The share of the frame's scale the panels are shown at.
inline constexpr double kShare = 0.92;

// A new group in view, scaled by kShare about the screen's centre, for a panel and what lies on it.
Group& newGroup(const GameContext& ctx, Group& view);

}  // namespace HudClearPanel
