#pragma once

#include <array>
#include <cstdint>

#include "slots/SpinResult.h"

class Random;

// The draws of every cell of a spin at once. Cell k of the spin (reels in order, hidden cell first)
// takes the 16-bit piece k of the spin's random outputs (four pieces per 64-bit output, low bits
// first) and becomes low + the multiply-and-reject draw of that piece in [0, range): exactly uniform,
// as the random source's own draw. A piece in the rejected zone (at most 9 in 65536 for the reel
// ranges) is replaced, in cell order, by the low 16 bits of a fresh output. The lanes are done eight
// at a time in vector registers; the tables are aligned and padded to whole vectors for that.
inline constexpr int kCellLanes = 32;

// Per-cell draw rules of one kind of fill on one board, lane = (reel - 1) x cellsPerReel + cell - 1.
// Lanes past the last cell have range 0 and come out 0.
struct CellDraws {
    alignas(16) std::array<std::uint16_t, kCellLanes> range{};
    alignas(16) std::array<std::uint16_t, kCellLanes> threshold{};  // 65536 mod range
    alignas(16) std::array<std::uint8_t, kCellLanes> low{};
    alignas(16) std::array<std::uint8_t, kCellLanes> wildFrom{};  // a draw of this becomes the wild
    alignas(16) std::array<std::uint8_t, kCellLanes> toWild{};    // wild - wildFrom (mod 256)
    int lanes = 0;
    int words = 0;  // 64-bit outputs a spin takes: lanes / 4 rounded up
};

// Draws every lane of out (symbols, 0 past the last lane) by the rules.
void drawCells(const CellDraws& draws, Random& random, std::array<std::uint8_t, kCellLanes>& out);
// The same draws, the same stream and results, without vector instructions (the reference the
// fast path is checked against).
void drawCellsPlain(const CellDraws& draws, Random& random, std::array<std::uint8_t, kCellLanes>& out);
// The lanes of a spin one of whose pieces fell in a rejected zone: the spin's words (already drawn
// from random) drawn plainly, with the redraws from random (a once-in-hundreds path).
void drawLanesWithRedraws(const CellDraws& draws, Random& random,
                          const std::array<std::uint64_t, kCellLanes / 4>& words,
                          std::array<std::uint8_t, kCellLanes>& out);
// The same draws written into a grid: lanes / 5 cells per reel, reel after reel, each reel's cells
// from cell 1 (the hidden cell); cells past them are 0. Needs lanes = 20 or 25.
void drawGrid(const CellDraws& draws, Random& random, Grid& grid);
