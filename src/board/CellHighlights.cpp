#include "board/CellHighlights.h"

#include <algorithm>
#include <array>

#include "app/GameContext.h"
#include "board/ReelView.h"
#include "board/SymbolAnimations.h"
#include "platform/Group.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "ui/UtilityImage.h"

namespace {

// Every winning cell of the largest win: all 50 Canyon lines, five cells each.
constexpr std::size_t kMaxEffects = 50 * 5;
constexpr double kStepMs = 500;

// The four moves of a cycle: (delay within the cycle, to the turned or dimmed look or back).
struct CycleStep {
    double delay;
    bool away;
};
constexpr std::array<CycleStep, 4> kCycle = {{{500, true}, {1000, false}, {2000, true}, {2500, false}}};

TweenTo lookOf(bool flip, bool away, double frameWidth) {
    TweenTo to;
    if (!flip) {
        to.alpha = away ? 0.0 : 1.0;
        return to;
    }
    // Left corners (top left, bottom left) move right and right corners left by the frame width: the
    // symbol narrows to nothing and widens again as its mirror image.
    const double d = away ? frameWidth : 0;
    to.cornerX = {d, d, -d, -d};
    return to;
}

}  // namespace

CellHighlights::CellHighlights(GameContext& context, const BoardLayout& layout, ReelView& reels)
    : context_(context), layout_(layout), reels_(reels) {
    effects_.reserve(kMaxEffects);
}

CellHighlights::~CellHighlights() {
    // The tweens point into effects_: they must not outlive it.
    if (context_.stage != nullptr) {
        context_.stage->transitions().cancelTag(kFlipTag);
        context_.stage->transitions().cancelTag(kDimTag);
    }
}

void CellHighlights::buildBorders(Group& group) {
    const GlobalVariable& g = context_.globals;
    UtilityImage::Property record;
    record.file = std::string(BoardPicture::border);
    record.width = record.height = BoardPicture::borderFrameSize;
    record.numFrames = BoardPicture::borderFrames;
    record.time = BoardPicture::borderCycleMs;
    record.loop = 0;
    record.initialFrame = BoardPicture::borderFrames;
    record.scale = {g.xScale * layout_.cellWidth / BoardPicture::borderFrameSize,
                    g.yScale * layout_.cellHeight / BoardPicture::borderFrameSize};
    record.align = "lefttop";
    std::vector<std::vector<Point>> columns(kMaxReels);
    for (int r = 1; r <= kMaxReels; ++r) {
        for (int c = 1; c <= layout_.cellsPerReel(); ++c)
            columns[r - 1].push_back(layout_.cellTopLeft(r, c));
    }
    record.location = columns;
    borders_ = UtilityImage::createSpriteMatrix(context_, group, record);
    // Cell 1 lies above the reel window, where the top bar is: it never lights, so it is not shown.
    for (const std::vector<Sprite*>& column : borders_)
        if (!column.empty())
            column.front()->isVisible = false;
}

Sprite* CellHighlights::border(int reel, int cell) const {
    if (reel < 1 || reel > static_cast<int>(borders_.size()))
        return nullptr;
    const auto& column = borders_[static_cast<std::size_t>(reel - 1)];
    if (cell < 1 || cell > static_cast<int>(column.size()))
        return nullptr;
    return column[static_cast<std::size_t>(cell - 1)];
}

void CellHighlights::highlight(const WinningCell& cell) {
    started_.push_back({cell.reel, cell.cell});
    if (!layout_.animatesWinningSymbols) {
        if (Sprite* sprite = border(cell.reel, cell.cell)) {
            sprite->setSequence(kStillSequence);
            sprite->play();
        }
        return;
    }
    Sprite* sprite = reels_.cell(cell.reel, cell.cell);
    if (sprite == nullptr)
        return;
    switch (canyonAnimation(cell.symbol)) {
        case SymbolAnimation::FrameList:
            sprite->setSequence(sequenceName(cell.symbol));
            sprite->play();
            return;
        case SymbolAnimation::Flip:
            return startEffect(*sprite, true);
        case SymbolAnimation::Dim:
            // The dim effect blinks the symbol out and in: calm mode leaves it still.
            if (calmModeOn(context_))
                return;
            return startEffect(*sprite, false);
    }
}

void CellHighlights::startEffect(Sprite& sprite, bool flip) {
    if (effects_.size() == effects_.capacity())
        return;  // more cells than any win has: never reached
    effects_.push_back({this, &sprite, flip, kAnimationCycles, context_.runtime.msSinceStart()});
    startCycle(effects_.back());
}

void CellHighlights::startCycle(Effect& effect) {
    if (effect.cyclesLeft <= 0)
        return;
    effect.cyclesLeft -= 1;
    Transitions& tweens = context_.stage->transitions();
    const std::string& tag = effect.flip ? kFlipTag : kDimTag;
    // The last move ends up to a frame late; the next cycle keeps to its own start all the same.
    const double late = context_.runtime.msSinceStart() - effect.cycleStart;
    effect.cycleStart += kAnimationCycleMs;
    for (std::size_t i = 0; i < kCycle.size(); ++i) {
        TweenOptions options{kStepMs, std::max(0.0, kCycle[i].delay - late), tag, nullptr};
        if (i + 1 == kCycle.size()) {
            Effect* next = &effect;
            options.onComplete = [next] { next->owner->startCycle(*next); };
        }
        tweens.to(*effect.sprite, lookOf(effect.flip, kCycle[i].away, layout_.frameWidth),
                  std::move(options));
    }
}

void CellHighlights::clear() {
    if (layout_.animatesWinningSymbols) {
        Transitions& tweens = context_.stage->transitions();
        tweens.cancelTag(kFlipTag);
        tweens.cancelTag(kDimTag);
        effects_.clear();
        for (int r = 1; r <= kMaxReels; ++r) {
            for (int c = 1; c <= layout_.cellsPerReel(); ++c) {
                Sprite* sprite = reels_.cell(r, c);
                if (sprite == nullptr)
                    continue;
                if (sprite->sequenceName() != kStillSequence) {
                    sprite->setSequence(kStillSequence);
                    sprite->setFrame(reels_.motion().symbol(r, c));
                }
                sprite->cornerOffsets = {};
                sprite->alpha = 1;
            }
        }
    } else {
        for (const CellRef& ref : started_) {
            if (Sprite* sprite = border(ref.reel, ref.cell)) {
                sprite->pause();
                sprite->setFrame(BoardPicture::borderFrames);
            }
        }
    }
    started_.clear();
}
