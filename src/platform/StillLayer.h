#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "platform/DisplayList.h"

// What the renderer's still layer should hold: a frame's first calls, drawn once into a picture of
// the target's size, so that a frame drawn by parts copies their pixels into its areas instead of
// drawing them again (snow falling over a still screen: the flakes and what lies above them are
// drawn, the screen under them is copied).
//
// The layer is drawn once the first calls of the frames have stayed the same for a few frames
// running: afresh when a call it holds changed, or grown by the calls above it that have since
// settled. A layer thrown away soon after it was drawn makes the next one wait longer, so a screen
// whose lower calls change every few frames does not pay for a layer each time.
//
// Typical use, each frame drawn by parts: plan = layer.plan(calls, unchanged, w, h); when plan.draw,
// draw calls [plan.from, plan.to) into the layer (plan.fresh: cleared first) and tell layer.drawn, or
// layer.lost when it could not be made; then copy the layer into every area and draw the calls from
// layer.count() on.
struct StillPlan {
    bool draw = false;             // the layer is to be drawn now
    bool fresh = false;            // cleared to black first, else drawn over what it holds
    std::size_t from = 0, to = 0;  // the calls to draw into it
};

class StillLayer {
  public:
    // Frames the first calls must stay the same before a layer is drawn for them, at first and after
    // a layer that paid; at most after layers thrown away early.
    static constexpr int kSettleFrames = 2;
    static constexpr int kLongestWait = 240;
    // Frames a layer must serve to count as having paid for itself: drawing it costs about a whole
    // frame of the calls it holds, and each frame copying it saves those calls in the areas drawn.
    static constexpr int kPaidFrames = 10;

    // For a frame of width x height pixels drawing calls, the first unchanged of which are those of
    // the frame shown: what to draw into the layer now, if anything.
    StillPlan plan(const std::vector<DrawCommand>& calls, std::size_t unchanged, int width, int height);
    // The renderer drew plan (from plan()) of calls into the layer: it holds calls [0, plan.to).
    void drawn(const std::vector<DrawCommand>& calls, const StillPlan& plan);
    // The renderer could not draw the layer: it holds nothing.
    void lost();
    // The calls the layer holds for the frame last planned, from the first; 0 when it holds none.
    std::size_t count() const { return valid_ ? held_.size() : 0; }

  private:
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    std::vector<DrawCommand> held_;
    int width_ = 0, height_ = 0;          // of the layer held
    int planWidth_ = 0, planHeight_ = 0;  // of the frame last planned
    bool valid_ = false;
    std::size_t settling_ = kNone;  // the first calls staying the same, that a layer may hold
    int settledFrames_ = 0;         // frames they have stayed the same
    int wait_ = kSettleFrames;
    int served_ = 0;  // frames the layer held now has served
};
