/*
 * Puts the Deer super spin on screen by switching layers that the build methods create once. The
 * tint is switched by visibility; the covers, fire stack and sprite by opacity. Cover opacity is
 * also the record of which cells are held: showCovers and hideCovers write it, holds and describe
 * read it back. The effect uses both the fire stack and the sprite, so buildOverCells and
 * buildOverFrame come before playSuperSpinEffect. Calls that change the picture return early once
 * the screen is no longer live.
 */
#include "board/DeerSuperSpinView.h"

#include "app/GameContext.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Shapes.h"
#include "platform/Sprite.h"
#include "slots/BoardModel.h"
#include "ui/UtilityImage.h"

namespace {

constexpr int kEffectChannel = 2;
constexpr double kShakeMs = 1000;
constexpr double kSpriteMs = 1200;
constexpr double kStillTitleFadeMs = 200;
constexpr double kTintOpacity = 0.3;
constexpr int kCoverSource = 171;
constexpr double kStackSourceWidth = 177, kStackSourceHeight = 577;
// The sprite is drawn at the size it is shown, so its frames are the burst's shape.
constexpr int kSpriteFrameWidth = 636, kSpriteFrameHeight = 315;
constexpr int kSpriteFrames = 30;
constexpr Point kSpriteAt = {2.2, -10.125};

}  // namespace

void DeerSuperSpinView::buildUnderReels(Group& group) {
    const GlobalVariable& g = parts_.context.globals;
    UtilityImage::Property record;
    record.width = GlobalVariable::boardBackgroundWidth;
    record.height = GlobalVariable::boardBackgroundHeight;
    record.scale = {g.xScale, g.yScale};
    record.color = GlobalVariable::RoulettePurple;
    tint_ = UtilityImage::createRect(parts_.context, group, record);
    tint_->alpha = kTintOpacity;
    tint_->isVisible = false;
}

void DeerSuperSpinView::buildOverCells(Group& group) {
    GameContext& ctx = parts_.context;
    const GlobalVariable& g = ctx.globals;
    const BoardLayout& l = parts_.layout;
    // Reel by reel, cells counted from the hidden one down. coverOf computes its index from this
    // order, so the two must change together.
    std::vector<Point> places;
    for (int r = 1; r <= kMaxReels; ++r) {
        for (int c = 1; c <= l.cellsPerReel(); ++c)
            places.push_back(l.cellTopLeft(r, c));
    }
    // Over the three visible cells of reel 1, under the covers, so their HELD tags show.
    UtilityImage::Property stack;
    stack.file = parts_.layout.artFolder + "fireStackImage.png";
    // Stretches the picture to one cell wide and to the height of the visible window: with three
    // rows, three cell heights plus the two gaps between them.
    stack.scale = {g.xScale * l.cellWidth / kStackSourceWidth,
                   g.yScale * (l.rows * l.cellHeight + (l.rows - 1) * l.gapY) / kStackSourceHeight};
    stack.align = "centertop";
    // The picture hangs from its top centre, hence half a cell to the right of the reel's left
    // edge.
    stack.location = Point{kReelLeft + l.cellWidth / 2, kReelTop};
    stack.alpha = 0;
    fireStack_ = UtilityImage::createImage(ctx, group, stack);
    // One record serves both arrays and only the file changes between them, so the same index
    // means the same cell in fireCovers_ and wildCovers_.
    UtilityImage::Property cover;
    cover.scale = {g.xScale * l.cellWidth / kCoverSource, g.yScale * l.cellHeight / kCoverSource};
    cover.align = "lefttop";
    cover.location = places;
    // Since holds tests for opacity above 0, no cell counts as held after the build.
    cover.alpha = 0;
    cover.file = parts_.layout.artFolder + "fireImage.png";
    fireCovers_ = UtilityImage::createImageArray(ctx, group, cover);
    cover.file = parts_.layout.artFolder + "wildImage.png";
    wildCovers_ = UtilityImage::createImageArray(ctx, group, cover);
}

void DeerSuperSpinView::buildOverFrame(Group& group) {
    const GlobalVariable& g = parts_.context.globals;
    const BoardLayout& l = parts_.layout;
    UtilityImage::Property record;
    const std::string file = parts_.layout.artFolder + "superSpinSprite.png";
    record.file = file;
    record.width = kSpriteFrameWidth;
    record.height = kSpriteFrameHeight;
    record.numFrames = kSpriteFrames;
    record.time = kSpriteMs;
    record.loop = 1;
    // 1.4 times the reels' width, 1.1 times the window's height.
    const double width = 1.4 * (5 * l.cellWidth + 5 * l.gapX);
    const double height = 1.1 * (l.rows * l.cellHeight + (l.rows - 1) * l.gapY);
    // Width and height are scaled separately, so the burst follows the board's proportions. With
    // cells 100 wide and no gaps the width is 1.4 x 500 = 700, a factor of 700 / 636, about 1.1.
    record.scale = {g.xScale * width / kSpriteFrameWidth, g.yScale * height / kSpriteFrameHeight};
    record.location = kSpriteAt;
    record.alpha = 0;
    sprite_ = UtilityImage::createSprite(parts_.context, group, record);
    // Takes the sprite itself as well as its file, so it has to follow createSprite.
    stillTitle_.build(group, file, *sprite_);
}

void DeerSuperSpinView::setTintVisible(bool visible) {
    if (!parts_.live)
        return;
    // Before buildUnderReels there is no tint and the call does nothing.
    if (tint_ != nullptr)
        tint_->isVisible = visible;
}

void DeerSuperSpinView::playSuperSpinEffect() {
    if (!parts_.live)
        return;
    if (sprite_ == nullptr)
        return;
    parts_.shakeBackground(kShakeMs);
    // No sound of its own: the super-spin music on channel 1 is the spin driver's.
    parts_.stopChannel(kEffectChannel);
    // Set ahead of the calm-mode branch so that both modes show the stack. The timer below leaves
    // it alone; it stays until hideFireStack.
    fireStack_->alpha = 1;
    // The sprite is a burst of fire: calm mode keeps to the fire stack and the words.
    if (calmModeOn(parts_.context)) {
        stillTitle_.show(parts_, parts_.paced(kSpriteMs), parts_.paced(kStillTitleFadeMs));
        return;
    }
    sprite_->alpha = 1;
    // Selecting the sequence again before play makes a repeated effect start from the first frame,
    // not from where the last pause left it.
    sprite_->setSequence("seq");
    sprite_->play();
    // The timer captures the sprite pointer rather than this, so the callback touches nothing else
    // of the view.
    Sprite* sprite = sprite_;
    parts_.timers.after(parts_.paced(kSpriteMs), [sprite] {
        sprite->alpha = 0;
        sprite->pause();
    });
}

void DeerSuperSpinView::hideFireStack() {
    if (!parts_.live)
        return;
    if (fireStack_ != nullptr)
        fireStack_->alpha = 0;
}

// Turns a 1-based reel and cell into the flat index used by buildOverCells. With 4 cells per reel,
// reel 2 cell 3 gives (2 - 1) x 4 + 2 = 6.
Image* DeerSuperSpinView::coverOf(CoverKind kind, const CellRef& cell) const {
    const auto& covers = kind == CoverKind::Fire ? fireCovers_ : wildCovers_;
    const int cells = parts_.layout.cellsPerReel();
    // Both numbers are checked before the index is computed, because a wrong cell can still give a
    // valid index: with 4 cells per reel, cell 5 of reel 1 would land on index 4, the first cell
    // of reel 2.
    if (cell.reel < 1 || cell.reel > kMaxReels || cell.cell < 1 || cell.cell > cells)
        return nullptr;
    const auto i = static_cast<std::size_t>((cell.reel - 1) * cells + (cell.cell - 1));
    // The vectors are empty until buildOverCells has run, so an early call gets nullptr here.
    return i < covers.size() ? covers[i] : nullptr;
}

const Image* DeerSuperSpinView::cover(CoverKind kind, int reel, int cell) const {
    return coverOf(kind, {static_cast<std::uint8_t>(reel), static_cast<std::uint8_t>(cell)});
}

// Leaves the live check to its two callers. Entries without an image are skipped, and a repeated
// entry only sets the same opacity again.
void DeerSuperSpinView::setCovers(std::span<const Cover> covers, double alpha) {
    for (const Cover& c : covers) {
        if (Image* image = coverOf(c.kind, c.cell))
            image->alpha = alpha;
    }
}

void DeerSuperSpinView::showCovers(std::span<const Cover> covers) {
    if (!parts_.live)
        return;
    setCovers(covers, 1);
}

void DeerSuperSpinView::hideCovers(std::span<const Cover> covers) {
    if (!parts_.live)
        return;
    setCovers(covers, 0);
}

// Either kind of cover is enough. A cell showing both fire and wild stays held until both have
// been hidden.
bool DeerSuperSpinView::holds(const CellRef& cell) const {
    for (const CoverKind kind : {CoverKind::Fire, CoverKind::Wild}) {
        const Image* image = coverOf(kind, cell);
        if (image != nullptr && image->alpha > 0)
            return true;
    }
    return false;
}

// Covers are listed by reel, then cell, with fire before wild, whatever order they were shown in.
nlohmann::json DeerSuperSpinView::describe() const {
    nlohmann::json covers = nlohmann::json::array();
    const int cells = parts_.layout.cellsPerReel();
    for (int r = 1; r <= kMaxReels; ++r) {
        for (int c = 1; c <= cells; ++c) {
            for (const CoverKind kind : {CoverKind::Fire, CoverKind::Wild}) {
                const Image* image = cover(kind, r, c);
                if (image != nullptr && image->alpha > 0)
                    covers.push_back({r, c, kind == CoverKind::Fire ? "fire" : "wild"});
            }
        }
    }
    return {{"tint", tint_ != nullptr && tint_->isVisible},
            {"fireStack", fireStack_ != nullptr && fireStack_->alpha > 0},
            {"superSpinEffect", sprite_ != nullptr && sprite_->alpha > 0},
            {"stillTitle", stillTitle_.isShown()},
            {"covers", covers}};
}
