/*
 * Drags, flings and springs back a content group inside a fixed area. A press or takeFocus records
 * where the finger and the offset began, moves work out the offset from that start and note a
 * speed per frame, and a release registers the view with the stage, which then calls animate until
 * both axes rest. A change of offset_ shows only once place() has moved the content group.
 */
#include "platform/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/Runtime.h"
#include "platform/Stage.h"

ScrollView::ScrollView(Stage& stage, const ScrollOptions& options)
    : Group(stage), options_(options), content_(newGroup()) {
    anchorX = anchorY = 0.5;
    place();
}

ScrollView::~ScrollView() {
    // The stage keeps a bare pointer to what it animates, so the view must leave its list before
    // it goes.
    if (animating_)
        stage().stopAnimating(this);
}

double ScrollView::minOffsetX() const {
    // With width 480, content 1000 wide and paddings of 20 each, span is 1040 and the result -560.
    // Content that fits gives 0 and cannot scroll; the result is never above 0, which std::clamp
    // in scrollTo relies on.
    const double span = options_.leftPadding + content_->width() + options_.rightPadding;
    return std::min(0.0, options_.width - span);
}

double ScrollView::minOffsetY() const {
    return std::min(0.0, options_.height - content_->height());
}

void ScrollView::place() {
    content_->x = -anchorX * options_.width + options_.leftPadding + offset_.x;
    content_->y = -anchorY * options_.height + offset_.y;
}

void ScrollView::scrollTo(Point offset) {
    offset_.x = options_.horizontalScrollDisabled ? 0 : std::clamp(offset.x, minOffsetX(), 0.0);
    offset_.y = options_.verticalScrollDisabled ? 0 : std::clamp(offset.y, minOffsetY(), 0.0);
    velocity_ = {};
    place();
}

void ScrollView::takeFocus(const TouchEvent& event) {
    stage().input().setFocus(event.finger, this);
    dragging_ = true;
    dragStartOffset_ = offset_;
    dragStartTouch_ = event.position;
    lastTouch_ = event.position;
    lastTouchTime_ = stage().runtime().msSinceStart();
    velocity_ = {};
}

void ScrollView::dragTo(Point position) {
    const double now = stage().runtime().msSinceStart();
    // A late move spans several frames, so its distance is shared among them; the floor of 1 keeps
    // two moves within one frame from giving a huge speed.
    const double frames = std::max(1.0, (now - lastTouchTime_) / Runtime::kFrameMs);
    auto follow = [](double start, double delta, double low, double high) {
        // Measured from the start of the drag, so the halving does not build up from move to move:
        // start -20 and delta 60 give 40, shown as 20.
        double v = start + delta;
        // Past an end the content follows the finger at half speed.
        if (v > high)
            v = high + (v - high) / 2;
        if (v < low)
            v = low + (v - low) / 2;
        return v;
    };
    const Point before = offset_;
    if (!options_.horizontalScrollDisabled) {
        offset_.x = follow(dragStartOffset_.x, position.x - dragStartTouch_.x, minOffsetX(), 0);
    }
    if (!options_.verticalScrollDisabled) {
        offset_.y = follow(dragStartOffset_.y, position.y - dragStartTouch_.y, minOffsetY(), 0);
    }
    velocity_ = {(offset_.x - before.x) / frames, (offset_.y - before.y) / frames};
    lastTouch_ = position;
    lastTouchTime_ = now;
    place();
}

bool ScrollView::touch(const TouchEvent& event) {
    switch (event.phase) {
        case TouchPhase::Press:
            dragging_ = true;
            dragStartOffset_ = offset_;
            dragStartTouch_ = event.position;
            lastTouch_ = event.position;
            lastTouchTime_ = stage().runtime().msSinceStart();
            velocity_ = {};
            return true;
        case TouchPhase::Move:
            if (dragging_)
                dragTo(event.position);
            return true;
        case TouchPhase::Release:
        case TouchPhase::Cancel:
            if (!dragging_)
                return true;
            dragging_ = false;
            // A finger that rested before lifting gives no fling.
            if (stage().runtime().msSinceStart() - lastTouchTime_ > 100)
                velocity_ = {};
            // Needed even without a fling, as content let go past an end has to spring back. The
            // flag is still set when the finger caught a running fling, since animate only waits
            // during a drag.
            if (!animating_) {
                animating_ = true;
                stage().startAnimating(this);
            }
            return true;
    }
    return true;
}

void ScrollView::animate(double) {
    if (dragging_)
        return;
    auto settle = [this](double& offset, double& velocity, double low, double disabled) {
        if (disabled) {
            offset = 0;
            velocity = 0;
            return true;
        }
        offset += velocity;
        velocity *= options_.friction;
        // Beyond an end the content springs back.
        if (offset > 0) {
            velocity = 0;
            // An offset of 10 becomes 7, then 4.9; what falls below 0.05 snaps to 0, so the spring
            // comes to an end.
            offset = offset * 0.7 < 0.05 ? 0 : offset * 0.7;
        } else if (offset < low) {
            velocity = 0;
            offset = low + (offset - low) * 0.7;
            if (offset - low > -0.05)
                offset = low;
        }
        if (std::abs(velocity) < 0.05)
            velocity = 0;
        return velocity == 0 && offset <= 0 && offset >= low;
    };
    // Both axes move before the rest test, so neither waits for the other.
    const bool restX = settle(offset_.x, velocity_.x, minOffsetX(), options_.horizontalScrollDisabled);
    const bool restY = settle(offset_.y, velocity_.y, minOffsetY(), options_.verticalScrollDisabled);
    place();
    if (restX && restY) {
        animating_ = false;
        stage().stopAnimating(this);
    }
}

bool ScrollView::clipsChildren(Quad& clip) const {
    clip = localQuad(false);
    return true;
}
