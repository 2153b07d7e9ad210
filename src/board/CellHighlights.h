#pragma once

#include <string>
#include <vector>

#include "board/BoardLayout.h"
#include "slots/SpinResult.h"

struct GameContext;
class Group;
class ReelView;
class Sprite;

// The winning cells of a settled spin on screen. Canyon animates the cells' own symbols: a frame-list
// sequence, or 20 cycles of the flip or dim effect, run as tweens tagged "spinEffect" and
// "dimEffect" so that all running ones stop at once. Deer and Jungle play the border sprite of each
// winning cell (every board has the borders; only these two use them). A cell on several lines is
// started once per line. In calm mode (as it stands when a cell is highlighted) a dimming symbol,
// which would blink, stays still; it is counted all the same.
class CellHighlights {
  public:
    static inline const std::string kFlipTag = "spinEffect";
    static inline const std::string kDimTag = "dimEffect";

    // reels must outlive this.
    CellHighlights(GameContext& context, const BoardLayout& layout, ReelView& reels);
    ~CellHighlights();
    CellHighlights(const CellHighlights&) = delete;
    CellHighlights& operator=(const CellHighlights&) = delete;

    // Builds one border sprite per cell in group, resting on its last frame.
    void buildBorders(Group& group);
    // highlightCell: one cell of a winning run; on Canyon symbol is the line's symbol or the wild.
    void highlight(const WinningCell& cell);
    // Stops every highlight: Canyon cells back to their still symbol, opaque and unturned; borders
    // back to their last frame.
    void clear();

    // Highlights started since the last clear, duplicates included.
    int count() const { return static_cast<int>(started_.size()); }
    // The border sprite of a cell, 1-based; nullptr before buildBorders.
    Sprite* border(int reel, int cell) const;

  private:
    // One flip or dim effect on one cell: a cycle of four 500 ms tweens, the last starting the next.
    struct Effect {
        CellHighlights* owner = nullptr;
        Sprite* sprite = nullptr;
        bool flip = false;
        int cyclesLeft = 0;
        double cycleStart = 0;  // clock time the next cycle is due, so that cycles do not drift
    };
    void startCycle(Effect& effect);
    void startEffect(Sprite& sprite, bool flip);

    GameContext& context_;
    const BoardLayout& layout_;
    ReelView& reels_;
    std::vector<std::vector<Sprite*>> borders_;
    std::vector<CellRef> started_;
    // Fixed capacity, so the tweens' pointers into it stay valid; reused from spin to spin.
    std::vector<Effect> effects_;
};
