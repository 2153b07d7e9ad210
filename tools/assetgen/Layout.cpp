/*
 * Collects the rectangles of boxes and texts while a picture is drawn, then compares them in one
 * pass at the end. The drawing context leads to its check through user data on its target surface,
 * and the scope objects use that to open and close boxes on a stack. Nothing is recorded until
 * begin has set up the root, and finish drops the records but keeps the problems, so each frame
 * needs its own begin and finish.
 */
#include "Layout.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace assetgen {

namespace {

// Anti-aliased edges spill a pixel; anything beyond that is a real overlap or clip.
constexpr double kSlack = 1.0;

// Only the address matters: cairo identifies user data by the key's pointer, so attach and of must
// share this one object.
const cairo_user_data_key_t kCheckKey{};

bool inside(const PixelRect& inner, const PixelRect& outer) {
    return inner.x0 >= outer.x0 - kSlack && inner.y0 >= outer.y0 - kSlack && inner.x1 <= outer.x1 + kSlack &&
           inner.y1 <= outer.y1 + kSlack;
}

// Both extents must exceed the slack: neighbours sharing a strip 0.8 wide and 50 high pass, while
// a strip 1.5 wide is reported.
bool overlap(const PixelRect& a, const PixelRect& b) {
    const double w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
    const double h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    return w > kSlack && h > kSlack;
}

std::string describe(const PixelRect& r) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.0f, %.0f)-(%.0f, %.0f)", r.x0, r.y0, r.x1, r.y1);
    return buffer;
}

}  // namespace

void LayoutCheck::begin(std::string where, double w, double h) {
    where_ = std::move(where);
    items_.clear();
    items_.push_back({"the picture", {0, 0, w, h}, -1, true});
    open_.assign(1, 0);
}

void LayoutCheck::open(std::string name, PixelRect rect) {
    if (open_.empty())
        return;
    items_.push_back({std::move(name), rect, open_.back(), true});
    // Indices rather than pointers, because items_ may reallocate as it grows.
    open_.push_back(static_cast<int>(items_.size()) - 1);
}

void LayoutCheck::close() {
    if (open_.size() > 1)
        open_.pop_back();
}

void LayoutCheck::addText(std::string_view utf8, PixelRect rect) {
    // Set before the test for an open box, so words count even when their place is not recorded.
    if (artDepth_ == 0)
        hasTexts_ = true;
    if (open_.empty())
        return;
    items_.push_back({"text \"" + std::string(utf8) + "\"", rect, open_.back(), false});
}

void LayoutCheck::finish() {
    const std::string prefix = where_.empty() ? "" : where_ + ": ";
    // Starts at 1 because the root has parent -1, which must not be used as an index.
    for (size_t i = 1; i < items_.size(); ++i) {
        const Item& item = items_[i];
        const Item& parent = items_[static_cast<size_t>(item.parent)];
        if (!inside(item.rect, parent.rect)) {
            problems_.push_back(prefix + item.name + " at " + describe(item.rect) + " leaves " + parent.name +
                                " at " + describe(parent.rect));
        }
        // Looking only at later items reports each pair once; a box and its own contents have
        // different parents, so they are never compared.
        for (size_t j = i + 1; j < items_.size(); ++j) {
            const Item& other = items_[j];
            if (other.parent == item.parent && overlap(item.rect, other.rect)) {
                problems_.push_back(prefix + item.name + " at " + describe(item.rect) + " overlaps " +
                                    other.name + " at " + describe(other.rect));
            }
        }
    }
    items_.clear();
    open_.clear();
}

void LayoutCheck::take(const LayoutCheck& other) {
    problems_.insert(problems_.end(), other.problems_.begin(), other.problems_.end());
    hasTexts_ = hasTexts_ || other.hasTexts_;
}

void LayoutCheck::attach(cairo_surface_t* surface) {
    // The null destroy callback leaves ownership of the check with the caller.
    cairo_surface_set_user_data(surface, &kCheckKey, this, nullptr);
}

LayoutCheck* LayoutCheck::of(cairo_t* cr) {
    return static_cast<LayoutCheck*>(cairo_surface_get_user_data(cairo_get_target(cr), &kCheckKey));
}

GlyphArt::GlyphArt(cairo_t* cr) : check_(LayoutCheck::of(cr)) {
    if (check_ != nullptr)
        check_->beginArt();
}

GlyphArt::~GlyphArt() {
    if (check_ != nullptr)
        check_->endArt();
}

PixelRect deviceRect(cairo_t* cr, double x, double y, double w, double h) {
    PixelRect r{1e300, 1e300, -1e300, -1e300};
    // All four corners are needed under rotation: a 10 x 4 box turned a quarter becomes 4 wide and
    // 10 high.
    for (const auto& [px, py] : {std::pair{x, y}, {x + w, y}, {x, y + h}, {x + w, y + h}}) {
        double dx = px, dy = py;
        cairo_user_to_device(cr, &dx, &dy);
        r.x0 = std::min(r.x0, dx);
        r.y0 = std::min(r.y0, dy);
        r.x1 = std::max(r.x1, dx);
        r.y1 = std::max(r.y1, dy);
    }
    return r;
}

// The rectangle is fixed with the transform in force here; later changes to cr do not move it.
LayoutBox::LayoutBox(cairo_t* cr, std::string name, double x, double y, double w, double h)
    : check_(LayoutCheck::of(cr)) {
    if (check_ != nullptr)
        check_->open(std::move(name), deviceRect(cr, x, y, w, h));
}

LayoutBox::~LayoutBox() {
    if (check_ != nullptr)
        check_->close();
}

}  // namespace assetgen
