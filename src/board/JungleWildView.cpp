/*
 * Shows the Jungle expanding wild over the reels. buildOverFrame creates the layers unseen,
 * showExpandingWild lights them, turns reel 3 wild and sets one timer for each remaining cell, and
 * hideWildEffect puts the layers out again. The back sprite's opacity is the shared state:
 * isShowing reads it, and both hideWildEffect and describe depend on that answer.
 */
#include "board/JungleWildView.h"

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

constexpr int kWildChannel = 3;
// Goes together with kReelThreeCentre below, where the layers are placed; changing the reel means
// moving them too.
constexpr int kExpandingReel = 3;
constexpr Point kReelThreeCentre = {0.8, -10.125};
constexpr Point kHeaderAt = {0.8, 95.85};
constexpr int kBurstFrameSize = 96;
constexpr int kBurstFrames = 20;
constexpr double kBurstMs = 800;
constexpr double kCalmHeaderFadeMs = 200;

}  // namespace

void JungleWildView::buildOverFrame(Group& group) {
    GameContext& ctx = parts_.context;
    const GlobalVariable& g = ctx.globals;
    const BoardLayout& l = parts_.layout;
    // Visible rows and the gaps between them: three rows give three cell heights and two gaps.
    const double windowHeight = l.rows * l.cellHeight + (l.rows - 1) * l.gapY;

    UtilityImage::Property back;
    back.file = parts_.layout.artFolder + "sprite.png";
    back.width = 80;
    back.height = 160;
    back.numFrames = 25;
    back.time = 1000;
    // Zero loops without end, so the sprite runs until hideWildEffect pauses it.
    back.loop = 0;
    back.scale = {g.xScale * l.cellWidth / back.width, g.yScale * windowHeight / back.height};
    back.location = kReelThreeCentre;
    back.alpha = 0;
    back_ = UtilityImage::createSprite(ctx, group, back);

    UtilityImage::Property front;
    front.file = parts_.layout.artFolder + "wildRotate.png";
    front.width = 215;
    front.height = 267;
    front.numFrames = 14;
    front.time = 500;
    front.loop = 1;
    front.scale = {g.xScale * 3 * l.cellWidth / front.width, g.yScale * windowHeight / front.height};
    front.location = kReelThreeCentre;
    front.alpha = 0;
    front_ = UtilityImage::createSprite(ctx, group, front);

    UtilityImage::Property header;
    header.file = parts_.layout.artFolder + "wildHeader.png";
    header.scale = {g.xScale / 2, g.yScale / 2};
    header.location = kHeaderAt;
    header.alpha = 0;
    header_ = UtilityImage::createImage(ctx, group, header);

    UtilityImage::Property burst;
    burst.file = parts_.layout.artFolder + "wildSprite.png";
    burst.width = burst.height = kBurstFrameSize;
    burst.numFrames = kBurstFrames;
    burst.time = kBurstMs;
    burst.loop = 1;
    // Starts on the last frame, which is also where a single loop ends, so a burst needs no hiding
    // before or after it plays.
    burst.initialFrame = kBurstFrames;
    burst.scale = {g.xScale * 1.3 * l.cellWidth / kBurstFrameSize,
                   g.yScale * 1.3 * l.cellHeight / kBurstFrameSize};
    // One inner list per reel, filled from cell 1 down. The matrix keeps this shape, and
    // cellSprite relies on it: reel 3 cell 2 is cellSprites_[2][1].
    std::vector<std::vector<Point>> columns(kMaxReels);
    for (int r = 1; r <= kMaxReels; ++r) {
        for (int c = 1; c <= l.cellsPerReel(); ++c)
            columns[r - 1].push_back(l.cellCentre(r, c));
    }
    burst.location = columns;
    cellSprites_ = UtilityImage::createSpriteMatrix(ctx, group, burst);
    // Cell 1 lies above the reel window, where the top bar is: it never lights, so it is not shown.
    for (const std::vector<Sprite*>& column : cellSprites_)
        if (!column.empty())
            column.front()->isVisible = false;
}

Sprite* JungleWildView::cellSprite(int reel, int cell) const {
    if (reel < 1 || reel > static_cast<int>(cellSprites_.size()))
        return nullptr;
    const auto& column = cellSprites_[static_cast<std::size_t>(reel - 1)];
    if (cell < 1 || cell > static_cast<int>(column.size()))
        return nullptr;
    return column[static_cast<std::size_t>(cell - 1)];
}

void JungleWildView::showExpandingWild(std::span<const CellRef> changed) {
    if (!parts_.live)
        return;
    // One pointer is enough to test, because buildOverFrame creates the back sprite, front sprite
    // and header together.
    if (back_ == nullptr)
        return;
    parts_.playStopFirst(BoardSound::wildJungle, kWildChannel);
    for (Sprite* sprite : {back_, front_}) {
        sprite->alpha = 1;
        sprite->setSequence("seq");
        sprite->play();
    }
    header_->alpha = 1;
    // Calm mode: the header fades in rather than appearing at once.
    if (calmModeOn(parts_.context)) {
        // The fade has to start from transparent, so this undoes the opacity set just above.
        header_->alpha = 0;
        TweenTo in;
        in.alpha = 1.0;
        parts_.context.stage->transitions().to(*header_, in,
                                               {parts_.paced(kCalmHeaderFadeMs), 0, "", nullptr});
    }

    ReelView& reels = parts_.reels;
    const int wild = parts_.model.wildIndex;
    // Counts only the cells outside reel 3. With three cells of reel 3 followed by three single
    // ones, the singles get steps 1, 2 and 3, which is 1000, 2000 and 3000 ms before pacing.
    int step = 0;
    for (const CellRef& cell : changed) {
        if (cell.reel == kExpandingReel) {
            reels.showSymbol(cell.reel, cell.cell, wild);
            continue;
        }
        // Reels 2, 4 and 5 in this order, a quarter of the show apart.
        ++step;
        // The cell is copied into the callback because the span need not outlive this call. The
        // view itself is captured by pointer and must still exist when the timer fires.
        parts_.timers.after(step * parts_.paced(kStepMs), [this, cell, wild] {
            parts_.playStopFirst(BoardSound::superSpinJungle, kWildChannel);
            parts_.reels.showSymbol(cell.reel, cell.cell, wild);
            // The cell's burst is a flash: calm mode shows the wild without it.
            Sprite* burst = calmModeOn(parts_.context) ? nullptr : cellSprite(cell.reel, cell.cell);
            // Null in calm mode, which is read when the timer fires, and also for a cell without a
            // sprite.
            if (burst != nullptr) {
                burst->setSequence("seq");
                burst->play();
            }
        });
    }
}

// This class sets the back sprite's opacity to 0 or 1 only, so the halfway threshold separates the
// two plainly.
bool JungleWildView::isShowing() const {
    return back_ != nullptr && back_->alpha > 0.5;
}

void JungleWildView::hideWildEffect() {
    if (!parts_.live)
        return;
    // Makes a second call harmless and keeps the layers untouched when no wild is up.
    if (!isShowing())
        return;
    back_->alpha = 0;
    front_->alpha = 0;
    // A calm-mode fade may still be running; it is cancelled before the header is cleared, or it
    // would go on raising the opacity.
    parts_.context.stage->transitions().cancelAll(*header_);
    header_->alpha = 0;
    back_->pause();
    front_->pause();
}

nlohmann::json JungleWildView::describe() const {
    return {{"expandingWild", isShowing()}};
}
