#include "lobby/HudClearPanel.h"

#include "app/GameContext.h"
#include "platform/Group.h"

namespace HudClearPanel {

Group& newGroup(const GameContext& ctx, Group& view) {
    Group& group = *view.newGroup();
    group.xScale = group.yScale = kShare;
    group.x = ctx.globals.xCenter * (1 - kShare);
    group.y = ctx.globals.yCenter * (1 - kShare);
    return group;
}

}  // namespace HudClearPanel
