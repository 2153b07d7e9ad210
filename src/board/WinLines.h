#pragma once

#include <span>
#include <vector>

#include "board/BoardLayout.h"
#include "board/LineBadges.h"
#include "platform/Geometry.h"
#include "platform/TimerGroup.h"

struct GameContext;
class Group;
class Line;
class Random;
struct BoardModel;

// The path of payline line (1-based) in design units. Deer and Jungle: through the centres of its
// five cells. Canyon: around each of the first count cells (eight points: left middle, the corners
// clockwise from the top left, the top corners again, right middle), then through the centres of the
// rest, so that a line won with count symbols has its winning run boxed.
std::vector<Point> linePath(const BoardLayout& layout, const BoardModel& model, int line, int count);

// The winning-line cycle of a board: the first winning line is drawn at once, and with more than one
// a repeating timer shows the next every eachLineTime ms, round and round, each in a new random colour
// (Canyon: one of the four line colours; Deer and Jungle: any colour). Deer and Jungle sound the line
// sound before every drawing (channel 2, stop first). Each line drawn carries its number in a badge at
// both its ends (LineBadges). The paths are computed when this is made.
class WinLines {
  public:
    // random: the source for looks that draws the colours; it must outlive this.
    WinLines(GameContext& context, const BoardLayout& layout, const BoardModel& model, Random& random,
             double eachLineTime);
    ~WinLines();
    WinLines(const WinLines&) = delete;
    WinLines& operator=(const WinLines&) = delete;

    // Builds the win-line layer in group (empty until a line is drawn), then the layer of its badges.
    void build(Group& group);
    // showWinningLines: lines are the winning line numbers, counts their winning runs from reel 1.
    void show(std::span<const int> lines, std::span<const int> counts);
    // Cancels the cycle's timer and removes the drawn line.
    void clear();
    // Cancels the cycle's timer only; the drawn line stays.
    void stopCycle();

    // The line drawn now, 0 when none.
    int shownLine() const { return shownLine_; }
    // The numbers at the drawn line's ends, left first; empty while no line is drawn.
    std::vector<std::string> shownNumbers() const { return badges_.shown(); }
    // The drawn polyline, or nullptr.
    const Line* drawnLine() const { return drawn_; }
    bool isCycling() const { return cycle_.pendingCount() > 0; }

  private:
    void draw(std::size_t index);
    void next();
    const std::vector<Point>& pathOf(int line, int count) const;

    GameContext& context_;
    const BoardLayout& layout_;
    const BoardModel& model_;
    Random& random_;
    double eachLineTime_;
    std::vector<std::vector<Point>> paths_;  // Canyon: (line - 1) * 5 + (count - 1); others: line - 1
    Group* layer_ = nullptr;
    Line* drawn_ = nullptr;
    int shownLine_ = 0;
    std::vector<int> lines_;
    std::vector<int> counts_;
    std::size_t currentLineIndex_ = 0;  // 0-based index of the next line to draw
    TimerGroup cycle_;                  // the one repeating timer of the cycle
    LineBadges badges_;
};
