#include "services/AdVideoScreen.h"

#include <string>

#include "platform/Group.h"
#include "platform/Shapes.h"
#include "platform/Stage.h"
#include "platform/Text.h"

namespace {

constexpr double kTitleSize = 18;
constexpr double kTextSize = 12;
constexpr double kCloseSize = 22;

std::string countdownText(int secondsLeft) {
    return "Video ends in " + std::to_string(secondsLeft) + " s";
}

}  // namespace

AdVideoScreen::~AdVideoScreen() {
    hide();
}

void AdVideoScreen::show(AdPlacement placement, int seconds, std::function<void()> onClose) {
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

    Rect* close = view_->newRect(kCloseSize, kCloseSize);
    close->x = v.originX + v.width - kCloseSize;
    close->y = v.originY + kCloseSize;
    close->fill = {0.35, 0.35, 0.4, 1};
    close->id = "ad.close";
    close->setTouchHandler([this, close](const TouchEvent& e) {
        if (e.phase == TouchPhase::Release && close->containsContentPoint(e.position)) {
            // The network ends the video and calls hide(); take the callback first.
            auto onClose = onClose_;
            if (onClose)
                onClose();
        }
        return true;
    });
    Text* cross = view_->newText("X", "", kTextSize);
    cross->x = close->x;
    cross->y = close->y;
}

void AdVideoScreen::updateCountdown(int secondsLeft) {
    if (countdown_ != nullptr)
        countdown_->setText(countdownText(secondsLeft));
}

void AdVideoScreen::hide() {
    if (view_ != nullptr) {
        stage_.input().cancelAll();
        view_->removeSelf();
    }
    view_ = nullptr;
    countdown_ = nullptr;
    onClose_ = nullptr;
}
