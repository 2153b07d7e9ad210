/*
 * Owns child objects in a vector whose order is the drawing order. The factory methods go through
 * add to insert, which sets the parent pointer; the caller gets a plain pointer while the group
 * keeps ownership. Children leave alive through release, or destroyed through erase and clear.
 * Width and height are worked out from the children at each call, not stored.
 */
#include "platform/Group.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ScrollView.h"
#include "platform/Shapes.h"
#include "platform/Spinner.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

Group::~Group() {
    // Children go first, last added first, so a child never outlives the group it points to.
    while (!children_.empty()) {
        children_.pop_back();
    }
}

void Group::insert(std::unique_ptr<DisplayObject> obj) {
    if (!obj)
        return;
    if (obj->parent_ != nullptr)
        return;  // already placed; release it first
    obj->parent_ = this;
    children_.push_back(std::move(obj));
}

std::unique_ptr<DisplayObject> Group::release(DisplayObject* child) {
    const auto it =
        std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    if (it == children_.end())
        return nullptr;
    // Ownership moves out first, so erasing the slot destroys only an empty pointer. The other
    // children keep their order.
    auto owned = std::move(*it);
    children_.erase(it);
    // insert turns away an object that still has a parent, so this lets another group take it.
    owned->parent_ = nullptr;
    return owned;
}

void Group::clear() {
    while (!children_.empty()) {
        children_.pop_back();
    }
}

// Reached from the child's own removeSelf, so the child must not be used once this returns.
void Group::erase(DisplayObject* child) {
    auto owned = release(child);  // destroyed here, after it is out of the list
}

Group* Group::newGroup() {
    return add(std::make_unique<Group>(stage()));
}

Image* Group::newImage(const std::string& file) {
    return add(std::make_unique<Image>(stage(), file));
}

Sprite* Group::newSprite(std::shared_ptr<const SpriteSheet> sheet, std::vector<SpriteSequence> sequences) {
    return add(std::make_unique<Sprite>(stage(), std::move(sheet), std::move(sequences)));
}

Text* Group::newText(std::string text, std::string font, double fontSize) {
    return add(std::make_unique<Text>(stage(), std::move(text), std::move(font), fontSize));
}

Rect* Group::newRect(double width, double height) {
    return add(std::make_unique<Rect>(stage(), width, height));
}

Line* Group::newLine(Point from, Point to) {
    return add(std::make_unique<Line>(stage(), from, to));
}

Button* Group::newButton(const std::string& normalFile, const std::string& pressedFile, std::string id) {
    return add(std::make_unique<Button>(stage(), normalFile, pressedFile, std::move(id)));
}

ScrollView* Group::newScrollView(const ScrollOptions& options) {
    return add(std::make_unique<ScrollView>(stage(), options));
}

Spinner* Group::newSpinner(double size) {
    return add(std::make_unique<Spinner>(stage(), size));
}

double Group::width() const {
    // Starting at 0 means children wholly left of the origin add nothing.
    double right = 0;
    for (const auto& c : children_) {
        const double w = c->width() * std::abs(c->xScale);
        // A child at x 100 with anchorX 0.5, width 40 and xScale 2 has w 80 and a right edge of
        // 140.
        right = std::max(right, c->x + (1 - c->anchorX) * w);
    }
    return right;
}

double Group::height() const {
    double bottom = 0;
    for (const auto& c : children_) {
        const double h = c->height() * std::abs(c->yScale);
        bottom = std::max(bottom, c->y + (1 - c->anchorY) * h);
    }
    return bottom;
}
