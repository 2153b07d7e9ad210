/*
 * Puts one board's screen together from its parts and passes the game's presentation calls on to
 * them. build() creates the parts from the bottom layer up, since what is created later is drawn
 * on top. From then until stop(), calls such as startReels or setHud reach the reels, highlights,
 * lines or HUD; outside that span the live() check drops them. The feature view works through
 * parts_, which carries the shared layout, timers, reels, background and its own live flag.
 */
#include "board/BoardScreen.h"

#include "app/GameContext.h"
#include "board/Board.h"
#include "board/BoardData.h"
#include "board/BoardHistoryButton.h"
#include "board/FeatureViewTable.h"
#include "platform/Button.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "ui/EdgeBars.h"
#include "ui/UtilityImage.h"

// Members are initialised in the order the header declares them. parts_ is filled from layout_,
// model_, timers_ and reels_, and feature_ is made from parts_, so those must stay declared before
// it.
BoardScreen::BoardScreen(GameContext& context, const BoardModel& board)
    : context_(context),
      layout_(boardLayout(board)),
      model_(board),
      timers_(context.runtime),
      reels_(context, layout_, boardData(board).timing, context.effectsRandom),
      highlights_(context, layout_, reels_),
      lines_(context, layout_, model_, context.effectsRandom, boardData(board).timing.eachLineTime),
      hud_(context),
      parts_{context, layout_, model_, timers_, reels_, nullptr},
      feature_(featureViewOf(boardData(board)).makeView(parts_)) {}

// A screen already stopped passes through here without effect, as stop() returns at once the
// second time.
BoardScreen::~BoardScreen() {
    stop();
}

void BoardScreen::build(Group& view, Board& board) {
    if (built_)
        return;
    const GlobalVariable& g = context_.globals;
    UtilityImage::Property full;
    full.scale = {g.xScale, g.yScale};

    // The background takes the cover scale, while the frame further down takes the plain x and y
    // scales.
    UtilityImage::Property cover;
    const AxisPair coverScale = g.coverScale();
    cover.scale = {coverScale.x, coverScale.y};
    cover.file = std::string(layout_.background);
    background_ = UtilityImage::createImage(context_, view, cover);
    // Set before the first feature build call, as the feature view reaches the background only
    // through parts_.
    parts_.background = background_;
    feature_->buildUnderReels(view);
    reels_.build(view);
    feature_->buildOverCells(view);
    // Exactly one of the two buildBorders calls runs: here the frame is drawn over the borders,
    // further down the borders lie over the frame.
    if (!layout_.bordersOverFrame)
        highlights_.buildBorders(view);
    buildEdgeBars(context_, view, BoardPicture::bars);
    full.file = std::string(BoardPicture::frame);
    UtilityImage::createImage(context_, view, full);
    if (layout_.bordersOverFrame)
        highlights_.buildBorders(view);
    feature_->buildOverFrame(view);
    slamTargets_ = SlamTargets::build(context_, view, layout_, board.driver());
    BoardHistoryButton::build(context_, view, board.controls());
    hud_.build(view, board);
    // The targets are created before the buttons so that they lie beneath them, but they can be
    // fitted to the spin button only once hud_.build has made it.
    slamTargets_.fitUnder(*hud_.button(BoardButton::Spin));
    lines_.build(view);
    hud_.buildCountdown(view);
    built_ = true;
    // A screen stopped before it was built stays dead for the feature view too.
    parts_.live = !stopped_;
}

void BoardScreen::stop() {
    if (stopped_)
        return;
    // Both flags change before anything is cancelled, so a call arriving during the shutdown is
    // already ignored.
    stopped_ = true;
    parts_.live = false;
    timers_.cancelAll();
    reels_.halt();
    lines_.stopCycle();
}

void BoardScreen::setSpinPace(const SpinTiming& reels, double showShare) {
    if (!live())
        return;
    reels_.setTiming(reels);
    parts_.showShare = showShare;
}

void BoardScreen::startReels(const Grid& grid) {
    if (!live())
        return;
    // The covers of a Deer super spin frame their held symbols, which must not spin beneath them.
    ReelMotion::Held held{};
    // Reels and cells count from 1 and the array from 0, so reel 5, cell 1 goes to held[4][0]. The
    // hidden top cell is asked about as well, and entries beyond cellsPerReel() keep their initial
    // false.
    for (int r = 1; r <= kMaxReels; ++r) {
        for (int c = 1; c <= layout_.cellsPerReel(); ++c)
            held[r - 1][c - 1] =
                feature_->holds({static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(c)});
    }
    reels_.start(grid, held);
}

void BoardScreen::stopReels(const Grid& grid) {
    if (live())
        reels_.stop(grid);
}

void BoardScreen::flyStars() {
    if (live())
        hud_.flyStars();
}

void BoardScreen::clearWinPresentation() {
    if (!live())
        return;
    lines_.clear();
    highlights_.clear();
}

void BoardScreen::highlightCell(const WinningCell& cell) {
    if (live())
        highlights_.highlight(cell);
}

void BoardScreen::showWinningLines(std::span<const int> lines, std::span<const int> counts) {
    if (live())
        lines_.show(lines, counts);
}

// Has no live() check: stop() makes the same call, even for a screen that was never built.
void BoardScreen::stopLineCycle() {
    lines_.stopCycle();
}

// Handed out in any state; the feature view checks parts_.live itself.
FeatureView& BoardScreen::featureView() {
    return feature_->view();
}

void BoardScreen::setHud(const HudTexts& texts) {
    if (live())
        hud_.setTexts(texts);
}

void BoardScreen::setLevel(int level, double fillRatio) {
    if (live())
        hud_.setLevel(level, fillRatio);
}

void BoardScreen::setCountdownText(std::string_view text) {
    if (live())
        hud_.setCountdownText(text);
}

void BoardScreen::setButtonEnabled(BoardButton button, bool enabled) {
    if (live())
        hud_.setButtonEnabled(button, enabled);
}

void BoardScreen::setSpinButtonVisible(bool visible) {
    if (live())
        hud_.setSpinButtonVisible(visible);
}

void BoardScreen::setAutoSpinMarkerVisible(bool visible) {
    if (live())
        hud_.setAutoSpinMarkerVisible(visible);
}

void BoardScreen::setAutoSpinsLeft(std::optional<std::int64_t> left) {
    if (live())
        hud_.setAutoSpinsLeft(left);
}

void BoardScreen::setFreeSpinMarkerVisible(bool visible) {
    if (live())
        hud_.setFreeSpinMarkerVisible(visible);
}

void BoardScreen::refreshBoostSwitches(int useBoostNumber) {
    if (live())
        hud_.refreshBoostSwitches(useBoostNumber);
}

void BoardScreen::setBoostPanelVisible(bool visible) {
    if (live())
        hud_.setBoostPanelVisible(visible);
}

// Answers true when the screen is not live or has no spin button, so true alone does not prove a
// press.
bool BoardScreen::isSpinHeld() const {
    const Button* spin = live() ? hud_.button(BoardButton::Spin) : nullptr;
    return spin == nullptr || spin->isHeld();
}
