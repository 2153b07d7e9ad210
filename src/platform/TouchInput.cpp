/*
 * Routes each finger from press to release or cancel, remembering in one list the fingers that are
 * down and the object holding each. A press walks the hit list until a handler accepts, and later
 * phases go straight to that holder without another hit test. Handlers may change the list or
 * destroy objects while they run, so entries are looked up again or copied around those calls, and
 * a holder is used only while its life token lasts.
 */
#include "platform/TouchInput.h"

#include <algorithm>

#include "platform/Group.h"
#include "platform/Stage.h"

namespace {

// The touch-taking objects under a point, each list top first: those that lie under it, and those
// whose grown touch area alone reaches it.
struct Hits {
    std::vector<DisplayObject*> under;
    std::vector<DisplayObject*> reached;
};

// Collects the touch-taking objects of o's subtree at p. Returns whether anything of the subtree
// lies under p.
bool collect(DisplayObject* o, Point p, Hits& out) {
    if (!o->isVisible || o->alpha <= 0)
        return false;
    bool under = false;
    const std::size_t n = o->childCount();
    if (n > 0) {
        Quad clip;
        bool inside = true;
        if (o->clipsChildren(clip))
            inside = o->containsContentPoint(p);
        if (inside) {
            // Later children lie on top, so going backwards, and adding the parent after them,
            // gives top first. The call stands left of || so that a hit does not skip the
            // remaining siblings.
            for (std::size_t i = n; i-- > 0;) {
                under = collect(o->childAt(i), p, out) || under;
            }
        }
    }
    // An object without an area of its own counts as hit when some child is.
    const bool self = o->hasOwnArea() ? o->containsContentPoint(p) : under;
    if (o->takesTouches()) {
        if (self)
            out.under.push_back(o);
        else if (o->hasOwnArea() && o->touchAreaContains(p))
            out.reached.push_back(o);
    }
    return self || under;
}

}  // namespace

std::vector<DisplayObject*> TouchInput::hitTest(Point position) const {
    Hits hits;
    for (Group* layer : stage_.touchLayers()) {
        collect(layer, position, hits);
    }
    // Grown areas come last, so one never takes a press ahead of an object truly under the point.
    hits.under.insert(hits.under.end(), hits.reached.begin(), hits.reached.end());
    return hits.under;
}

TouchInput::Finger* TouchInput::find(int finger) {
    for (auto& f : fingers_) {
        if (f.id == finger)
            return &f;
    }
    return nullptr;
}

const TouchInput::Finger* TouchInput::find(int finger) const {
    for (const auto& f : fingers_) {
        if (f.id == finger)
            return &f;
    }
    return nullptr;
}

void TouchInput::forget(int finger) {
    std::erase_if(fingers_, [finger](const Finger& f) { return f.id == finger; });
}

DisplayObject* TouchInput::holder(const Finger& f) const {
    // A finger nobody holds has an empty token, which also counts as expired.
    return f.life.expired() ? nullptr : f.holder;
}

bool TouchInput::isDown(int finger) const {
    return find(finger) != nullptr;
}

DisplayObject* TouchInput::focus(int finger) const {
    const Finger* f = find(finger);
    return f ? holder(*f) : nullptr;
}

bool TouchInput::press(int finger, Point position) {
    if (find(finger))
        cancel(finger);
    if (!multitouch_ && !fingers_.empty())
        return false;
    // Recorded even while blocked: the finger counts as down, and with multitouch off it keeps
    // others out until it lifts.
    fingers_.push_back({finger, position, position, nullptr, {}});
    if (blocked_)
        return false;
    const TouchEvent event{TouchPhase::Press, finger, position, position, nullptr};
    for (DisplayObject* o : hitTest(position)) {
        const std::weak_ptr<void> life = o->lifeToken();
        TouchEvent e = event;
        e.target = o;
        if (o->touch(e)) {
            // Looked up afresh, since the handler may have changed the list. A holder it set
            // through setFocus is kept.
            Finger* f = find(finger);
            if (f && !life.expired() && f->holder == nullptr) {
                f->holder = o;
                f->life = life;
            }
            return true;
        }
        if (!find(finger))
            return false;  // the handler cancelled this finger
    }
    return false;
}

bool TouchInput::move(int finger, Point position) {
    Finger* f = find(finger);
    if (!f)
        return false;
    f->last = position;
    DisplayObject* o = holder(*f);
    if (!o)
        return false;
    o->touch({TouchPhase::Move, finger, position, f->start, o});
    return true;
}

bool TouchInput::release(int finger, Point position) {
    Finger* f = find(finger);
    if (!f)
        return false;
    DisplayObject* o = holder(*f);
    const Point start = f->start;
    // Forgotten before the handler runs, so the handler finds the finger already up; start was
    // copied because this destroys the entry.
    forget(finger);
    if (!o)
        return false;
    o->touch({TouchPhase::Release, finger, position, start, o});
    return true;
}

void TouchInput::cancel(int finger) {
    Finger* f = find(finger);
    if (!f)
        return;
    DisplayObject* o = holder(*f);
    const Point start = f->start, last = f->last;
    forget(finger);
    if (o)
        o->touch({TouchPhase::Cancel, finger, last, start, o});
}

void TouchInput::cancelAll() {
    // Starts from the front each time, as a Cancel handler may itself remove fingers.
    while (!fingers_.empty()) {
        cancel(fingers_.front().id);
    }
}

void TouchInput::setFocus(int finger, DisplayObject* object) {
    Finger* f = find(finger);
    if (!f)
        return;
    DisplayObject* old = holder(*f);
    // The new holder is in place before the old one hears Cancel, so focus() called there gives
    // the new one. With null the finger stays down, held by nobody.
    f->holder = object;
    f->life = object ? object->lifeToken() : std::weak_ptr<void>{};
    if (old && old != object) {
        old->touch({TouchPhase::Cancel, finger, f->last, f->start, old});
    }
}
