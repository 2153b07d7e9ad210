/*
 * Marks both ends of a win line with its number. build creates the two badges once, hidden, and
 * show then moves, recolours and relabels the same pair, so a new line replaces the previous one
 * without a hide between them. The first badge is the left end and the second the right, an order
 * that shown also reports.
 */
#include "board/LineBadges.h"

#include <memory>

#include "app/GameContext.h"
#include "board/BoardLayout.h"
#include "platform/Group.h"
#include "platform/RoundedRect.h"
#include "platform/Text.h"
#include "slots/BoardModel.h"
#include "ui/UtilityImage.h"

namespace {

// Design units: big enough to read on a phone (844 x 390 points), small enough to leave the cells be.
constexpr double kBadgeWidth = 26;
constexpr double kBadgeHeight = 18;
constexpr double kBadgeRadius = 6;
constexpr double kRimWidth = 1.5;
constexpr double kNumberSize = 14;
constexpr Rgba kFace{0.08, 0.05, 0.12, 0.9};
constexpr Rgba kNumberColour{1, 1, 1, 1};

// The group owns the rectangle; the returned pointer is only borrowed.
RoundedRect* roundedRect(Group& group, double w, double h, double radius, Rgba fill) {
    auto* r = group.add(std::make_unique<RoundedRect>(group.stage(), w, h, radius));
    r->fill = fill;
    return r;
}

}  // namespace

void LineBadges::build(GameContext& context, Group& group) {
    const double s = context.globals.mScale;
    for (Badge& badge : ends_) {
        badge.group = group.newGroup();
        badge.group->isVisible = false;
        // Added before the face so that it lies beneath it and shows as a border. In design units
        // it is 26 + 2 x 1.5 = 29 wide and 21 high, with a corner radius of 7.5 that keeps the
        // border even round the corners.
        badge.rim =
            roundedRect(*badge.group, (kBadgeWidth + 2 * kRimWidth) * s, (kBadgeHeight + 2 * kRimWidth) * s,
                        (kBadgeRadius + kRimWidth) * s, kNumberColour);
        roundedRect(*badge.group, kBadgeWidth * s, kBadgeHeight * s, kBadgeRadius * s, kFace);
        badge.number = badge.group->newText("", std::string(GlobalVariable::font), kNumberSize * s);
        badge.number->colour = kNumberColour;
        badge.number->room = (kBadgeWidth - 2) * s;
    }
}

void LineBadges::show(GameContext& context, const BoardLayout& layout, const BoardModel& model, int line,
                      Rgba colour) {
    // Both badges are built together, so the first one tells whether build has run.
    if (ends_[0].group == nullptr)
        return;
    const int lastReel = model.reels;
    const Point left = layout.cellTopLeft(1, model.cellOfLine(line, 1));
    const Point right = layout.cellTopLeft(lastReel, model.cellOfLine(line, lastReel));
    // Half a cell down from the top corner on both sides, and a full cell across on the right. A
    // last cell at (200, 40), 100 wide and 80 high, puts the right badge at (300, 80).
    const Point places[2] = {{left.x, left.y + layout.cellHeight / 2},
                             {right.x + layout.cellWidth, right.y + layout.cellHeight / 2}};
    for (std::size_t i = 0; i < ends_.size(); ++i) {
        Badge& badge = ends_[i];
        const Point at = UtilityImage::screenPosition(context, places[i]);
        badge.group->x = at.x;
        badge.group->y = at.y;
        // The line's own opacity is dropped, so the rim is solid even for a translucent colour.
        badge.rim->fill = {colour.r, colour.g, colour.b, 1};
        badge.number->setText(std::to_string(line));
        badge.group->isVisible = true;
    }
}

void LineBadges::hide() {
    for (Badge& badge : ends_) {
        // Lets hide be called before build.
        if (badge.group != nullptr)
            badge.group->isVisible = false;
    }
}

std::vector<std::string> LineBadges::shown() const {
    std::vector<std::string> numbers;
    for (const Badge& badge : ends_) {
        if (badge.group != nullptr && badge.group->isVisible)
            numbers.push_back(badge.number->text());
    }
    return numbers;
}
