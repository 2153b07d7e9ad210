/*
 * Draws the winning lines of a settled spin one at a time. The constructor works out every path
 * beforehand; show() copies the lines and their counts, draws the first, and with more than one
 * sets a timer whose next() draws the others in turn. draw() replaces the previous line and gives
 * the badges the same colour. build() has to come first, as draw() does nothing without its layer.
 */
#include "board/WinLines.h"

#include <algorithm>

#include "app/GameContext.h"
#include "board/BoardData.h"
#include "core/Random.h"
#include "platform/Audio.h"
#include "platform/Group.h"
#include "platform/Runtime.h"
#include "platform/Shapes.h"
#include "slots/BoardModel.h"
#include "ui/UtilityImage.h"

namespace {

constexpr double kLineWidth = 3;
constexpr int kLineSoundChannel = 2;

}  // namespace

// The points of a line from the first reel to the last. On a boxed board the first count reels are
// outlined and the rest crossed at their centres, so a count of 3 on 5 reels gives 3 x 8 + 2 = 26
// points; a count of 0 outlines none.
std::vector<Point> linePath(const BoardLayout& layout, const BoardModel& model, int line, int count) {
    const bool boxed = layout.boxesWinningCells;
    const double w = layout.cellWidth, h = layout.cellHeight;
    std::vector<Point> path;
    for (int reel = 1; reel <= model.reels; ++reel) {
        const Point p = layout.cellTopLeft(reel, model.cellOfLine(line, reel));
        if (boxed && reel <= count) {
            // The outline enters at the middle of the left side and leaves at the middle of the
            // right, going over the left half-side and the top twice, so one unbroken stroke
            // carries on to the next reel.
            path.insert(path.end(), {{p.x, p.y + h / 2},
                                     {p.x, p.y},
                                     {p.x + w, p.y},
                                     {p.x + w, p.y + h},
                                     {p.x, p.y + h},
                                     {p.x, p.y},
                                     {p.x + w, p.y},
                                     {p.x + w, p.y + h / 2}});
        } else {
            path.push_back({p.x + w / 2, p.y + h / 2});
        }
    }
    return path;
}

WinLines::WinLines(GameContext& context, const BoardLayout& layout, const BoardModel& model, Random& random,
                   double eachLineTime)
    : context_(context),
      layout_(layout),
      model_(model),
      random_(random),
      eachLineTime_(eachLineTime),
      cycle_(context.runtime) {
    const int lines = model.totalLineBet;
    const bool boxed = layout.boxesWinningCells;
    for (int line = 1; line <= lines; ++line) {
        if (!boxed) {
            paths_.push_back(linePath(layout, model, line, 0));
            continue;
        }
        // Boxed boards keep one path per line and count, stored line by line; pathOf() relies on
        // this order.
        for (int count = 1; count <= model.reels; ++count)
            paths_.push_back(linePath(layout, model, line, count));
    }
    lines_.reserve(static_cast<std::size_t>(lines));
    counts_.reserve(static_cast<std::size_t>(lines));
}

WinLines::~WinLines() {
    // The timer's callback holds this, so it must not outlive the object.
    stopCycle();
}

void WinLines::build(Group& group) {
    layer_ = group.newGroup();
    badges_.build(context_, *group.newGroup());
}

const std::vector<Point>& WinLines::pathOf(int line, int count) const {
    const int lines = static_cast<int>(model_.totalLineBet);
    line = std::clamp(line, 1, lines);
    if (!layout_.boxesWinningCells)
        return paths_[static_cast<std::size_t>(line - 1)];
    count = std::clamp(count, 1, model_.reels);
    return paths_[static_cast<std::size_t>((line - 1) * model_.reels + (count - 1))];
}

void WinLines::show(std::span<const int> lines, std::span<const int> counts) {
    // Clearing comes before the lists change, so the old cycle never runs on the new ones; an
    // empty show therefore just removes what was drawn.
    clear();
    if (lines.empty())
        return;
    lines_.assign(lines.begin(), lines.end());
    counts_.assign(counts.begin(), counts.end());
    // Lines without a count are taken as winning on all reels, and surplus counts are dropped, so
    // both lists share one index.
    counts_.resize(lines_.size(), model_.reels);
    draw(0);
    if (lines_.size() == 1)
        return;
    currentLineIndex_ = 1;
    cycle_.after(
        eachLineTime_, [this] { next(); }, 0);
}

void WinLines::next() {
    draw(currentLineIndex_);
    // Wraps to the first line after the last: with three lines the indexes run 0 (from show), 1,
    // 2, 0.
    currentLineIndex_ = (currentLineIndex_ + 1) % lines_.size();
}

void WinLines::draw(std::size_t index) {
    if (layer_ == nullptr)
        return;
    if (drawn_ != nullptr)
        drawn_->removeSelf();
    drawn_ = nullptr;
    if (!layout_.boxesWinningCells && context_.gameSettings.soundOn) {
        Audio& audio = *context_.audio;
        if (audio.isChannelPlaying(kLineSoundChannel))
            audio.stopChannel(kLineSoundChannel);
        audio.playSound(BoardSound::winLine, kLineSoundChannel);
    }
    UtilityImage::Property record;
    record.location = pathOf(lines_[index], counts_[index]);
    record.width = kLineWidth;
    if (layout_.boxesWinningCells) {
        const auto& colours = GlobalVariable::lineColors;
        // uniform counts from 1, hence the -1 for the index. This branch takes one draw from the
        // shared random source, the other three, each giving 0.01 to 1.
        record.color =
            colours[static_cast<std::size_t>(random_.uniform(1, static_cast<int>(colours.size())) - 1)];
    } else {
        record.color = {random_.uniform(1, 100) / 100.0, random_.uniform(1, 100) / 100.0,
                        random_.uniform(1, 100) / 100.0, 1};
    }
    drawn_ = UtilityImage::createLine(context_, *layer_, record);
    shownLine_ = lines_[index];
    const Colour& c = record.color;
    badges_.show(context_, layout_, model_, shownLine_, {c.r, c.g, c.b, c.a});
}

void WinLines::stopCycle() {
    cycle_.cancelAll();
}

void WinLines::clear() {
    stopCycle();
    if (drawn_ != nullptr)
        drawn_->removeSelf();
    drawn_ = nullptr;
    // Lines are numbered from 1, so 0 means none is shown.
    shownLine_ = 0;
    badges_.hide();
}
