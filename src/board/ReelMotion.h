#pragma once

#include <array>

#include "board/SpinTiming.h"
#include "slots/SpinResult.h"

class Random;

// The frame-counted motion of a board's reels, without the pictures: where every cell is (screen y,
// content units) and which symbol it shows. Each reel's cells form a loop that scrolls down one step
// per frame; a cell leaving at the bottom re-enters at the top with a new symbol, random until its
// reel's last travel, then its final one, so that it lands on its resting place one step past it at
// most. Reel r starts spinStartDelay[r] frames late and parks after spinStartDelay[r] +
// oneCircleTravelFrame x totalCircleNumber[r] + 2 frames. Typical use:
//   ReelMotion reels(timing, geometry, 13);  reels.showRandom(random);
//   reels.start(grid);  every frame: reels.step(random);  at totalSpinTime: reels.stop(grid);
class ReelMotion {
  public:
    using Table = std::array<std::array<double, kMaxCells>, kMaxReels>;
    // Cells that stay on their place through a spin (the Deer's held cells during its re-spins).
    using Held = std::array<std::array<bool, kMaxCells>, kMaxReels>;

    // Where the cells of the reels go: the top of the hidden cell (a wrapping cell re-enters there),
    // the bottom of the loop (one cell pitch below the top of the last visible cell) and each cell's
    // resting y, all in screen units.
    struct Geometry {
        int cellsPerReel = 0;  // totalObject: rows + 1
        double yMinLocation = 0;
        double yMaxLocation = 0;
        Table endingLocation{};
    };

    // At rest: each cell on its place, its phase matching its place; symbols 0 until shown.
    ReelMotion(const SpinTiming& timing, const Geometry& geometry, int symbolCount);

    // The timing of the spins from the next start on (quick spin's or the design's); at rest only, since
    // a cell's phase follows its travel time.
    void setTiming(const SpinTiming& timing);
    // Every cell shows a random symbol from 1 to symbolCount (a new screen).
    void showRandom(Random& random);
    // The reels start moving towards grid; held cells stay where they are, showing their symbol of grid.
    void start(const Grid& grid, const Held& held = {});
    // moveReels: one frame of motion; symbols drawn at wraps come from random.
    void step(Random& random);
    // stopReels: every cell at rest on its place, showing its symbol of grid; the counters reset.
    void stop(const Grid& grid);
    // A cell shows symbol from now on (a feature changed it).
    void setSymbol(int reel, int cell, int symbol);

    bool isRunning() const { return running_; }
    int spinFrameCount() const { return spinFrameCount_; }
    // Screen y of a cell's top and its symbol; reel and cell 1-based.
    double y(int reel, int cell) const { return y_[reel - 1][cell - 1]; }
    int symbol(int reel, int cell) const { return symbol_[reel - 1][cell - 1]; }
    int cellsPerReel() const { return geometry_.cellsPerReel; }
    double distancePerFrame() const { return distancePerFrame_; }
    bool isHeld(int reel, int cell) const { return held_[reel - 1][cell - 1]; }
    // True when a moving cell lies over a held cell's place (the screen hides it there, so that it
    // passes behind the held symbol).
    bool isBehindHeld(int reel, int cell) const;
    // The symbol of the cell nearest each visible row's resting place: grid[reel - 1][row - 1].
    Grid visibleSymbols() const;

  private:
    void rest();

    SpinTiming timing_;
    Geometry geometry_;
    int symbolCount_;
    double distancePerFrame_;
    bool running_ = false;
    int spinFrameCount_ = 0;
    Grid final_{};
    Held held_{};
    Table y_{};
    Table currentFrameInCircle_{};
    std::array<std::array<int, kMaxCells>, kMaxReels> currentFrame_{};
    std::array<std::array<int, kMaxCells>, kMaxReels> currentCircle_{};
    std::array<std::array<int, kMaxCells>, kMaxReels> symbol_{};
};
