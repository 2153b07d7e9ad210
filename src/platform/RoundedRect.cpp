#include "platform/RoundedRect.h"

#include <algorithm>
#include <cmath>

#include "platform/Image.h"
#include "platform/Renderer.h"

void RoundedRect::draw(DrawPass& pass, const Affine& toPixels, double alpha) const {
    Rgba colour = fill;
    colour.a *= alpha;
    const Quad q = localQuad(false);
    if (toPixels.b != 0 || toPixels.c != 0) {
        // Turned: drawn as its plain rectangle.
        pass.renderer.fillQuad(mapQuad(toPixels, q), colour);
        return;
    }
    // Upright: one band per whole pixel row, each as wide as the rounded outline at the row's middle,
    // so that neighbouring bands meet exactly and no seam shows through a translucent fill.
    const Point a = toPixels.apply(q[0]), b = toPixels.apply(q[2]);
    const double left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const double top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    const double r =
        std::clamp(radius_ * std::abs(toPixels.d), 0.0, std::min(right - left, bottom - top) / 2);
    const auto band = [&](double y0, double y1, double inset) {
        pass.renderer.fillQuad({Point{left + inset, y0}, Point{left + inset, y1}, Point{right - inset, y1},
                                Point{right - inset, y0}},
                               colour);
    };
    const int first = static_cast<int>(std::lround(top)), last = static_cast<int>(std::lround(bottom));
    int straightFrom = -1;  // the first row of a run of rows without inset
    for (int row = first; row < last; ++row) {
        const double middle = row + 0.5;
        const double dy = std::max({0.0, top + r - middle, middle - (bottom - r)});
        const double inset = dy > 0 ? r - std::sqrt(std::max(0.0, r * r - dy * dy)) : 0;
        if (inset == 0) {
            if (straightFrom < 0)
                straightFrom = row;
            continue;
        }
        if (straightFrom >= 0) {
            band(straightFrom, row, 0);
            straightFrom = -1;
        }
        band(row, row + 1, inset);
    }
    if (straightFrom >= 0)
        band(straightFrom, last, 0);
}
