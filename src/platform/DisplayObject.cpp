/*
 * Gives each display object its removal, touch delivery and geometry. localQuad and
 * containsContentPoint start from the same anchor-relative rectangle, but corner offsets enter
 * only the first, so they never move the touch area. Both rest on width and height, which
 * subclasses override.
 */
#include "platform/DisplayObject.h"

#include "platform/Group.h"

DisplayObject::DisplayObject(Stage& stage) : stage_(&stage), life_(std::make_shared<char>(0)) {}

DisplayObject::~DisplayObject() = default;

void DisplayObject::removeSelf() {
    if (parent_ != nullptr) {
        parent_->erase(this);  // destroys this
    }
}

bool DisplayObject::touch(const TouchEvent& event) {
    if (!touchHandler_)
        return false;
    // A copy: the handler may remove this object.
    auto handler = touchHandler_;
    return handler(event);
}

Affine DisplayObject::contentTransform() const {
    Affine m = localTransform();
    // Each parent multiplies on the left because the right-hand map runs first: own units go to
    // the parent's, then outward.
    for (const Group* p = parent_; p != nullptr; p = p->parent_) {
        m = p->localTransform() * m;
    }
    return m;
}

Point DisplayObject::contentPosition() const {
    return contentTransform().apply({0, 0});
}

Quad DisplayObject::localQuad(bool withOffsets) const {
    const double w = width(), h = height();
    // With both anchors 0.5 and a size of 100 by 40, left is -50 and top is -20.
    const double left = -anchorX * w, top = -anchorY * h;
    Quad q{Point{left, top}, Point{left, top + h}, Point{left + w, top + h}, Point{left + w, top}};
    if (withOffsets) {
        for (std::size_t i = 0; i < q.size(); ++i) {
            q[i].x += cornerOffsets[i].x;
            q[i].y += cornerOffsets[i].y;
        }
    }
    return q;
}

bool DisplayObject::containsContentPoint(Point p) const {
    const Point local = contentTransform().inverse().apply(p);
    const double w = width(), h = height();
    const double left = -anchorX * w, top = -anchorY * h;
    return local.x >= left && local.x <= left + w && local.y >= top && local.y <= top + h;
}

void DisplayObject::draw(DrawPass&, const Affine&, double) const {}
