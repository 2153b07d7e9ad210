/*
 * Records drawing calls, each with the clip in force at the time, and replays them later on a
 * renderer, whole, by range or only within given areas. dropCovered belongs between recording and
 * replay: it removes commands that cannot be seen and gathers the opaque areas that covers answers
 * from. It shifts the indices of the commands left, so ranges must be worked out after it.
 */
#include "platform/DisplayList.h"

#include <algorithm>
#include <cmath>

#include "platform/FrameDamage.h"

namespace {

bool sameRect(const PixelRect& a, const PixelRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool sameClip(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
    return a.has_value() == b.has_value() && (!a || sameRect(*a, *b));
}

// Rectangles that only share an edge give nothing, so a result is at least one pixel each way.
std::optional<PixelRect> intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0)
        return std::nullopt;
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

bool inside(const PixelRect& inner, const PixelRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Every pixel a command may touch, with a pixel to spare for rounding and smoothing; nothing when
// it touches none of the target.
std::optional<PixelRect> reach(const DrawCommand& c, const PixelRect& target) {
    // The upright box round the quad is larger than a rotated quad itself; that can only keep a
    // command that might have gone, not drop a visible one.
    double x0 = c.quad[0].x, y0 = c.quad[0].y, x1 = x0, y1 = y0;
    for (const Point& p : c.quad) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // Far outside the target: clamp before converting, so huge quads cannot overflow an int.
    const double lo = -1e6, hi = 1e6;
    // A quad from x 10.2 to 20.5 becomes 9 to 22, 13 pixels wide.
    const int ix0 = static_cast<int>(std::floor(std::clamp(x0, lo, hi))) - 1;
    const int iy0 = static_cast<int>(std::floor(std::clamp(y0, lo, hi))) - 1;
    const int ix1 = static_cast<int>(std::ceil(std::clamp(x1, lo, hi))) + 1;
    const int iy1 = static_cast<int>(std::ceil(std::clamp(y1, lo, hi))) + 1;
    auto r = intersect(PixelRect{ix0, iy0, ix1 - ix0, iy1 - iy0}, target);
    if (r && c.clip)
        r = intersect(*r, *c.clip);
    return r;
}

// Sends one recorded call to the renderer.
void draw(Renderer& target, const DrawCommand& c) {
    if (c.kind == DrawCommand::Kind::texture)
        target.drawTexture(c.texture, c.source, c.quad, c.colour);
    else
        target.fillQuad(c.quad, c.colour);
}
}  // namespace

// Values are compared exactly, with no tolerance, so the slightest move of a corner makes two
// commands differ.
bool DrawCommand::operator==(const DrawCommand& o) const {
    if (kind != o.kind || texture != o.texture || !sameClip(clip, o.clip))
        return false;
    if (source.x != o.source.x || source.y != o.source.y || source.w != o.source.w || source.h != o.source.h)
        return false;
    if (colour.r != o.colour.r || colour.g != o.colour.g || colour.b != o.colour.b || colour.a != o.colour.a)
        return false;
    for (std::size_t i = 0; i < quad.size(); ++i) {
        if (quad[i].x != o.quad[i].x || quad[i].y != o.quad[i].y)
            return false;
    }
    return true;
}

void DisplayList::clear() {
    commands_.clear();
    clip_.reset();
    coversTarget_ = false;
}

void DisplayList::drawTexture(TextureId id, const SourceRect& source, const Quad& quad, const Rgba& colour) {
    commands_.push_back({DrawCommand::Kind::texture, id, source, quad, colour, clip_});
}

void DisplayList::fillQuad(const Quad& quad, const Rgba& colour) {
    // Fills carry a fixed texture and source, so two of them compare by quad, colour and clip
    // alone.
    commands_.push_back({DrawCommand::Kind::fill, 0, {}, quad, colour, clip_});
}

void DisplayList::dropCovered(int width, int height) {
    const PixelRect target{0, 0, width, height};
    // Walking down from the top, the opaque areas painted later than the command at hand.
    std::vector<PixelRect>& covers = covers_;
    std::vector<char>& keep = keep_;
    covers.clear();
    keep.assign(commands_.size(), 1);
    // Testing before the decrement lets the unsigned index reach 0 and stop there without
    // wrapping.
    for (std::size_t i = commands_.size(); i-- > 0;) {
        const DrawCommand& c = commands_[i];
        const auto touched = reach(c, target);
        if (!touched) {
            keep[i] = 0;  // wholly off the target or its clip
            continue;
        }
        // A command goes only when a single cover holds all of it; two covers hiding half each do
        // not count together.
        if (std::any_of(covers.begin(), covers.end(),
                        [&](const PixelRect& r) { return inside(*touched, r); })) {
            keep[i] = 0;
            continue;
        }
        // Only a kept command is asked for its opaque area: a dropped one lies off the target or
        // within a cover already listed.
        auto painted = c.kind == DrawCommand::Kind::texture
                           ? target_->opaqueTextureArea(c.texture, c.source, c.quad, c.colour)
                           : target_->opaqueFillArea(c.quad, c.colour);
        if (painted && c.clip)
            painted = intersect(*painted, *c.clip);
        if (painted)
            painted = intersect(*painted, target);
        // Small covers hide little and would make the search longer for every command beneath.
        if (painted && std::int64_t{painted->w} * painted->h >= 64 * 64)
            covers.push_back(*painted);
        // One command has to fill the whole target by itself. This stands apart from covers_: a 60
        // x 60 target can be covered by an area too small for that list. Only clear resets it.
        if (painted && inside(target, *painted))
            coversTarget_ = true;
    }
    // Closes the gaps in place and keeps the painting order: with keep 1, 0, 1 the third command
    // moves to the second slot and two remain. out never passes i, so nothing is overwritten
    // before it is read.
    std::size_t out = 0;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        if (keep[i])
            commands_[out++] = commands_[i];
    }
    commands_.resize(out);
}

void DisplayList::replayRange(Renderer& target, std::size_t from, std::size_t to) const {
    // Starts as no clip, so the target must come without one; it is handed back the same way. The
    // clip is sent only when it changes.
    std::optional<PixelRect> clip;
    // An end past the list is cut to its size, and a start at or past the end draws nothing.
    for (std::size_t i = from; i < std::min(to, commands_.size()); ++i) {
        const DrawCommand& c = commands_[i];
        if (!sameClip(c.clip, clip)) {
            target.setClip(c.clip);
            clip = c.clip;
        }
        draw(target, c);
    }
    if (clip)
        target.setClip(std::nullopt);
}

bool DisplayList::covers(const PixelRect& area) const {
    return std::any_of(covers_.begin(), covers_.end(), [&](const PixelRect& r) { return inside(area, r); });
}

void DisplayList::replayWithin(Renderer& target, const std::vector<PixelRect>& areas, int width, int height,
                               std::size_t first) {
    // Worked out once for each command, as every area below tests them again. Entry 0 belongs to
    // command first, hence the i - first.
    reaches_.clear();
    for (std::size_t i = first; i < commands_.size(); ++i)
        reaches_.push_back(damageReach(commands_[i], width, height));
    std::optional<PixelRect> clip;
    for (const PixelRect& area : areas) {
        // Each area runs through the commands in recorded order, so layering holds within it; a
        // command that crosses two areas is drawn once for each.
        for (std::size_t i = first; i < commands_.size(); ++i) {
            const DrawCommand& c = commands_[i];
            const std::optional<PixelRect>& reach = reaches_[i - first];
            if (!reach || !overlaps(*reach, area))
                continue;
            // Narrowing the command's own clip to the area keeps pixels outside it untouched: a
            // clip from x 0 to 100 and an area from 50 to 200 leave 50 to 100.
            const auto within = c.clip ? intersect(*c.clip, area) : std::optional<PixelRect>(area);
            if (!within)
                continue;
            if (!sameClip(within, clip)) {
                target.setClip(within);
                clip = within;
            }
            draw(target, c);
        }
    }
    if (clip)
        target.setClip(std::nullopt);
}
