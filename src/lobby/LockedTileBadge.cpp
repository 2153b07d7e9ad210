#include "lobby/LockedTileBadge.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/Group.h"
#include "platform/RoundedRect.h"
#include "platform/Shapes.h"
#include "platform/Text.h"

namespace {

// Places as parts of the tile picture's width and height, from its top centre. The card of every
// world picture leaves a margin for its ribbon; its PLAY button sits centred at 91 % of the height.
constexpr double kCardWidth = 0.915, kCardTop = 0.012, kCardBottom = 0.964;
constexpr double kCornerRadius = 0.055;  // of the width: the card's own round corners
constexpr double kPillY = 0.913, kPillWidth = 0.45, kPillHeight = 0.092;
constexpr double kCaptionY = 0.665, kCaptionHeight = 0.07;

constexpr Rgba kShade{0.03, 0.02, 0.06, 0.45};
constexpr Rgba kPillRim{0.86, 0.67, 0.27, 1};
constexpr Rgba kPillFace{0.14, 0.1, 0.2, 1};
constexpr Rgba kCaptionBand{0.03, 0.02, 0.06, 0.8};
constexpr Rgba kGold{1, 0.84, 0.35, 1};
constexpr Rgba kWhite{1, 1, 1, 1};

RoundedRect* box(Group& group, double w, double h, double radius, Rgba fill, double y) {
    auto* r = group.add(std::make_unique<RoundedRect>(group.stage(), w, h, radius));
    r->fill = fill;
    r->y = y;
    return r;
}

// A padlock of height h centred at (x, y): a body with a keyhole, and a shackle.
void padlock(Group& group, double x, double y, double h) {
    RoundedRect* body = box(group, h * 0.8, h * 0.6, h * 0.1, kGold, y + h * 0.2);
    body->x = x;
    // The keyhole: a round hole over a slot that widens a little at its foot.
    const double hole = h * 0.2;
    box(group, hole, hole, hole / 2, kPillFace, y + h * 0.13)->x = x;
    box(group, h * 0.09, h * 0.2, h * 0.03, kPillFace, y + h * 0.25)->x = x;
    const double half = h * 0.25, top = y - h * 0.45, foot = y - h * 0.1;
    Line* shackle = group.newLine({x - half, foot}, {x - half, top + half});
    for (int i = 1; i <= 8; ++i) {
        const double a = 3.14159265358979 * (1 - i / 8.0);
        shackle->append({x + half * std::cos(a), top + half - half * std::sin(a)});
    }
    shackle->append({x + half, foot});
    shackle->x = shackle->y = 0;
    shackle->strokeWidth = h * 0.14;
    shackle->stroke = kGold;
}

}  // namespace

namespace LockedTileBadge {

Group* build(Group& parent, const DisplayObject& tile, const GlobalVariable::WorldUnlock& world) {
    const double w = tile.width() * tile.xScale, h = tile.height() * tile.yScale;
    Group* badge = parent.newGroup();
    badge->x = tile.x;
    badge->y = tile.y;
    badge->isVisible = false;

    box(*badge, w * kCardWidth, h * (kCardBottom - kCardTop), w * kCornerRadius, kShade,
        h * (kCardTop + kCardBottom) / 2);

    const double pillW = w * kPillWidth, pillH = h * kPillHeight, pillY = h * kPillY;
    box(*badge, pillW + 2, pillH + 2, (pillH + 2) / 2, kPillRim, pillY);
    box(*badge, pillW, pillH, pillH / 2, kPillFace, pillY);
    const double lockH = pillH * 0.62;
    padlock(*badge, -pillW * 0.3, pillY, lockH);
    Text* locked = badge->newText("LOCKED", std::string(GlobalVariable::font), pillH * 0.55);
    locked->x = pillW * 0.1;
    locked->y = pillY;
    locked->colour = kGold;

    box(*badge, w * 0.8, h * kCaptionHeight, h * kCaptionHeight / 2, kCaptionBand, h * kCaptionY);
    Text* caption = badge->newText("LEVEL " + std::to_string(world.stageUnlock) + " OR " +
                                       std::to_string(world.gemNumberToUnlock) + " GEMS",
                                   std::string(GlobalVariable::font), h * kCaptionHeight * 0.62);
    caption->y = h * kCaptionY;
    caption->colour = kWhite;
    return badge;
}

}  // namespace LockedTileBadge
