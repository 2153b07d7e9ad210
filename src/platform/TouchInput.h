#pragma once

#include <memory>
#include <vector>

#include "platform/DisplayObject.h"

class Stage;

// Turns finger phases into touch events on display objects. A press goes to the objects under the
// finger from the top down (in the layer that takes touches: the open alert, else a modal overlay,
// else the scene) until one takes it; that object then holds the finger and hears its moves, its
// release or its cancel wherever the finger goes. Several fingers may be down at once when
// multitouch is on; with it off, a second finger is ignored while one is down.
class TouchInput {
  public:
    explicit TouchInput(Stage& stage) : stage_(stage) {}

    void setMultitouch(bool on) { multitouch_ = on; }
    bool multitouch() const { return multitouch_; }
    // While blocked (a scene transition runs) presses reach nothing.
    void setBlocked(bool blocked) { blocked_ = blocked; }
    bool blocked() const { return blocked_; }

    // One phase of a finger at a content-area point. Each returns true when some object took or
    // holds the finger. A press of a finger already down first cancels it.
    bool press(int finger, Point position);
    bool move(int finger, Point position);
    bool release(int finger, Point position);
    void cancel(int finger);
    // Cancels every finger that is down (a window losing focus, a scene change).
    void cancelAll();

    // Hands a finger that is down to object; the previous holder hears Cancel.
    void setFocus(int finger, DisplayObject* object);
    // The object holding the finger, or nullptr.
    DisplayObject* focus(int finger) const;
    bool isDown(int finger) const;

    // The objects that take touches under the point, top first, in the layers that take touches.
    std::vector<DisplayObject*> hitTest(Point position) const;

  private:
    struct Finger {
        int id = 0;
        Point start;
        Point last;
        DisplayObject* holder = nullptr;
        std::weak_ptr<void> life;
    };
    Finger* find(int finger);
    const Finger* find(int finger) const;
    void forget(int finger);
    DisplayObject* holder(const Finger& f) const;

    Stage& stage_;
    std::vector<Finger> fingers_;
    bool multitouch_ = false;
    bool blocked_ = false;
};
