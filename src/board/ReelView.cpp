/*
 * Draws a board's reels as a matrix of sprites and moves them while they spin. The arithmetic
 * lives in a ReelMotion, built from the layout's positions converted to screen units; the sprites
 * only mirror it. build creates them, start registers one frame callback that steps the motion and
 * redraws every cell, and stop removes that callback before landing the motion on the final grid.
 * Reels and cells count from 1 in the calls, from 0 in the arrays.
 */
#include "board/ReelView.h"

#include "app/GameContext.h"
#include "board/SymbolAnimations.h"
#include "platform/Group.h"
#include "platform/Runtime.h"
#include "platform/Sprite.h"
#include "ui/UtilityImage.h"

ReelMotion::Geometry reelGeometry(const GameContext& context, const BoardLayout& layout) {
    ReelMotion::Geometry g;
    g.cellsPerReel = layout.cellsPerReel();
    const auto screenY = [&](double designY) {
        return UtilityImage::screenPosition(context, {0, designY}).y;
    };
    // The travel runs from the top of the first cell to one full pitch per row below kReelTop, so
    // the lower bound includes the gap under the last row.
    g.yMinLocation = screenY(layout.cellTopLeft(1, 1).y);
    g.yMaxLocation = screenY(kReelTop + layout.rows * layout.pitchY());
    for (int r = 1; r <= kMaxReels; ++r) {
        for (int c = 1; c <= layout.cellsPerReel(); ++c)
            g.endingLocation[r - 1][c - 1] = screenY(layout.cellTopLeft(r, c).y);
    }
    return g;
}

ReelView::ReelView(GameContext& context, const BoardLayout& layout, const SpinTiming& timing, Random& random)
    : context_(context),
      layout_(layout),
      random_(random),
      motion_(timing, reelGeometry(context, layout), layout.symbolCount) {}

ReelView::~ReelView() {
    // The frame callback captures this, so it must be gone before the object is.
    halt();
}

void ReelView::build(Group& group) {
    const GlobalVariable& g = context_.globals;
    UtilityImage::Property record;
    record.file = std::string(layout_.symbolSheet);
    record.width = layout_.frameWidth;
    record.height = layout_.frameHeight;
    record.numFrames = layout_.sheetFrames;
    // Scales a sheet frame to its cell, then to the screen: a 200 wide frame in a 100 wide cell
    // with xScale 0.5 gets 0.25.
    record.scale = {g.xScale * layout_.cellWidth / layout_.frameWidth,
                    g.yScale * layout_.cellHeight / layout_.frameHeight};
    record.align = "lefttop";
    record.sequence = symbolSequences(layout_);
    std::vector<std::vector<Point>> columns(kMaxReels);
    for (int r = 1; r <= kMaxReels; ++r) {
        for (int c = 1; c <= layout_.cellsPerReel(); ++c)
            columns[r - 1].push_back(layout_.cellTopLeft(r, c));
    }
    record.location = columns;
    cells_ = UtilityImage::createSpriteMatrix(context_, group, record);
    // The motion needs its symbols first, since showCell reads them from it.
    motion_.showRandom(random_);
    for (int r = 1; r <= kMaxReels; ++r) {
        for (int c = 1; c <= layout_.cellsPerReel(); ++c)
            showCell(r, c);
    }
}

Sprite* ReelView::cell(int reel, int cell) const {
    if (reel < 1 || reel > static_cast<int>(cells_.size()))
        return nullptr;
    // The cast to unsigned is sound only after the range check above; reel 0 would otherwise wrap
    // to a huge index.
    const auto& column = cells_[static_cast<std::size_t>(reel - 1)];
    if (cell < 1 || cell > static_cast<int>(column.size()))
        return nullptr;
    return column[static_cast<std::size_t>(cell - 1)];
}

void ReelView::showCell(int reel, int cell) {
    Sprite* sprite = this->cell(reel, cell);
    if (sprite == nullptr)
        return;
    sprite->y = motion_.y(reel, cell);
    sprite->setFrame(motion_.symbol(reel, cell));
    sprite->isVisible = !motion_.isBehindHeld(reel, cell);
}

void ReelView::start(const Grid& grid, const ReelMotion::Held& held) {
    motion_.start(grid, held);
    // A start while the callback is still registered keeps it; a second one would step the motion
    // twice per frame.
    if (mover_ == 0)
        mover_ = context_.runtime.addFrameCallback([this](double) { moveReels(); });
}

void ReelView::moveReels() {
    motion_.step(random_);
    for (int r = 1; r <= kMaxReels; ++r) {
        for (int c = 1; c <= layout_.cellsPerReel(); ++c)
            showCell(r, c);
    }
}

void ReelView::stop(const Grid& grid) {
    // Halting comes first so that no further frame can step the motion away from its landing.
    halt();
    motion_.stop(grid);
    for (int r = 1; r <= kMaxReels; ++r) {
        for (int c = 1; c <= layout_.cellsPerReel(); ++c)
            showCell(r, c);
    }
}

void ReelView::halt() {
    if (mover_ != 0)
        context_.runtime.removeFrameCallback(mover_);
    // Zero means no callback, which makes repeated calls harmless and lets start register again.
    mover_ = 0;
}

void ReelView::showSymbol(int reel, int cell, int symbol) {
    // The motion learns the symbol even when there is no sprite, so a later showCell draws it
    // instead of the old one.
    motion_.setSymbol(reel, cell, symbol);
    Sprite* sprite = this->cell(reel, cell);
    if (sprite == nullptr)
        return;
    // Frame numbers equal symbols only in the still sequence, so a cell left in an animation's
    // sequence is switched back before the frame is set.
    if (sprite->sequenceName() != kStillSequence)
        sprite->setSequence(kStillSequence);
    sprite->setFrame(symbol);
}
