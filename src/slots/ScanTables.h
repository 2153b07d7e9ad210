#pragma once

#include <cstdint>

#include "slots/LineScanMasks.h"

// Per-board constants of the scan. A grid is read as two 16-byte loads, at bytes 0 and 9 of the
// 25-byte Grid; the visible cells are then packed into 16-byte sources: on 3-row boards one of all 15
// visible cells (lane (reel - 1) x 3 + row - 1), on the Canyon board one of reels 1 to 4 (lane
// (reel - 1) x 4 + row - 1) and one of reel 5 (lane row - 1). Index bytes follow the byte-shuffle
// rule: bit 7 set gives 0, else the low four bits pick a byte of the source.
struct ScanTables {
    alignas(16) std::uint8_t compactLow[16];    // source lanes from the load at byte 0
    alignas(16) std::uint8_t compactHigh[16];   // source lanes from the load at byte 9
    alignas(16) std::uint8_t compactFifth[16];  // Canyon: reel 5's lanes from the load at byte 9
    // The same sources from the random fill's draws as they come, two vectors of lanes with the
    // reels' cells one after the other (CellDraw.h): lanes 0 to 15 and 16 to 31.
    alignas(16) std::uint8_t lanesLow[16];
    alignas(16) std::uint8_t lanesHigh[16];
    alignas(16) std::uint8_t lanesFifth[16];  // Canyon: reel 5's from lanes 16 to 31
    // gather[reel - 1][line - 1]: the lane of the line's cell on the reel in the reel's source; lines
    // past the board's last gather nothing (symbol 0, which pays nothing).
    alignas(32) std::uint8_t gather[5][64];
    // payStep[count - 2][symbol]: the pay for count in a row minus the pay for one fewer, mod 256.
    // The steps of a run's counts add up to its pay; every pay fits in a byte.
    alignas(16) std::uint8_t payStep[4][16];
    alignas(16) std::uint8_t wild[16];   // the wild in every byte
    alignas(16) std::uint8_t roles[16];  // roles[symbol]: bit 0 scatter, bit 1 bonus, bit 2 wild
    // For the scatter, bonus and wild tests: bit (reel - 1) x rows of each reel the symbol must show
    // on; a board without the test has bit 31, which no grid sets.
    std::uint32_t triggerReels[3];
    MaskTables masks;  // the scan without vector instructions
};
