/*
 * Moves each cell by a fixed distance per frame and counts frames to decide when it wraps, takes
 * its final symbol and parks. start puts the cells at rest and stores the target grid, step
 * advances them one frame, and stop forces the end state from wherever they are. Reaching the
 * parking place does not end the spin: step keeps parked cells in place until stop is called. A
 * cell's phase and its resting place must agree, which is why both are set together in rest.
 */
#include "board/ReelMotion.h"

#include <cmath>

#include "core/Random.h"

ReelMotion::ReelMotion(const SpinTiming& timing, const Geometry& geometry, int symbolCount)
    : timing_(timing),
      geometry_(geometry),
      symbolCount_(symbolCount),
      distancePerFrame_((geometry.yMaxLocation - geometry.yMinLocation) / timing.oneCircleTravelFrame) {
    rest();
}

// With 4 cells and a travel of 20 frames the phases are 0, 5, 10 and 15. Symbols and held cells
// are left alone.
void ReelMotion::rest() {
    const int cells = geometry_.cellsPerReel;
    for (int r = 0; r < kMaxReels; ++r) {
        for (int c = 0; c < cells; ++c) {
            // The phase matches the place, so each cell's last wrap comes just before its reel parks.
            currentFrameInCircle_[r][c] = static_cast<double>(c) / cells * timing_.oneCircleTravelFrame;
            currentFrame_[r][c] = 0;
            currentCircle_[r][c] = 0;
            y_[r][c] = geometry_.endingLocation[r][c];
        }
    }
    spinFrameCount_ = 0;
}

void ReelMotion::setTiming(const SpinTiming& timing) {
    if (running_)
        return;
    timing_ = timing;
    distancePerFrame_ = (geometry_.yMaxLocation - geometry_.yMinLocation) / timing.oneCircleTravelFrame;
    rest();
}

void ReelMotion::showRandom(Random& random) {
    for (int r = 0; r < kMaxReels; ++r) {
        for (int c = 0; c < geometry_.cellsPerReel; ++c)
            symbol_[r][c] = random.uniform(1, symbolCount_);
    }
}

// Held cells take their symbol now because step skips them and would never hand it over. The
// others keep their old symbol until their first wrap.
void ReelMotion::start(const Grid& grid, const Held& held) {
    rest();
    final_ = grid;
    held_ = held;
    for (int r = 0; r < kMaxReels; ++r) {
        for (int c = 0; c < geometry_.cellsPerReel; ++c) {
            if (held_[r][c])
                symbol_[r][c] = grid[r][c];
        }
    }
    running_ = true;
}

bool ReelMotion::isBehindHeld(int reel, int cell) const {
    const int r = reel - 1;
    if (held_[r][cell - 1])
        return false;
    // The pitch is also the height a cell takes up in the loop. With a pitch of 100 and a held
    // cell at 200, a cell at 120 overlaps it, but one at 100 only touches it and stays visible.
    const double pitch = (geometry_.yMaxLocation - geometry_.yMinLocation) / geometry_.cellsPerReel;
    for (int c = 0; c < geometry_.cellsPerReel; ++c) {
        if (held_[r][c] && std::abs(y_[r][cell - 1] - geometry_.endingLocation[r][c]) < pitch)
            return true;
    }
    return false;
}

void ReelMotion::step(Random& random) {
    if (!running_)
        return;
    ++spinFrameCount_;
    const int travel = timing_.oneCircleTravelFrame;
    for (int r = 0; r < kMaxReels; ++r) {
        // A delay of 10 keeps the reel still for frames 1 to 10; it first moves on frame 11.
        if (spinFrameCount_ <= timing_.spinStartDelay[static_cast<std::size_t>(r)])
            continue;
        const int circles = timing_.totalCircleNumber[static_cast<std::size_t>(r)];
        const int totalFrame = travel * circles;
        for (int c = 0; c < geometry_.cellsPerReel; ++c) {
            if (held_[r][c])
                continue;
            // With a travel of 20 and 3 circles, a cell moves 61 times and is set on its place in
            // the 62nd frame, which takes back the one step too far and any rounding error.
            if (currentFrame_[r][c] > totalFrame) {
                y_[r][c] = geometry_.endingLocation[r][c];  // landed
                continue;
            }
            // Each cell wraps once per circle. In the same example the cell with phase 0 wraps on
            // its moves 21, 41 and 61, the one with phase 15 on 6, 26 and 46; the third wrap
            // brings the final symbol.
            if (currentFrameInCircle_[r][c] >= travel) {
                currentFrameInCircle_[r][c] = 0;
                currentCircle_[r][c] += 1;
                symbol_[r][c] =
                    currentCircle_[r][c] < circles ? random.uniform(1, symbolCount_) : final_[r][c];
                y_[r][c] = geometry_.yMinLocation;
            }
            y_[r][c] += distancePerFrame_;
            currentFrameInCircle_[r][c] += 1;
            currentFrame_[r][c] += 1;
        }
    }
}

void ReelMotion::stop(const Grid& grid) {
    running_ = false;
    final_ = grid;
    held_ = {};
    rest();
    for (int r = 0; r < kMaxReels; ++r) {
        for (int c = 0; c < geometry_.cellsPerReel; ++c)
            symbol_[r][c] = grid[r][c];
    }
}

// Lasts until the cell next wraps or a start or stop replaces it. The 1-based indexes are not
// checked.
void ReelMotion::setSymbol(int reel, int cell, int symbol) {
    symbol_[reel - 1][cell - 1] = symbol;
}

// Row 1 is the second cell of the loop, so the result is shifted against the grid given to start:
// at rest, shown[r][0] is that grid's [r][1]. On a tie the lower cell index wins.
Grid ReelMotion::visibleSymbols() const {
    Grid shown{};
    for (int r = 0; r < kMaxReels; ++r) {
        for (int row = 1; row < geometry_.cellsPerReel; ++row) {
            const double place = geometry_.endingLocation[r][row];
            int nearest = 0;
            for (int c = 1; c < geometry_.cellsPerReel; ++c) {
                if (std::abs(y_[r][c] - place) < std::abs(y_[r][nearest] - place))
                    nearest = c;
            }
            shown[r][row - 1] = static_cast<std::uint8_t>(symbol_[r][nearest]);
        }
    }
    return shown;
}
