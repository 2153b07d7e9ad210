/*
 * Draws the Canyon super spin in two separate effects: a large super image, and runners that sweep
 * across the rows while cells change symbol. All pictures are created once, transparent, and
 * reused by each showing. Tweens do the moving and fading, and timers from parts_ do the later
 * steps, so stopping the screen cancels those steps. The durations here go through parts_.paced,
 * which keeps the steps of an effect in proportion to each other.
 */
#include "board/CanyonSweepView.h"

#include "app/GameContext.h"
#include "board/BoardData.h"
#include "board/ReelView.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "slots/BoardModel.h"
#include "ui/UtilityImage.h"

namespace {

// The super image and the sweep play their sound on this same channel.
constexpr int kEffectChannel = 2;
constexpr double kShakeMs = 800;
constexpr double kGrowMs = 400;
constexpr double kSuperImageMs = 800;
// Calm mode's super image stands at its size, fading in and out over this.
constexpr double kStillFadeMs = 200;
constexpr double kRunMs = 1200;
// 1260 ms, a little after the 1200 ms crossing, so the tweens have ended before the runners are
// put back.
constexpr double kParkMs = 1.05 * kRunMs;
constexpr Point kSuperImageAt = {0.2, -9.75};
constexpr double kBackSourceHeight = 144;
constexpr int kRunnerFrameSize = 32;
constexpr int kRunnerFrames = 64;
constexpr double kDesignLeft = -320, kDesignRight = 320;

}  // namespace

// Back images are created first, then runners, then the super image, so each lies over the one
// before.
void CanyonSweepView::buildOverFrame(Group& group) {
    GameContext& ctx = parts_.context;
    const GlobalVariable& g = ctx.globals;
    const BoardLayout& l = parts_.layout;
    // Tweens work in screen units, so the design edges are converted once and kept.
    leftEdge_ = UtilityImage::screenPosition(ctx, {kDesignLeft, 0}).x;
    rightEdge_ = UtilityImage::screenPosition(ctx, {kDesignRight, 0}).x;

    std::vector<Point> backPlaces, runnerPlaces;
    for (int c = 1; c <= l.cellsPerReel(); ++c) {
        // Cell 1 is the hidden one, so its middle is half a pitch above the reel top and cell 2's
        // half a pitch below. Runners are placed by their feet: for cell 2 that is 1.05 pitches
        // down, just past the cell's lower edge.
        backPlaces.push_back({kDesignLeft, kReelTop + (c - 2 + 0.5) * l.pitchY()});
        runnerPlaces.push_back({kDesignLeft, kReelTop + (c - 1 + 0.05) * l.pitchY()});
    }
    UtilityImage::Property back;
    back.file = parts_.layout.artFolder + "superBackImage.png";
    // One factor taken from the height serves both axes, so the picture is not stretched.
    const double backScale = g.yScale * l.cellHeight / kBackSourceHeight;
    back.scale = {backScale, backScale};
    back.location = backPlaces;
    back.alpha = 0;
    backs_ = UtilityImage::createImageArray(ctx, group, back);

    UtilityImage::Property runner;
    runner.file = parts_.layout.artFolder + "superSpinSprite.png";
    runner.width = runner.height = kRunnerFrameSize;
    runner.numFrames = kRunnerFrames;
    runner.time = kRunMs;
    runner.loop = 1;
    // A runner is 1.3 cells wide and 0.6 cells tall, whatever the cell size.
    runner.scale = {g.xScale * 1.3 * l.cellWidth / kRunnerFrameSize,
                    g.yScale * 0.6 * l.cellHeight / kRunnerFrameSize};
    runner.align = "bottomcenter";
    runner.location = runnerPlaces;
    runner.alpha = 0;
    runners_ = UtilityImage::createSpriteArray(ctx, group, runner);

    UtilityImage::Property image;
    image.file = parts_.layout.artFolder + "superImage.png";
    // The scale that fits one symbol frame to one cell. It is kept because each showing changes
    // the image's scale and needs the full size again.
    superScale_ = {g.xScale * l.cellWidth / l.frameWidth, g.yScale * l.cellHeight / l.frameHeight};
    image.scale = superScale_;
    image.location = kSuperImageAt;
    image.alpha = 0;
    superImage_ = UtilityImage::createImage(ctx, group, image);
}

void CanyonSweepView::showSuperImage() {
    if (!parts_.live)
        return;
    if (superImage_ == nullptr)
        return;
    parts_.shakeBackground(kShakeMs);
    parts_.playStopFirst(BoardSound::superSpinBackCanyon, kEffectChannel);
    Image* image = superImage_;
    Transitions& tweens = parts_.context.stage->transitions();
    // A tween left from an earlier showing would go on changing the scale and alpha set below.
    tweens.cancelAll(*image);
    if (calmModeOn(parts_.context)) {
        showSuperImageStill();
        return;
    }
    // Grows from half size to full in the first 400 ms, stands for another 400 ms and then
    // vanishes at once.
    image->xScale = superScale_.x / 2;
    image->yScale = superScale_.y / 2;
    image->alpha = 0;
    TweenTo grow;
    grow.xScale = superScale_.x;
    grow.yScale = superScale_.y;
    grow.alpha = 1.0;
    tweens.to(*image, grow, {parts_.paced(kGrowMs), 0, "", nullptr});
    parts_.timers.after(parts_.paced(kSuperImageMs), [image] { image->alpha = 0; });
}

// At normal pace the image fades in from 0 to 200 ms, stands until 600 ms and is gone at 800 ms,
// the same end as the growing version.
void CanyonSweepView::showSuperImageStill() {
    Image* image = superImage_;
    Transitions* tweens = &parts_.context.stage->transitions();
    image->xScale = superScale_.x;
    image->yScale = superScale_.y;
    image->alpha = 0;
    const double fade = parts_.paced(kStillFadeMs);
    TweenTo in;
    in.alpha = 1.0;
    tweens->to(*image, in, {fade, 0, "", nullptr});
    // Captures by value, as the callback runs long after this function's locals are gone.
    parts_.timers.after(parts_.paced(kSuperImageMs) - fade, [image, tweens, fade] {
        tweens->cancelAll(*image);
        TweenTo out;
        out.alpha = 0.0;
        tweens->to(*image, out, {fade, 0, "", nullptr});
    });
}

// rows chooses the runners and changed the cells that turn. The two are not checked against each
// other, so the caller must pass a matching pair.
void CanyonSweepView::runSweep(std::span<const SweepRow> rows, std::span<const CellRef> changed) {
    if (!parts_.live)
        return;
    if (runners_.empty())
        return;
    parts_.playStopFirst(BoardSound::superSpinBackCanyon, kEffectChannel);
    Transitions& tweens = parts_.context.stage->transitions();
    for (const SweepRow& row : rows) {
        // Cell numbers start at 1. A cell of 0 wraps round to a huge index, so the one bounds
        // check below rejects it as well as numbers that are too high.
        const auto i = static_cast<std::size_t>(row.cell - 1);
        if (i >= runners_.size())
            continue;
        TweenTo across;
        across.x = rightEdge_;
        // Back image and runner get the same start, target and duration, so they cross as one.
        for (DisplayObject* o :
             {static_cast<DisplayObject*>(backs_[i]), static_cast<DisplayObject*>(runners_[i])}) {
            o->alpha = 1;
            o->x = leftEdge_;
            tweens.to(*o, across, {parts_.paced(kRunMs), 0, "", nullptr});
        }
        runners_[i]->setSequence("seq");
        runners_[i]->play();
    }
    ReelView& reels = parts_.reels;
    const int super = parts_.model.superIndex;
    // At normal pace reel 1 turns at about 343 ms (1200 x 2 / 7) and reel 5 at about 1029 ms (1200
    // x 6 / 7), before the runners are parked. Each callback holds its own copy of the cell, since
    // the span may be gone by then.
    for (const CellRef& cell : changed) {
        // Roughly as the runner passes the cell.
        const double at = parts_.paced(kRunMs) * (cell.reel + 1) / 7;
        parts_.timers.after(at, [&reels, cell, super] { reels.showSymbol(cell.reel, cell.cell, super); });
    }
    // Capturing this relies on the screen cancelling its timers before it destroys the view, which
    // its destructor does through stop().
    parts_.timers.after(parts_.paced(kParkMs), [this] { park(); });
}

// Resets every runner, not just those of the last sweep. backs_ and runners_ are built with one
// entry per cell, so one index serves both.
void CanyonSweepView::park() {
    Transitions& tweens = parts_.context.stage->transitions();
    for (std::size_t i = 0; i < runners_.size(); ++i) {
        for (DisplayObject* o :
             {static_cast<DisplayObject*>(backs_[i]), static_cast<DisplayObject*>(runners_[i])}) {
            // Cancelled before the position is set, or a tween still running would move the object
            // off the edge again.
            tweens.cancelAll(*o);
            o->alpha = 0;
            o->x = leftEdge_;
        }
        runners_[i]->pause();
    }
}

// Judges by alpha alone, so a runner counts as crossing until it is parked, slightly after it
// reaches the right edge.
nlohmann::json CanyonSweepView::describe() const {
    int crossing = 0;
    for (const Sprite* runner : runners_)
        crossing += runner->alpha > 0 ? 1 : 0;
    return {{"superImage", superImage_ != nullptr && superImage_->alpha > 0}, {"runners", crossing}};
}
