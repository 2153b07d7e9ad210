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
    // Upright: one band per whole pixel row, each filling the pixels wholly inside the rounded outline,
    // so that neighbouring bands meet exactly and no seam shows through a translucent fill; the
    // pixels the corner's arc crosses are filled one by one with the share of them it covers, so the
    // corners are smooth at every size.
    const Point a = toPixels.apply(q[0]), b = toPixels.apply(q[2]);
    const double left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const double top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    const double r =
        std::clamp(radius_ * std::abs(toPixels.d), 0.0, std::min(right - left, bottom - top) / 2);
    const auto inset = [&](double y) {
        const double dy = std::min(r, std::max({0.0, top + r - y, y - (bottom - r)}));
        return dy > 0 ? r - std::sqrt(std::max(0.0, r * r - dy * dy)) : 0.0;
    };
    const auto fill = [&](double x0, double x1, double y0, double y1, double share) {
        if (x1 <= x0 || share <= 0)
            return;
        Rgba c = colour;
        c.a *= share;
        pass.renderer.fillQuad({Point{x0, y0}, Point{x0, y1}, Point{x1, y1}, Point{x1, y0}}, c);
    };
    const int first = static_cast<int>(std::lround(top)), last = static_cast<int>(std::lround(bottom));
    int straightFrom = -1;  // the first row of a run of rows without inset
    for (int row = first; row < last; ++row) {
        const double insetTop = inset(row), insetBottom = inset(row + 1);
        if (insetTop == 0 && insetBottom == 0) {
            if (straightFrom < 0)
                straightFrom = row;
            continue;
        }
        if (straightFrom >= 0) {
            fill(left, right, straightFrom, row, 1);
            straightFrom = -1;
        }
        // Across this row the arc runs from `outer` (where it leaves the row nearest the side) to
        // `inner`: the pixels from inner on are wholly inside.
        const double outer = std::min(insetTop, insetBottom), inner = std::max(insetTop, insetBottom);
        const double solid = std::ceil(left + inner) - left;
        const double half = (right - left) / 2;
        fill(left + std::min(solid, half), right - std::min(solid, half), row, row + 1, 1);
        for (double x = std::floor(left + outer); x < left + std::min(solid, half); x += 1) {
            // The share of the pixel's row the outline covers at the pixel's middle.
            const double mid = x + 0.5 - left;
            const double share = inner > outer ? std::clamp((mid - outer) / (inner - outer), 0.0, 1.0)
                                               : (mid >= outer ? 1 : 0);
            const double x0 = std::max(x, left), x1 = std::min(x + 1, left + std::min(solid, half));
            fill(x0, x1, row, row + 1, share);
            fill(right - (x1 - left), right - (x0 - left), row, row + 1, share);
        }
    }
    if (straightFrom >= 0)
        fill(left, right, straightFrom, last, 1);
}
