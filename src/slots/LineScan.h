#pragma once

#include <cstdint>
#include <string_view>

#include "slots/BoardModel.h"
#include "slots/SpinResult.h"

class Random;

// The payline scan and the feature tests of a stopped grid, all lines at once: what checkPayout
// reads off a grid before it builds any list. Every line's cells are gathered into byte vectors, 16
// 32 or 64 lines to a vector, and a line's run and pay come out of compares and table look-ups without
// a branch, so a grid costs the same whatever it shows.
//
// Runs with vector instructions where the processor has them (checked once at start-up) and without
// them elsewhere; every way gives the same scan.

// What one grid gives: its totals and feature tests, packed into one word so that it comes back in
// a register (the compiler returns a struct of several fields through memory, which costs a stall
// on every spin).
struct LineTotals {
    std::uint64_t bits;  // units in bits 0-15, winning lines 16-23, the three tests 24-26

    // Line-bet units of all winning lines.
    int units() const { return static_cast<int>(bits & 0xffff); }
    // How many lines pay.
    int winningLines() const { return static_cast<int>((bits >> 16) & 0xff); }
    // The scatter shows on every reel of scatterLineIndex.
    bool scatters() const { return (bits >> 24) & 1; }
    // The bonus symbol shows on every reel of bonusLineIndex (false without any).
    bool bonus() const { return (bits >> 25) & 1; }
    // The wild shows on every reel of wildLineIndex (false without any).
    bool wildOnReels() const { return (bits >> 26) & 1; }
};

// The line sets the winning lists are built from (bit line - 1).
struct LineSets {
    std::uint64_t winners;          // lines that pay
    std::uint64_t runOfAtLeast[6];  // [k], k = 3 to 5: lines with k or more in a row from reel 1
};

// Scans a grid of the board: the totals and feature tests, and the line sets into sets when given.
LineTotals scanLines(const BoardModel& board, const Grid& grid, LineSets* sets = nullptr);

// fillRandom into grid and scanLines of it, in one step: the same grid and the same scan, in a
// fraction of the time (the simulator's random mode).
LineTotals fillRandomAndScan(const BoardModel& board, Random& random, Grid& grid);

// The ways the scan can run: plain integers anywhere, SSSE3, AVX2, AVX-512 (F and BW) or AVX-512 with
// VBMI instructions on x86 processors that have them. All give the same scan; scanLines takes the
// fastest the processor has for the board. The VBMI backend is a random-mode loop of its own for
// 3-row boards; everything else on it runs as on AVX-512.
enum class ScanBackend { portable, ssse3, avx2, avx512, avx512vbmi };

// Every backend, slowest first.
inline constexpr ScanBackend kScanBackends[] = {ScanBackend::portable, ScanBackend::ssse3, ScanBackend::avx2,
                                                ScanBackend::avx512, ScanBackend::avx512vbmi};

// The backend's name: portable, ssse3, avx2, avx512 or avx512vbmi. SLOTS_SCAN_PATH set to one of them in the
// environment makes every board loaded after take that backend where the processor has it.
std::string_view scanBackendName(ScanBackend backend);

// True when this build and processor can run the backend (portable always can).
bool scanBackendAvailable(ScanBackend backend);

// The backend scanLines runs on for the board: the fastest the processor has for its lines.
ScanBackend scanBackendInUse(const BoardModel& board);

// scanLines on a given backend, for the tests that hold the backends to one another. Needs
// scanBackendAvailable(backend).
LineTotals scanLinesOn(ScanBackend backend, const BoardModel& board, const Grid& grid,
                       LineSets* sets = nullptr);
// fillRandomAndScan on a given backend, likewise.
LineTotals fillRandomAndScanOn(ScanBackend backend, const BoardModel& board, Random& random, Grid& grid);
