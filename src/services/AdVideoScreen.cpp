#include "services/AdVideoScreen.h"

#include <string>

#include "platform/Group.h"
#include "platform/RoundedRect.h"
#include "platform/Shapes.h"
#include "platform/Stage.h"
#include "platform/Text.h"

namespace {

constexpr double kTitleSize = 18;
constexpr double kTextSize = 12;
constexpr double kCloseSize = 24;  // the round close button's diameter
constexpr double kCloseRingWidth = 1.5;
constexpr double kCrossWidth = 2;
constexpr Rgba kCloseRing{0.95, 0.95, 0.97, 1};
constexpr Rgba kCloseFace{0.16, 0.16, 0.2, 0.9};
constexpr Rgba kClosePressed{0.35, 0.35, 0.42, 1};

std::string countdownText(int secondsLeft) {
    return "Video ends in " + std::to_string(secondsLeft) + " s";
}

}  // namespace

AdVideoScreen::~AdVideoScreen() {
    hide();
}

void AdVideoScreen::show(AdPlacement placement, int seconds, std::function<void()> onClose) {
    // Must come before the callback is stored, because hide() clears onClose_; it also removes the
    // group of an earlier show().
    hide();
    onClose_ = std::move(onClose);
    const ViewableContent& v = stage_.view();
    const double cx = v.originX + v.width / 2, cy = v.originY + v.height / 2;

    view_ = stage_.alertLayer().newGroup();
    stage_.newTouchCover(*view_, {0.02, 0.02, 0.05, 1});  // a video takes every touch

    Text* title =
        view_->newText(placement == AdPlacement::rewarded ? "REWARDED VIDEO" : "VIDEO AD", "", kTitleSize);
    title->x = cx;
    title->y = cy - kTitleSize;
    title->colour = {0.85, 0.65, 0, 1};
    Text* note = view_->newText("Sandbox ad network: no real ad is shown", "", kTextSize);
    note->x = cx;
    note->y = cy + kTextSize;
    note->colour = {0.7, 0.7, 0.7, 1};
    countdown_ = view_->newText(countdownText(seconds), "", kTextSize);
    countdown_->x = cx;
    countdown_->y = cy + 3 * kTextSize;

    // The centre lies one diameter (24) in from the right and top edges, which leaves 12 between
    // the button's rim and each edge.
    addCloseButton({v.originX + v.width - kCloseSize, v.originY + kCloseSize});
}

void AdVideoScreen::addCloseButton(Point at) {
    // A round button as video players show it: a light ring, a dark disc and a drawn cross.
    auto disc = [this, at](double diameter, Rgba fill) {
        auto* d = view_->add(std::make_unique<RoundedRect>(stage_, diameter, diameter, diameter / 2));
        d->x = at.x;
        d->y = at.y;
        d->fill = fill;
        return d;
    };
    RoundedRect* close = disc(kCloseSize, kCloseRing);
    // 24 - 2 * 1.5 = 21 across, so 1.5 of the light ring stays visible all round.
    RoundedRect* face = disc(kCloseSize - 2 * kCloseRingWidth, kCloseFace);
    const double arm = kCloseSize * 0.2;
    // With arm = 4.8, turn 1 runs from (-4.8, -4.8) to (4.8, 4.8) around the centre and turn -1
    // from (-4.8, 4.8) to (4.8, -4.8), making the cross.
    for (const double turn : {1.0, -1.0}) {
        Line* stroke = view_->newLine({at.x - arm, at.y - arm * turn}, {at.x + arm, at.y + arm * turn});
        stroke->strokeWidth = kCrossWidth;
        stroke->stroke = kCloseRing;
        stroke->x = stroke->y = 0;
    }
    close->id = "ad.close";
    close->setTouchHandler([this, close, face](const TouchEvent& e) {
        const bool over = close->containsContentPoint(e.position);
        // Sliding off the button or ending the touch restores the normal colour; sliding back on
        // darkens it again.
        face->fill = (e.phase == TouchPhase::Press || e.phase == TouchPhase::Move) && over ? kClosePressed
                                                                                           : kCloseFace;
        if (e.phase == TouchPhase::Release && over) {
            // The network ends the video and calls hide(); take the callback first.
            auto onClose = onClose_;
            // Nothing after this call may use close or face, as hide() can have removed them by
            // then.
            if (onClose)
                onClose();
        }
        return true;
    });
}

void AdVideoScreen::updateCountdown(int secondsLeft) {
    // Null before the first show() and after hide(), when a countdown update is ignored.
    if (countdown_ != nullptr)
        countdown_->setText(countdownText(secondsLeft));
}

void AdVideoScreen::hide() {
    if (view_ != nullptr) {
        // Touches are cancelled while the group still exists, since the close handler holds plain
        // pointers to its discs.
        stage_.input().cancelAll();
        view_->removeSelf();
    }
    view_ = nullptr;
    countdown_ = nullptr;
    onClose_ = nullptr;
}
