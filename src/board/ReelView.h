#pragma once

#include <optional>
#include <vector>

#include "board/BoardLayout.h"
#include "board/ReelMotion.h"
#include "platform/Runtime.h"

struct GameContext;
class Group;
class Random;
class Sprite;

// The reel cells of a board on screen: one sprite of the board's symbol sheet per cell (the hidden
// cell included), anchored at its top-left corner and scaled to the cell, moved frame by frame by a
// ReelMotion while the reels spin. Canyon cells carry the frame-list sequences of their symbol
// animations besides the base sequence "seq" that shows a still symbol by its frame number.
class ReelView {
  public:
    // random: the source for looks that draws the symbols of new and spinning cells; it must outlive this.
    ReelView(GameContext& context, const BoardLayout& layout, const SpinTiming& timing, Random& random);
    ~ReelView();
    ReelView(const ReelView&) = delete;
    ReelView& operator=(const ReelView&) = delete;

    // Builds the cells in group, each showing a random symbol, all at rest.
    void build(Group& group);
    // The reels' timing from the next start on (ReelMotion::setTiming).
    void setTiming(const SpinTiming& timing) { motion_.setTiming(timing); }
    // startReels: moveReels runs on every frame from now on; held cells stay still, and moving cells
    // are hidden while they pass behind one.
    void start(const Grid& grid, const ReelMotion::Held& held = {});
    // stopReels: moveReels stops; every cell rests on its place showing its symbol of grid.
    void stop(const Grid& grid);
    // A cell shows symbol now (a feature changed the grid while it is shown).
    void showSymbol(int reel, int cell, int symbol);
    // Stops moving without landing (the screen is going away).
    void halt();

    bool isSpinning() const { return motion_.isRunning(); }
    const ReelMotion& motion() const { return motion_; }
    // The sprite of a cell, 1-based; nullptr before build.
    Sprite* cell(int reel, int cell) const;
    // The sprites of every cell, by reel then cell from the top.
    const std::vector<std::vector<Sprite*>>& cells() const { return cells_; }

  private:
    void moveReels();
    void showCell(int reel, int cell);

    GameContext& context_;
    const BoardLayout& layout_;
    Random& random_;
    ReelMotion motion_;
    std::vector<std::vector<Sprite*>> cells_;
    FrameCallbackId mover_ = 0;
};

// The reel geometry of a board in screen units for the given frame (the context's scales).
ReelMotion::Geometry reelGeometry(const GameContext& context, const BoardLayout& layout);
