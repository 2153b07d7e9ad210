/*
 * Turns a quick tap on the reel window or the Spin button's place into a request to stop the reels
 * at once. build lays two rectangles with the same kind of touch handler into the view, and
 * fitUnder later gives the second one the button's geometry. A handler claims a press only when
 * the driver's pace is quick and turning, then judges the tap's length on release.
 */
#include "board/SlamTargets.h"

#include <memory>

#include "app/GameContext.h"
#include "board/BoardLayout.h"
#include "board/SpinDriver.h"
#include "platform/Button.h"
#include "platform/Group.h"
#include "platform/Runtime.h"
#include "platform/Shapes.h"
#include "ui/UtilityImage.h"

namespace {

constexpr const char* kReelsId = "Reels";
constexpr Colour kUnseen = {0, 0, 0, 0};

// A tap while the reels turn at quick spin's pace slams them; a press at another time is left to
// what lies beneath.
TouchHandler slamOnTap(GameContext& context, SpinDriver& driver) {
    // Kept behind a pointer because the lambda cannot change its own captures; each area gets its
    // own press time.
    auto pressedAt = std::make_shared<double>(0);
    return [&context, &driver, pressedAt](const TouchEvent& e) {
        const double now = context.runtime.msSinceStart();
        switch (e.phase) {
            case TouchPhase::Press:
                if (!driver.pace().quick() || !driver.pace().turning())
                    return false;
                *pressedAt = now;
                return true;
            case TouchPhase::Release:
                // The limit is inclusive: at an autospinTime of 500, a release after 500 ms slams
                // and one after 501 does not. The reels may have landed since the press; slamStop
                // checks for itself whether there is anything to bring forward.
                if (now - *pressedAt <= driver.timing().autospinTime)
                    driver.slamStop();
                return true;
            case TouchPhase::Move:
            case TouchPhase::Cancel:
                return true;
        }
        return true;
    };
}

}  // namespace

SlamTargets SlamTargets::build(GameContext& context, Group& view, const BoardLayout& layout,
                               SpinDriver& driver) {
    UtilityImage::Property window;
    // The last reel and row have no gap after them, so one is taken off: 5 reels at a pitch of 100
    // with a gap of 10 span 490 design units.
    window.width = kMaxReels * layout.pitchX() - layout.gapX;
    window.height = layout.rows * layout.pitchY() - layout.gapY;
    window.scale = {context.globals.xScale, context.globals.yScale};
    window.location = Point{kReelLeft, kReelTop};
    window.align = "lefttop";
    window.color = kUnseen;
    window.id = kReelsId;
    SlamTargets targets;
    targets.reels = UtilityImage::createRect(context, view, window);
    targets.reels->setTouchHandler(slamOnTap(context, driver));
    // Has no area until fitUnder sizes it.
    targets.underSpin = view.newRect(0, 0);
    targets.underSpin->fill = {0, 0, 0, 0};
    targets.underSpin->setTouchHandler(slamOnTap(context, driver));
    return targets;
}

void SlamTargets::fitUnder(const Button& spin) {
    if (underSpin == nullptr)
        return;
    // Copies values once, so a button moved or resized afterwards needs another call. Scale,
    // anchor and rotation go along because size and position alone would not cover the same area.
    underSpin->setSize(spin.width(), spin.height());
    underSpin->x = spin.x;
    underSpin->y = spin.y;
    underSpin->xScale = spin.xScale;
    underSpin->yScale = spin.yScale;
    underSpin->anchorX = spin.anchorX;
    underSpin->anchorY = spin.anchorY;
    underSpin->rotation = spin.rotation;
}
