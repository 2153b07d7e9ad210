#pragma once

#include <cstdint>

struct BoardModel;

// The tables of the line scan without vector instructions (LineScanPortable.cpp). Lines are bits of
// a word (bit line - 1): a reel's cell gives the word of the lines through it, so a run is the lines
// of a reel 1 cell whose later reels' cells show its symbol or the wild, one AND per reel, and a pay
// is a count of bits times a step. No byte of the grid is read twice and nothing branches on it.
struct MaskTables {
    // [reel - 1][row - 1]: the lines whose cell on the reel is the row.
    std::uint64_t linesThrough[5][4];
    // [symbol][count - 2]: the pay for count in a row minus the pay for one fewer (0 for a symbol
    // that starts no line), so a run's steps add up to its pay.
    std::int32_t payStep[16][4];
    // [symbol]: bit count - 2 set when a run of exactly count pays something.
    std::uint8_t paysExactly[16];
    // [symbol]: its roles, bit 0 scatter, bit 8 bonus, bit 16 wild; shifted up by reel - 1 they
    // mark the reels a role shows on.
    std::uint32_t roleBits[16];
    // The reels (bit reel - 1) the scatter, bonus and wild tests need; bit 7, which no reel sets,
    // for a board without the test.
    std::uint32_t testReels[3];
    // The lanes past the board's last line up to 64 (4 rows) or 32: the vector scans count them as
    // runs of five (nothing against nothing), and every backend gives the same sets.
    std::uint64_t pastLastLine;
    int wild;
    // Some symbol pays two in a row, so runs of two are counted.
    bool paysTwo;

    // The random mode's count of units, with the lines renumbered so that the lines of reel 1's row
    // g are bits 16 g up: one bit count per reel gives every group's count in its 16 bits, and one
    // multiply by the groups' steps packed the other way round adds them up (the sum lands in the
    // top 16 bits). Usable when every group has at most 16 lines and every step is 0 to 255.
    bool packed;
    std::uint64_t packedThrough[5][4];  // linesThrough in the renumbered bits
    std::uint64_t allGroups;            // every line, renumbered
    // [count - 2][group][symbol]: the symbol's step in group g's place, 16 (3 - g) bits up.
    std::uint64_t packedStep[4][4][16];
};

// The mask tables of a board.
MaskTables buildMaskTables(const BoardModel& board);
