/*
 * Owns the object tree and turns it into frames. The runtime's frame callback advances tweens
 * first and then the registered animations; rendering walks the tree into a display list, compares
 * it with the list last drawn, and replays all of it, only the changed areas, or nothing. The two
 * lists swap after each drawn frame, so the comparison holds only while the shown list matches the
 * target; whatever breaks that match must set the invalid flag. Touch lookup uses the same layers,
 * searched from the top down.
 */
#include "platform/Stage.h"

#include <algorithm>

#include "platform/FrameDamage.h"
#include "platform/Renderer.h"
#include "platform/Shapes.h"
#include "platform/Sprite.h"

Stage::Stage(Runtime& runtime, Renderer& renderer, int pixelWidth, int pixelHeight)
    : runtime_(runtime),
      renderer_(renderer),
      transitions_(runtime),
      input_(*this),
      root_(std::make_unique<Group>(*this)),
      pixelWidth_(pixelWidth),
      pixelHeight_(pixelHeight),
      recorded_(renderer),
      shown_(renderer) {
    // Children are drawn in index order, so the order of creation here puts the alert on top and
    // the scenes at the bottom.
    sceneLayer_ = root_->newGroup();
    overlayLayer_ = root_->newGroup();
    closingAlertLayer_ = root_->newGroup();
    alertLayer_ = root_->newGroup();
    view_ = viewableContentFor(pixelWidth, pixelHeight);
    updateCallback_ = runtime_.addFrameCallback([this](double now) { update(now); });
}

// The callback captures this and must go first. The tree is then freed by hand because members die
// in reverse order of declaration: animating_ would otherwise be gone when sprites in the tree
// call stopAnimating from their destructors.
Stage::~Stage() {
    runtime_.removeFrameCallback(updateCallback_);
    root_.reset();
}

namespace {
// Looks at direct children only and ignores alpha, so a visible child that is fully transparent
// still makes its layer count as showing.
bool showsSomething(const Group& layer) {
    for (std::size_t i = 0; i < layer.numChildren(); ++i) {
        if (layer.childAt(i)->isVisible)
            return true;
    }
    return false;
}

// Searches children last to first and before their parent, the reverse of drawing order, so the
// first match is the topmost. A hidden or fully transparent object rules out its whole subtree.
DisplayObject* findIn(DisplayObject* o, const std::string& id) {
    if (!o->isVisible || o->alpha <= 0)
        return nullptr;
    for (std::size_t i = o->childCount(); i-- > 0;) {
        if (DisplayObject* hit = findIn(o->childAt(i), id))
            return hit;
    }
    return o->id == id && o->takesTouches() ? o : nullptr;
}
}  // namespace

std::vector<Group*> Stage::touchLayers() const {
    if (showsSomething(*alertLayer_))
        return {alertLayer_};
    if (showsSomething(*overlayLayer_)) {
        if (overlayModal_)
            return {overlayLayer_};
        return {overlayLayer_, sceneLayer_};
    }
    return {sceneLayer_};
}

DisplayObject* Stage::findTouchable(const std::string& id) const {
    for (Group* layer : touchLayers()) {
        if (DisplayObject* o = findIn(layer, id))
            return o;
    }
    return nullptr;
}

void Stage::resize(int pixelWidth, int pixelHeight) {
    pixelWidth_ = pixelWidth;
    pixelHeight_ = pixelHeight;
    view_ = viewableContentFor(pixelWidth, pixelHeight);
    invalid_ = true;
}

void Stage::setChangeTracking(bool on) {
    tracking_ = on;
    invalid_ = true;
}

// The size is taken from the view at the time of the call; a later resize does not adjust the
// cover.
Rect* Stage::newTouchCover(Group& group, Rgba fill) const {
    Rect* cover = group.newRect(view_.width, view_.height);
    cover->x = view_.originX + view_.width / 2;
    cover->y = view_.originY + view_.height / 2;
    cover->fill = fill;
    cover->setTouchHandler([](const TouchEvent&) { return true; });
    return cover;
}

// The inverse of the transform render starts from: at 2 pixels per unit and an origin of 10, pixel
// 100 maps to unit 60.
Point Stage::pixelToContent(double px, double py) const {
    return {view_.originX + px / view_.pixelsPerUnit, view_.originY + py / view_.pixelsPerUnit};
}

void Stage::startAnimating(DisplayObject* object) {
    // A second entry would animate the object twice a frame.
    if (std::find(animating_.begin(), animating_.end(), object) == animating_.end()) {
        animating_.push_back(object);
    }
}

// Entries are blanked, not erased, because this may run inside update's loop, whose indexes must
// stay put; update removes the blanks afterwards.
void Stage::stopAnimating(DisplayObject* object) {
    for (auto& o : animating_) {
        if (o == object) {
            o = nullptr;
            animatingRemoved_ = true;
        }
    }
}

std::size_t Stage::animatingCount() const {
    return static_cast<std::size_t>(std::count_if(animating_.begin(), animating_.end(),
                                                  [](const DisplayObject* o) { return o != nullptr; }));
}

std::shared_ptr<const SpriteSheet> Stage::spriteSheet(const std::string& file, int frameWidth,
                                                      int frameHeight, int numFrames) {
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->file = file;
    sheet->frameWidth = frameWidth;
    sheet->frameHeight = frameHeight;
    sheet->numFrames = numFrames;
    sheet->parts.push_back(renderer_.loadImage(file));
    // A part filled to the texture limit and short of the frames is followed by the next part.
    int held = sheet->framesIn(sheet->parts.back());
    while (held < numFrames && held > 0 && !sheet->parts.back().placeholder &&
           sheet->parts.back().height + frameHeight > kMaxSheetSide) {
        sheet->parts.push_back(
            renderer_.loadImage(sheetPartFile(file, static_cast<int>(sheet->parts.size()) + 1)));
        held += sheet->framesIn(sheet->parts.back());
    }
    return sheet;
}

void Stage::update(double now) {
    transitions_.update(now);
    // The count is fixed beforehand, so an object registered during this loop first moves in the
    // next frame. Indexing stays valid even if such an addition reallocates the vector.
    const std::size_t count = animating_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (animating_[i] != nullptr)
            animating_[i]->animate(now);
    }
    if (animatingRemoved_) {
        std::erase(animating_, nullptr);
        animatingRemoved_ = false;
    }
}

void Stage::drawTree(const DisplayObject& o, DrawPass& pass, const Affine& toParentPixels, double alpha) {
    if (!o.isVisible)
        return;
    const double a = alpha * o.alpha;
    if (a <= 0)
        return;
    const Affine toPixels = toParentPixels * o.localTransform();
    // Only childless objects are skipped this way, since children may reach outside their parent's
    // area. Objects without an area of their own, such as lines, have no box to test here.
    if (o.hasOwnArea() && o.childCount() == 0) {
        // Objects wholly off the target (a panel parked below the screen) are not drawn.
        const Quad q = o.localQuad();
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (const Point& local : q) {
            const Point p = toPixels.apply(local);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        if (x1 < 0 || y1 < 0 || x0 > pixelWidth_ || y0 > pixelHeight_)
            return;
    }
    o.draw(pass, toPixels, a);
    const std::size_t n = o.childCount();
    if (n == 0)
        return;
    Quad clip;
    const bool clipped = o.clipsChildren(clip);
    // Set after the object's own drawing, so only its children are clipped. The clip is the
    // upright box around the transformed corners: edges at 10.4 and 110.2 give left 10 and width
    // 100.
    if (clipped) {
        const Quad q = {toPixels.apply(clip[0]), toPixels.apply(clip[1]), toPixels.apply(clip[2]),
                        toPixels.apply(clip[3])};
        double x0 = q[0].x, y0 = q[0].y, x1 = q[0].x, y1 = q[0].y;
        for (const Point& p : q) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        pass.renderer.setClip(PixelRect{static_cast<int>(x0), static_cast<int>(y0),
                                        static_cast<int>(x1 - x0 + 0.5), static_cast<int>(y1 - y0 + 0.5)});
    }
    for (std::size_t i = 0; i < n; ++i) {
        drawTree(*o.childAt(i), pass, toPixels, a);
    }
    if (clipped)
        pass.renderer.setClip(std::nullopt);  // scroll views do not nest in this game
}

bool Stage::render() {
    const double s = view_.pixelsPerUnit;
    const Affine toPixels{s, 0, 0, s, -view_.originX * s, -view_.originY * s};
    recorded_.clear();
    DrawPass pass{recorded_, s};
    drawTree(*root_, pass, toPixels, 1.0);
    if (tracking_) {
        recorded_.dropCovered(pixelWidth_, pixelHeight_);
        // Returning here leaves shown_ untouched, so it still describes the picture on the target.
        if (!invalid_ && !renderer_.wantsRedraw() && recorded_.sameAs(shown_))
            return false;
    }
    // What changed, drawn again over the frame the target holds; the whole frame when much did. A
    // renderer that would draw an unchanged frame differently draws the last frame's areas again.
    std::optional<std::vector<PixelRect>> areas;
    if (tracking_ && !invalid_ && renderer_.keepsFrame()) {
        const bool redraw = renderer_.wantsRedraw() && recorded_.sameAs(shown_);
        areas = changedAreas(shown_.commands(), recorded_.commands(), pixelWidth_, pixelHeight_,
                             redraw ? lastAreas_ : std::vector<PixelRect>{});
    }
    // Done before the frame begins, because the still layer has its own begin and end calls on the
    // renderer.
    const std::size_t still = areas && renderer_.keepsStillLayer() ? updateStillLayer() : 0;
    std::vector<char> covered;
    if (areas) {
        // An area the still layer is copied into needs no clearing.
        for (const PixelRect& area : *areas)
            covered.push_back(still > 0 || recorded_.covers(area) ? 1 : 0);
    }
    lastStillCalls_ = 0;
    // A renderer that declines the partial frame sends control to the whole-frame branch, which
    // replays every call and leaves the still count at 0.
    if (areas && renderer_.beginPartialFrame(pixelWidth_, pixelHeight_, *areas, covered)) {
        if (still > 0) {
            for (const PixelRect& area : *areas)
                renderer_.drawStillLayer(area);
        }
        // The first still calls are already in the copied layer, so the replay is told to start
        // after them.
        recorded_.replayWithin(renderer_, *areas, pixelWidth_, pixelHeight_, still);
        lastAreas_ = std::move(*areas);
        lastStillCalls_ = still;
    } else {
        if (tracking_ && recorded_.coversTarget()) {
            renderer_.beginCoveredFrame(pixelWidth_, pixelHeight_);
        } else {
            renderer_.beginFrame(pixelWidth_, pixelHeight_);
        }
        recorded_.replay(renderer_);
        lastAreas_ = {PixelRect{0, 0, pixelWidth_, pixelHeight_}};
    }
    renderer_.endFrame();
    // The recorded calls become the reference for the next comparison, and the old list is cleared
    // and reused by the next render.
    std::swap(recorded_, shown_);
    invalid_ = false;
    return true;
}

// Compares this frame with the shown one, so it must run before render swaps the lists. The result
// is how many leading calls may be copied instead of drawn.
std::size_t Stage::updateStillLayer() {
    const std::size_t unchanged = unchangedCalls(shown_.commands(), recorded_.commands());
    const StillPlan plan = still_.plan(recorded_.commands(), unchanged, pixelWidth_, pixelHeight_);
    if (!plan.draw)
        return still_.count();
    // If the layer cannot be begun, its bookkeeping is dropped and 0 makes render draw every call
    // itself.
    if (!renderer_.beginStillLayer(pixelWidth_, pixelHeight_, plan.fresh)) {
        still_.lost();
        return 0;
    }
    recorded_.replayRange(renderer_, plan.from, plan.to);
    renderer_.endStillLayer();
    // Recorded only once the layer is complete, so the count returned below includes the calls
    // just drawn.
    still_.drawn(recorded_.commands(), plan);
    ++stillLayersDrawn_;
    return still_.count();
}
