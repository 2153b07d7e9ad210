/*
 * Compares the recorded calls of two frames and turns their differences into a short list of pixel
 * rectangles to draw again. changedAreas walks both lists in step, sends unmatched calls through
 * damageReach for their clipped pixel bounds, and gives the collected bounds to mergeAreas, which
 * joins them until they are disjoint and few enough. No state is kept between calls. Rectangles
 * are half open: x + w and y + h are the first pixels outside.
 */
#include "platform/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// How far ahead the matching looks for a call that appeared or vanished before it takes two
// calls as one that changed.
constexpr std::size_t kLookAhead = 8;

std::int64_t areaOf(const PixelRect& r) {
    // Widening w first makes the product 64 bits, so a large area cannot overflow an int.
    return std::int64_t{r.w} * r.h;
}

PixelRect joined(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Sharing a pixel or an edge: joining those adds no or few pixels and saves a call per draw.
bool touches(const PixelRect& a, const PixelRect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// Joins every pair that touches until none does.
void joinTouching(std::vector<PixelRect>& rects) {
    bool joinedAny = true;
    // A rectangle that grew may now reach one already passed over, hence another pass; each join
    // removes one, so this ends.
    while (joinedAny) {
        joinedAny = false;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size();) {
                if (touches(rects[i], rects[j])) {
                    rects[i] = joined(rects[i], rects[j]);
                    // The last rectangle fills the gap, and j stays put so that the moved one is
                    // tested too.
                    rects[j] = rects.back();
                    rects.pop_back();
                    joinedAny = true;
                } else {
                    ++j;
                }
            }
        }
    }
}

}  // namespace

bool overlaps(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::size_t unchangedCalls(const std::vector<DrawCommand>& shown, const std::vector<DrawCommand>& next) {
    // Passing both ends stops the comparison at the shorter list.
    const auto [s, n] = std::mismatch(shown.begin(), shown.end(), next.begin(), next.end());
    return static_cast<std::size_t>(n - next.begin());
}

std::optional<PixelRect> damageReach(const DrawCommand& c, int width, int height) {
    double x0 = c.quad[0].x, y0 = c.quad[0].y, x1 = x0, y1 = y0;
    for (const Point& p : c.quad) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // Far outside the target: clamp before converting, so huge quads cannot overflow an int.
    const double lo = -1e6, hi = 1e6;
    // Rounding goes outwards: x from 10.3 to 20.5 becomes 8 to 23 with the margin of 2.
    int ix0 = static_cast<int>(std::floor(std::clamp(x0, lo, hi))) - kDamageMargin;
    int iy0 = static_cast<int>(std::floor(std::clamp(y0, lo, hi))) - kDamageMargin;
    int ix1 = static_cast<int>(std::ceil(std::clamp(x1, lo, hi))) + kDamageMargin;
    int iy1 = static_cast<int>(std::ceil(std::clamp(y1, lo, hi))) + kDamageMargin;
    ix0 = std::max(ix0, 0), iy0 = std::max(iy0, 0), ix1 = std::min(ix1, width), iy1 = std::min(iy1, height);
    if (c.clip) {
        ix0 = std::max(ix0, c.clip->x), iy0 = std::max(iy0, c.clip->y);
        ix1 = std::min(ix1, c.clip->x + c.clip->w), iy1 = std::min(iy1, c.clip->y + c.clip->h);
    }
    if (ix1 <= ix0 || iy1 <= iy0)
        return std::nullopt;
    return PixelRect{ix0, iy0, ix1 - ix0, iy1 - iy0};
}

std::vector<PixelRect> mergeAreas(std::vector<PixelRect> rects, std::size_t maxCount) {
    joinTouching(rects);
    // A maxCount of 0 counts as 1, so at least two rectangles are here to pair.
    while (rects.size() > std::max<std::size_t>(maxCount, 1)) {
        std::size_t bestI = 0, bestJ = 1;
        std::int64_t bestGrowth = std::numeric_limits<std::int64_t>::max();
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                // Two 10 x 10 squares with a gap of 10 between them join to 30 x 10, a growth of
                // 100.
                const std::int64_t growth =
                    areaOf(joined(rects[i], rects[j])) - areaOf(rects[i]) - areaOf(rects[j]);
                if (growth < bestGrowth)
                    bestGrowth = growth, bestI = i, bestJ = j;
            }
        }
        // bestI is below bestJ, so filling bestJ from the back cannot overwrite the joined
        // rectangle.
        rects[bestI] = joined(rects[bestI], rects[bestJ]);
        rects[bestJ] = rects.back();
        rects.pop_back();
        joinTouching(rects);  // the joined bounds may now reach others
    }
    return rects;
}

std::optional<std::vector<PixelRect>> changedAreas(const std::vector<DrawCommand>& shown,
                                                   const std::vector<DrawCommand>& next, int width,
                                                   int height, const std::vector<PixelRect>& alsoRedraw) {
    std::vector<PixelRect> reaches = alsoRedraw;
    auto mark = [&](const DrawCommand& c) {
        if (const auto r = damageReach(c, width, height))
            reaches.push_back(*r);
    };
    std::size_t i = 0, j = 0;
    const std::size_t n = shown.size(), m = next.size();
    while (i < n && j < m) {
        if (shown[i] == next[j]) {
            ++i, ++j;
            continue;
        }
        // The nearest resumption of the match: calls that vanished from the shown frame, or that
        // appeared in the next one; else the two calls at hand are one that changed.
        std::size_t vanished = 0, appeared = 0;
        // The smallest distance wins, and vanished before appeared at equal distance. With shown A
        // B C and next B C, d = 1 finds B, so only A is marked.
        for (std::size_t d = 1; d <= kLookAhead && vanished == 0 && appeared == 0; ++d) {
            if (i + d < n && shown[i + d] == next[j])
                vanished = d;
            else if (j + d < m && shown[i] == next[j + d])
                appeared = d;
        }
        if (vanished > 0) {
            for (; vanished > 0; --vanished)
                mark(shown[i++]);
        } else if (appeared > 0) {
            for (; appeared > 0; --appeared)
                mark(next[j++]);
        } else {
            // Both places count: the old one must be uncovered and the new one painted.
            mark(shown[i++]);
            mark(next[j++]);
        }
    }
    // At most one of these two loops runs, for calls left after the other list ended.
    for (; i < n; ++i)
        mark(shown[i]);
    for (; j < m; ++j)
        mark(next[j]);
    std::vector<PixelRect> areas = mergeAreas(std::move(reaches), kMaxChangedAreas);
    std::int64_t total = 0;
    for (const PixelRect& r : areas)
        total += areaOf(r);
    // The areas are disjoint, so no pixel is counted twice. Exactly half the target still passes.
    if (static_cast<double>(total) >
        kMaxChangedShare * static_cast<double>(width) * static_cast<double>(height))
        return std::nullopt;
    return areas;
}
