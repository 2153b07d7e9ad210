#pragma once

#include "platform/Geometry.h"

class Group;
struct GameContext;

// The panels shown over the HUD (the paytable pages, the spin history) are 600 x 340 design units:
// at the frame's full scale their edges would run through the top and bottom bars. They are shown
// smaller, between the bars' inner edges, so that no digit or label of the HUD lies under them.
namespace HudClearPanel {

inline constexpr double kPanelHalfWidth = 300, kPanelHalfHeight = 170;
// How far the bars reach toward the centre (design units from it). The top bar's balances are drawn
// at a size in screen units: on a 19.5:9 phone their letters end about 11.5 below their row, the top
// bar's pictures 12. The bottom bar's TOTAL BET and LAST WIN labels (14 high) start 7 above their
// centre. A design unit is kept clear of each.
inline constexpr double kTopBarRow = -167.85, kBottomBarLabels = 150.75;  // the HUD's, checked beside it
inline constexpr double kTopBarInnerEdge = kTopBarRow + 12 + 1;
inline constexpr double kBottomBarInnerEdge = kBottomBarLabels - 7 - 1;

// The share of the frame's scale the panels are shown at, and the design y their centre moves to.
inline constexpr double kShare = (kBottomBarInnerEdge - kTopBarInnerEdge) / (2 * kPanelHalfHeight);
inline constexpr double kCentreY = (kTopBarInnerEdge + kBottomBarInnerEdge) / 2;
// A panel's close button sits on its top-right corner, this far in from it (design units).
inline constexpr Point kCloseFromCorner = {-18 * kShare, 20 * kShare};

// A new group in view, scaled by kShare and centred at kCentreY, for a panel and what lies on it
// (placed as on the full-size frame).
Group& newGroup(const GameContext& ctx, Group& view);

// Where the panels' close button lies, in design units from the screen's centre.
inline constexpr Point closeButtonAt() {
    return {kPanelHalfWidth * kShare + kCloseFromCorner.x,
            kCentreY - kPanelHalfHeight * kShare + kCloseFromCorner.y};
}

}  // namespace HudClearPanel
