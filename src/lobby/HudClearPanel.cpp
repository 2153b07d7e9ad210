/*
 * Makes the shrunken group that panels over the HUD are placed in, and fails the build if the
 * header's bar positions differ from the HUD layout's.
 */
#include "lobby/HudClearPanel.h"

#include "app/GameContext.h"
#include "board/BoardHudLayout.h"
#include "platform/Group.h"

namespace HudClearPanel {

static_assert(kTopBarRow == BoardHudLayout::kTop && kBottomBarLabels == BoardHudLayout::kTotalBetLabel.at.y &&
                  kBottomBarLabels == BoardHudLayout::kLastWinLabel.at.y,
              "the panels stand between the HUD's bars where they are");

Group& newGroup(const GameContext& ctx, Group& view) {
    Group& group = *view.newGroup();
    group.xScale = group.yScale = kShare;
    // Scaling draws the screen's centre toward the group's origin; this offset puts it back, and y
    // then shifts to kCentreY.
    group.x = ctx.globals.xCenter * (1 - kShare);
    group.y = ctx.globals.yCenter * (1 - kShare) + kCentreY * ctx.globals.yScale;
    return group;
}

}  // namespace HudClearPanel
