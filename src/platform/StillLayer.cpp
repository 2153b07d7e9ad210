#include "platform/StillLayer.h"

#include <algorithm>

StillPlan StillLayer::plan(const std::vector<DrawCommand>& calls, std::size_t unchanged, int width,
                           int height) {
    planWidth_ = width, planHeight_ = height;
    valid_ = !held_.empty() && width == width_ && height == height_ && held_.size() <= calls.size() &&
             std::equal(held_.begin(), held_.end(), calls.begin());
    if (valid_) {
        ++served_;
    } else if (!held_.empty()) {
        wait_ = served_ < kPaidFrames ? std::min(wait_ * 2, kLongestWait) : kSettleFrames;
        held_.clear();
        served_ = 0;
    }
    // The first calls settling are those that stayed the same on every frame since they started to;
    // no more than the layer holds already, they would add nothing, and those of this frame start.
    if (unchanged < settling_ || (unchanged > settling_ && settling_ <= held_.size())) {
        settling_ = unchanged;
        settledFrames_ = 0;
    } else {
        ++settledFrames_;
    }
    StillPlan p;
    if (settledFrames_ >= wait_ && settling_ > held_.size() && settling_ <= calls.size()) {
        p.draw = true;
        p.fresh = held_.empty();
        p.from = held_.size();
        p.to = settling_;
    }
    return p;
}

void StillLayer::drawn(const std::vector<DrawCommand>& calls, const StillPlan& plan) {
    if (plan.fresh) {
        held_.clear();
        width_ = planWidth_, height_ = planHeight_;
    }
    held_.insert(held_.end(), calls.begin() + static_cast<std::ptrdiff_t>(plan.from),
                 calls.begin() + static_cast<std::ptrdiff_t>(plan.to));
    valid_ = true;
    // Calls above the layer that settle from now on may grow it.
    settling_ = kNone;
    settledFrames_ = 0;
}

void StillLayer::lost() {
    held_.clear();
    valid_ = false;
    served_ = 0;
    settledFrames_ = 0;  // asked for again once the calls have settled again
}
