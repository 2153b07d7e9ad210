#include "platform/ScreenBounds.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Shapes.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

namespace {

// Layouts and drawing round to pixels: a box this far past an edge still lies on the screen, and
// boxes that overlap by no more than this do not cover each other.
constexpr double kEdgeTolerance = 1;

struct Box {
    double left, top, right, bottom;
    bool empty() const { return right <= left || bottom <= top; }
};

Box boundsOf(const Quad& quad, const Affine& toPixels) {
    Box box{1e300, 1e300, -1e300, -1e300};
    for (const Point& local : quad) {
        const Point p = toPixels.apply(local);
        box.left = std::min(box.left, p.x), box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x), box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

Box intersection(const Box& a, const Box& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// Past one end of [0, size] and short of the other: cut off, rather than spanning the screen.
bool cutOff(double low, double high, double size) {
    const bool pastLow = low < -kEdgeTolerance;
    const bool pastHigh = high > size + kEdgeTolerance;
    const bool reachesLow = low <= kEdgeTolerance;
    const bool reachesHigh = high >= size - kEdgeTolerance;
    return (pastLow && !reachesHigh) || (pastHigh && !reachesLow);
}

bool spansScreen(const ShownBox& b, double width, double height) {
    return b.left <= kEdgeTolerance && b.right >= width - kEdgeTolerance && b.top <= kEdgeTolerance &&
           b.bottom >= height - kEdgeTolerance;
}

// The quad an object draws on, in its own units. A live text's line leaves room above its capitals
// and below its baseline that nothing is drawn in: its box is its letters' height (the font size), about
// the middle of the line.
Quad drawnQuad(const DisplayObject& object) {
    Quad quad = object.localQuad();
    if (const auto* text = dynamic_cast<const Text*>(&object)) {
        const double leading = std::max(0.0, (text->height() - text->fontSize()) / 2);
        quad[0].y += leading, quad[3].y += leading;
        quad[1].y -= leading, quad[2].y -= leading;
    }
    return quad;
}

// Whether the pictures and solid fills drawn after shown[i] cover the whole of seen, tried at a grid of
// points.
bool coveredByLater(const std::vector<ShownBox>& shown, std::size_t i, const Box& seen) {
    constexpr int kSteps = 8;
    for (int row = 0; row <= kSteps; ++row) {
        for (int column = 0; column <= kSteps; ++column) {
            const double x =
                seen.left + kEdgeTolerance + (seen.right - seen.left - 2 * kEdgeTolerance) * column / kSteps;
            const double y =
                seen.top + kEdgeTolerance + (seen.bottom - seen.top - 2 * kEdgeTolerance) * row / kSteps;
            const bool under = std::any_of(shown.begin() + static_cast<std::ptrdiff_t>(i) + 1, shown.end(),
                                           [&](const ShownBox& o) {
                                               return (o.isPicture || o.isSolidFill) && o.left <= x &&
                                                      x <= o.right && o.top <= y && y <= o.bottom;
                                           });
            if (!under)
                return false;
        }
    }
    return true;
}

ShownBox named(const DisplayObject& object) {
    ShownBox out;
    if (const auto* image = dynamic_cast<const Image*>(&object)) {
        out.picture = image->file();
        out.isPicture = true;
    } else if (const auto* button = dynamic_cast<const Button*>(&object)) {
        out.picture = button->file();
    } else if (const auto* text = dynamic_cast<const Text*>(&object)) {
        out.text = text->text();
    } else {
        if (const auto* rect = dynamic_cast<const Rect*>(&object))
            out.isSolidFill = rect->fill.a >= 1 && object.alpha >= 1;
        out.kind = std::string(dynamic_cast<const Sprite*>(&object) != nullptr ? "sprite" : "shape") +
                   (object.id.empty() ? "" : " " + object.id);
    }
    return out;
}

struct Walk {
    double width, height;
    std::vector<ShownBox>& out;

    // As the stage draws: hidden or transparent branches skipped, leaves wholly off the screen left
    // out, children cut to their clipping parent's rectangle.
    void visit(const DisplayObject& object, const Affine& toParentPixels, const Box& clip) {
        if (!object.isVisible || object.alpha <= 0 || object.crossesScreenEdges)
            return;
        const Affine toPixels = toParentPixels * object.localTransform();
        const bool leaf = object.childCount() == 0;
        if (object.hasOwnArea() && object.width() > 0 && object.height() > 0) {
            const Box box = boundsOf(drawnQuad(object), toPixels);
            const bool offScreen = box.right < 0 || box.bottom < 0 || box.left > width || box.top > height;
            if (leaf && offScreen)
                return;
            const Box seen = intersection(box, clip);
            if (!seen.empty() && !offScreen) {
                ShownBox shown = named(object);
                shown.left = seen.left, shown.top = seen.top, shown.right = seen.right,
                shown.bottom = seen.bottom;
                out.push_back(std::move(shown));
            }
        }
        if (leaf)
            return;
        Quad clipQuad;
        const Box inner =
            object.clipsChildren(clipQuad) ? intersection(clip, boundsOf(clipQuad, toPixels)) : clip;
        for (std::size_t i = 0; i < object.childCount(); ++i)
            visit(*object.childAt(i), toPixels, inner);
    }
};

}  // namespace

std::vector<ShownBox> shownBoxes(const DisplayObject& root, const Affine& toPixels, double width,
                                 double height) {
    std::vector<ShownBox> out;
    Walk walk{width, height, out};
    walk.visit(root, toPixels, Box{-1e300, -1e300, 1e300, 1e300});
    return out;
}

std::vector<ShownBox> outsideScreen(const std::vector<ShownBox>& shown, double width, double height) {
    std::vector<ShownBox> out;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const ShownBox& b = shown[i];
        if (!cutOff(b.left, b.right, width) && !cutOff(b.top, b.bottom, height))
            continue;
        // What shows of it on the screen may lie under pictures drawn after it (reel cells passing
        // under the bars): then nothing of it is seen cut.
        const Box seen = intersection({b.left, b.top, b.right, b.bottom}, {0, 0, width, height});
        const bool hidden = coveredByLater(shown, i, seen);
        if (!hidden)
            out.push_back(b);
    }
    return out;
}

std::vector<ShownBox> coveredBy(const std::vector<ShownBox>& under, const std::vector<ShownBox>& over,
                                double width, double height) {
    std::vector<ShownBox> out;
    for (const ShownBox& u : under) {
        const bool covered = std::any_of(over.begin(), over.end(), [&](const ShownBox& o) {
            return o.isPicture && !spansScreen(o, width, height) &&
                   std::min(u.right, o.right) - std::max(u.left, o.left) > kEdgeTolerance &&
                   std::min(u.bottom, o.bottom) - std::max(u.top, o.top) > kEdgeTolerance;
        });
        if (covered)
            out.push_back(u);
    }
    return out;
}
