#pragma once

#include <memory>

#include "platform/DisplayObject.h"
#include "platform/Group.h"

// The settings of a scroll view. friction is the share of the fling speed kept from one frame to
// the next; the paddings widen (or, negative, narrow) the scrollable range at each end.
struct ScrollOptions {
    double width = 480;
    double height = 320;
    double friction = 0.972;
    double leftPadding = 0;
    double rightPadding = 0;
    bool horizontalScrollDisabled = false;
    bool verticalScrollDisabled = false;
};

// A clipped area whose content group the finger drags and flings. The content's top-left corner rests
// at (leftPadding, 0) from the view's top-left corner; contentOffset() says how far it has moved
// from there (negative when scrolled left or up) and can be read on every frame. A touch on a child
// that the child does not take goes to the view; a child that took one can hand it over with
// takeFocus (the child then hears Cancel). Objects go into content(); the view's own children
// besides it are clipped but do not scroll.
class ScrollView : public Group {
  public:
    ScrollView(Stage& stage, const ScrollOptions& options);
    ~ScrollView() override;

    Group& content() { return *content_; }
    bool hasOwnArea() const override { return true; }
    const ScrollOptions& options() const { return options_; }
    Point contentOffset() const { return offset_; }
    // Moves the content at once to offset (clamped to the scrollable range) and stops any fling.
    void scrollTo(Point offset);
    // Hands the finger of event (a touch that a child holds) to the view, which drags from there.
    void takeFocus(const TouchEvent& event);
    bool isDragging() const { return dragging_; }
    // The smallest horizontal offset the content can rest at (the largest is 0).
    double minOffsetX() const;
    double minOffsetY() const;

    double width() const override { return options_.width; }
    double height() const override { return options_.height; }
    bool touch(const TouchEvent& event) override;
    bool takesTouches() const override { return true; }
    void animate(double now) override;
    bool clipsChildren(Quad& clip) const override;

  private:
    void place();
    void dragTo(Point position);

    ScrollOptions options_;
    Group* content_;
    Point offset_;
    Point velocity_;  // units per frame
    Point dragStartOffset_;
    Point dragStartTouch_;
    Point lastTouch_;
    double lastTouchTime_ = 0;
    bool dragging_ = false;
    bool animating_ = false;
};
