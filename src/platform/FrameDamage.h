#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/DisplayList.h"

// Which parts of the target a frame must draw again, from the calls of the frame shown and of the
// next one. The two lists are matched as a common subsequence (the calls both make, in the same
// order); a pixel outside every unmatched call's reach has the same calls over it, in the same
// order, in both frames, and so keeps its colour. The reaches of the unmatched calls (a call moved:
// its old and new place; one that appeared or vanished: its place) are joined into a few disjoint
// rectangles of whole pixels.
//
// Typical use, each frame that changed: areas = changedAreas(shown, next, w, h); nothing means
// "draw the whole frame"; an empty list means the two frames look the same.

// The most rectangles changedAreas returns: snow's flakes each keep one of their own, while more
// would cost more calls than they save pixels.
inline constexpr std::size_t kMaxChangedAreas = 64;
// Past this share of the target the whole frame is drawn: replaying by parts would cost more.
inline constexpr double kMaxChangedShare = 0.5;

// The pixels a call may touch: its corners' bounds widened to whole pixels plus kDamageMargin (for
// smoothed, scaled and turned edges), cut to its clip and to the target; nothing when none.
inline constexpr int kDamageMargin = 2;
std::optional<PixelRect> damageReach(const DrawCommand& c, int width, int height);

// The disjoint areas of a width x height target that differ between the frames drawing shown and
// next, together with those in alsoRedraw (at most kMaxChangedAreas of them, each inside the target),
// or nothing when they cover more than kMaxChangedShare of it.
std::optional<std::vector<PixelRect>> changedAreas(const std::vector<DrawCommand>& shown,
                                                   const std::vector<DrawCommand>& next, int width,
                                                   int height, const std::vector<PixelRect>& alsoRedraw = {});

// Joins rects into at most maxCount pairwise disjoint rectangles covering them all: overlapping or
// touching ones first, then the pair whose joined bounds add the fewest pixels.
std::vector<PixelRect> mergeAreas(std::vector<PixelRect> rects, std::size_t maxCount);

// How many calls, from the first, the two lists make alike.
std::size_t unchangedCalls(const std::vector<DrawCommand>& shown, const std::vector<DrawCommand>& next);

// True when a and b share a pixel.
bool overlaps(const PixelRect& a, const PixelRect& b);
