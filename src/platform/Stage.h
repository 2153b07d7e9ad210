#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ContentArea.h"
#include "platform/DisplayList.h"
#include "platform/Group.h"
#include "platform/Runtime.h"
#include "platform/StillLayer.h"
#include "platform/TouchInput.h"
#include "platform/Transitions.h"

class Rect;
class Renderer;
struct SpriteSheet;

// The display: the tree of objects in content-area units, its three layers (scenes, the overlay,
// the alert dialog, bottom to top), the tweens, the touch input and the animations that run. The
// content area (480 x 320) is scaled uniformly to fill the target and cropped.
//
// Every frame, before the game's frame callbacks, the stage moves its tweens and its running
// animations (sprites, spinners, scroll flings) to the runtime's clock.
//
// render records what the tree would draw and draws it only when it differs from the frame shown
// (whatever changed it: an object's fields, a tween, a sprite frame, a text, a transition), leaving
// out what an opaque picture or fill above hides entirely. A picture that did not change is not
// drawn again and, in a window, not presented again. On a target that keeps its last frame, a frame
// that changed in a few places draws only those places (FrameDamage), the same pixels drawing it
// whole gives; where the target holds a still layer, the calls under the first one that changed,
// once settled, are drawn into it once and copied from it into those places (StillLayer).
class Stage {
  public:
    Stage(Runtime& runtime, Renderer& renderer, int pixelWidth, int pixelHeight);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    Runtime& runtime() { return runtime_; }
    Renderer& renderer() { return renderer_; }
    Transitions& transitions() { return transitions_; }
    TouchInput& input() { return input_; }

    Group& root() { return *root_; }
    Group& sceneLayer() { return *sceneLayer_; }
    Group& overlayLayer() { return *overlayLayer_; }
    Group& alertLayer() { return *alertLayer_; }
    // Under the alert layer and never touched: what has been answered fades out here, so the scene
    // takes touches again at once.
    Group& closingAlertLayer() { return *closingAlertLayer_; }
    // Whether touches on an overlay stop at it (the game's overlays all do).
    void setOverlayModal(bool modal) { overlayModal_ = modal; }
    // The layers that take touches now, top first: the alert layer alone while it shows something,
    // else the overlay layer (alone when modal) while it shows something, else the scene layer.
    std::vector<Group*> touchLayers() const;
    // The topmost object with this id that takes touches and is shown in the layers that take
    // touches, or nullptr.
    DisplayObject* findTouchable(const std::string& id) const;

    // Changes the target size in pixels (a resized window).
    void resize(int pixelWidth, int pixelHeight);
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    // The part of the content area the target shows and its scale.
    const ViewableContent& view() const { return view_; }
    // The smallest side of a button's touch area, content units (0 at first: the picture's own).
    void setMinimumTouchSize(double units) { minimumTouchSize_ = units; }
    double minimumTouchSize() const { return minimumTouchSize_; }
    // Maps a target pixel to content-area units.
    Point pixelToContent(double px, double py) const;
    // A rectangle of fill over the whole view, added to group, that takes every touch: nothing
    // beneath it is reached (dialogs and full-screen videos lie on one).
    Rect* newTouchCover(Group& group, Rgba fill) const;

    // Runs object's animate(now) every frame until stopAnimating; both are safe during a frame.
    void startAnimating(DisplayObject* object);
    void stopAnimating(DisplayObject* object);
    std::size_t animatingCount() const;

    // A sheet cut into equal frames, for every sprite of one build to share.
    std::shared_ptr<const SpriteSheet> spriteSheet(const std::string& file, int frameWidth, int frameHeight,
                                                   int numFrames);

    // Moves tweens and animations to now.
    void update(double now);
    // Draws the tree and ends the frame when its picture differs from the one last drawn (or the
    // target was invalidated); true when it drew.
    bool render();
    // The next render draws even if nothing changed: the target lost its picture (a window exposed
    // or resized).
    void invalidate() { invalid_ = true; }
    // Off: every render draws the whole tree, covered parts included, as a reference to compare with.
    void setChangeTracking(bool on);
    // Draw calls of the frame shown (after the covered ones were left out).
    std::size_t shownDrawCount() const { return shown_.commands().size(); }
    // The target pixels the last render that drew drew again: the whole target, or the areas that
    // changed.
    const std::vector<PixelRect>& lastDrawnAreas() const { return lastAreas_; }
    // The calls the last render that drew took from the still layer instead of drawing them (0: none).
    std::size_t lastStillCalls() const { return lastStillCalls_; }
    // The frames whose render drew the still layer (afresh or grown), since the stage was made.
    int stillLayersDrawn() const { return stillLayersDrawn_; }

  private:
    void drawTree(const DisplayObject& o, DrawPass& pass, const Affine& toPixels, double alpha);
    // Brings the still layer up to this frame's calls as its plan says; the calls it then holds.
    std::size_t updateStillLayer();

    Runtime& runtime_;
    Renderer& renderer_;
    Transitions transitions_;
    TouchInput input_;
    std::unique_ptr<Group> root_;
    Group* sceneLayer_;
    Group* overlayLayer_;
    Group* closingAlertLayer_;
    Group* alertLayer_;
    bool overlayModal_ = true;
    double minimumTouchSize_ = 0;
    int pixelWidth_;
    int pixelHeight_;
    ViewableContent view_{};
    DisplayList recorded_;  // this frame's calls
    DisplayList shown_;     // the calls of the picture on the target
    bool invalid_ = true;
    bool tracking_ = true;
    std::vector<PixelRect> lastAreas_;
    StillLayer still_;
    std::size_t lastStillCalls_ = 0;
    int stillLayersDrawn_ = 0;
    std::vector<DisplayObject*> animating_;
    bool animatingRemoved_ = false;
    FrameCallbackId updateCallback_ = 0;
};
