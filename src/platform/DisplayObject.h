#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/Geometry.h"
#include "platform/TouchPhase.h"

class Stage;
class Group;
class DisplayObject;
class Renderer;

// One touch event in content-area units. finger tells fingers apart while several are down.
struct TouchEvent {
    TouchPhase phase = TouchPhase::Press;
    int finger = 0;
    Point position;  // where the finger is now
    Point start;     // where it went down
    DisplayObject* target = nullptr;
};

// A touch handler returns true when it takes the touch: the object then keeps the finger (focus)
// until release or cancel. A press nobody takes goes on to the object beneath.
using TouchHandler = std::function<bool(const TouchEvent&)>;

// What a frame's drawing pass hands every object.
struct DrawPass {
    Renderer& renderer;
    double pixelsPerUnit;
};

// The base of everything drawn. Position, scale and rotation act about the anchor point: (x, y) is
// where the anchor lies in the parent's units; anchor (0, 0) is the top-left corner of the natural
// size, (1, 1) the bottom-right. Corner offsets move the four corners of the drawn quad in the
// object's own (unscaled) units, in the order top left, bottom left, bottom right, top right.
//
// Objects are owned by their parent group; code keeps plain pointers, valid until removeSelf or the
// parent's destruction. Tweens and touches hold lifeToken() and drop an object that is gone.
class DisplayObject {
  public:
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    virtual ~DisplayObject();

    double x = 0;
    double y = 0;
    double xScale = 1;
    double yScale = 1;
    double rotation = 0;  // degrees, clockwise
    double alpha = 1;
    bool isVisible = true;
    double anchorX = 0.5;
    double anchorY = 0.5;
    std::array<Point, 4> cornerOffsets{};
    std::string id;
    // Moves past the screen's edges by design (falling snow, bursts, reel cells passing under the
    // bars): the check for things shown partly outside the screen leaves it and its children out.
    bool crossesScreenEdges = false;

    // Natural size in the object's own units (before xScale and yScale).
    virtual double width() const { return 0; }
    virtual double height() const { return 0; }

    Group* parent() const { return parent_; }
    Stage& stage() const { return *stage_; }
    // Destroys this object (and its children) and takes it out of its parent. Pointers to it become
    // invalid; pending tweens and touches on it are dropped.
    void removeSelf();

    void setTouchHandler(TouchHandler handler) { touchHandler_ = std::move(handler); }
    const TouchHandler& touchHandler() const { return touchHandler_; }
    // Delivers a touch to this object; false when it does not take it.
    virtual bool touch(const TouchEvent& event);
    // True when the object has something to do with touches (a handler, or built-in like buttons).
    virtual bool takesTouches() const { return static_cast<bool>(touchHandler_); }
    // False for objects whose touch area is that of their children (groups).
    virtual bool hasOwnArea() const { return true; }

    // The map from own units to the parent's.
    Affine localTransform() const { return Affine::place(x, y, rotation, xScale, yScale); }
    // The map from own units to content-area units, through every parent.
    Affine contentTransform() const;
    // The anchor point in content-area units.
    Point contentPosition() const;
    // The natural rectangle in own units (anchor at the origin), in Quad order, corner offsets added.
    Quad localQuad(bool withOffsets = true) const;
    // True when the content-area point lies on the object's natural rectangle.
    bool containsContentPoint(Point p) const;
    // True when the point lies on the area a touch may take it by: its rectangle, or more (a small
    // button's area grows). A touch goes to an object under it before one whose area only reaches it.
    virtual bool touchAreaContains(Point p) const { return containsContentPoint(p); }

    std::weak_ptr<void> lifeToken() const { return life_; }

    // Children for drawing and hit-testing (groups, scroll views).
    virtual std::size_t childCount() const { return 0; }
    virtual DisplayObject* childAt(std::size_t) const { return nullptr; }
    // Draws the object itself (not its children) with toPixels mapping own units to target pixels.
    virtual void draw(DrawPass&, const Affine& toPixels, double alpha) const;
    // Moves a running animation to the clock's now; the stage calls it every frame for the objects
    // that asked (Stage::startAnimating).
    virtual void animate(double) {}
    // The clip rectangle for the children, in own units, or false when they are not clipped.
    virtual bool clipsChildren(Quad&) const { return false; }

  protected:
    explicit DisplayObject(Stage& stage);

  private:
    friend class Group;
    Stage* stage_;
    Group* parent_ = nullptr;
    TouchHandler touchHandler_;
    std::shared_ptr<char> life_;
};
