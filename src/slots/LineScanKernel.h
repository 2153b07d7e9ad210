#pragma once

// The line scan written once over a byte-vector type, for LineScan.cpp (portable bytes) and the
// files built for an instruction set (LineScanSsse3.cpp, LineScanAvx2.cpp, LineScanAvx512.cpp). Only
// templates and plain structs live here: those files must share no inline function with the rest of the
// program, or the linker could hand their instructions to a processor without them.

#include <algorithm>
#include <cstdint>

#include "slots/LineScan.h"
#include "slots/ScanTables.h"

// The scan of a grid of Rows visible rows (3 or 4) given its sources, visible and (Canyon) fifth;
// the line sets too when Sets; without CountLines the count of winning lines is left 0. Ops is the
// vector type's operations: V holds Ops::kLanes lines, Half is 16 bytes, the sources' width.
template <class Ops, int Rows, bool Sets, bool CountLines = true>
[[gnu::always_inline]] inline LineTotals scanSources(const ScanTables& tables, typename Ops::Half visible,
                                                     typename Ops::Half fifthSource, LineSets* sets) {
    using V = typename Ops::V;
    using Half = typename Ops::Half;
    constexpr int kLanes = Ops::kLanes;
    constexpr int kVectors = std::max(1, (Rows == 4 ? 64 : 32) / kLanes);  // 50 and 30 lines
    const V source = Ops::widen(visible);
    const V fifth = Rows == 4 ? Ops::widen(fifthSource) : source;
    const V wild = Ops::widen(Ops::load16(tables.wild));

    LineSets lineSets{};
    V units = Ops::zero();
    V lines = Ops::zero();
    for (int vector = 0; vector < kVectors; ++vector) {
        const auto cells = [&](int reel) {
            return Ops::lookup(reel == 5 ? fifth : source,
                               Ops::load(tables.gather[reel - 1] + kLanes * vector));
        };
        // The line symbol is reel 1's cell; a further reel extends the run when it shows that or the
        // wild. What is left after reel k is the lines with k or more in a row.
        const V symbol = cells(1);
        const auto extends = [&](int reel) {
            const V shown = cells(reel);
            return Ops::either(Ops::equal(shown, symbol), Ops::equal(shown, wild));
        };
        const V run2 = extends(2);
        const V run3 = Ops::both(run2, extends(3));
        const V run4 = Ops::both(run3, extends(4));
        const V run5 = Ops::both(run4, extends(5));
        const auto step = [&](int count, V run) {
            return Ops::both(Ops::lookup(Ops::widen(Ops::load16(tables.payStep[count - 2])), symbol), run);
        };
        const V pay =
            Ops::add(Ops::add(step(2, run2), step(3, run3)), Ops::add(step(4, run4), step(5, run5)));
        units = Ops::sumInto(units, pay);
        if constexpr (CountLines)
            lines = Ops::sumInto(lines, Ops::atMostOne(pay));  // every win pays something
        if constexpr (Sets) {
            const int shift = kLanes * vector;
            const auto set = [&](V mask) { return std::uint64_t{Ops::signs(mask)} << shift; };
            // The sets hold the lanes of 64 lines (Canyon) or 32 on every vector width, lanes past
            // the board's last line included, so that all widths give the same sets.
            constexpr int kSetLanes = std::min(kLanes, Rows == 4 ? 64 : 32);
            constexpr std::uint64_t kAllLanes =
                kSetLanes == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << (kSetLanes % 64)) - 1;
            const std::uint64_t all = kAllLanes << shift;
            lineSets.winners |= ~set(Ops::equal(pay, Ops::zero())) & all;
            lineSets.runOfAtLeast[3] |= set(run3) & all;
            lineSets.runOfAtLeast[4] |= set(run4) & all;
            lineSets.runOfAtLeast[5] |= set(run5) & all;
        }
    }
    if constexpr (Sets)
        *sets = lineSets;
    // Units stay below 2^16 (50 lines of at most 200), so the line count can ride above them.
    std::uint64_t bits = Ops::total(CountLines ? Ops::add64(units, Ops::shiftUp16(lines)) : units);

    // The feature tests: each symbol's role bit, folded over the rows of each reel onto the reel's
    // first lane, must show on every reel of the test.
    const Half roles = Ops::lookup16(Ops::load16(tables.roles), visible);
    Half anyRow = Ops::either16(roles, Ops::template down16<1>(roles));
    anyRow = Ops::either16(anyRow, Ops::template down16<2>(roles));
    if constexpr (Rows == 4)
        anyRow = Ops::either16(anyRow, Ops::template down16<3>(roles));
    const std::uint32_t shows[3] = {Ops::template bitLanes16<0>(anyRow), Ops::template bitLanes16<1>(anyRow),
                                    Ops::template bitLanes16<2>(anyRow)};
    for (int test = 0; test < 3; ++test) {
        const std::uint32_t reels = tables.triggerReels[test];
        bits |= std::uint64_t{(shows[test] & reels) == reels} << (24 + test);
    }
    return LineTotals{bits};
}

// The scan of a grid's 25 bytes.
template <class Ops, int Rows, bool Sets>
[[gnu::always_inline]] inline LineTotals scanGrid(const ScanTables& tables, const std::uint8_t* grid,
                                                  LineSets* sets) {
    using Half = typename Ops::Half;
    const Half low = Ops::load16(grid);
    const Half high = Ops::load16(grid + 9);
    const Half visible = Ops::either16(Ops::lookup16(low, Ops::load16(tables.compactLow)),
                                       Ops::lookup16(high, Ops::load16(tables.compactHigh)));
    return scanSources<Ops, Rows, Sets>(tables, visible,
                                        Ops::lookup16(high, Ops::load16(tables.compactFifth)), sets);
}

// The scan of the random fill's lanes as drawn, straight from the registers: reading back the grid
// just written would wait for the stores (a load spanning two stores is not served from them).
template <class Ops, int Rows, bool CountLines = true>
[[gnu::always_inline]] inline LineTotals scanLanes(const ScanTables& tables, typename Ops::Half first,
                                                   typename Ops::Half second) {
    using Half = typename Ops::Half;
    const Half visible = Ops::either16(Ops::lookup16(first, Ops::load16(tables.lanesLow)),
                                       Ops::lookup16(second, Ops::load16(tables.lanesHigh)));
    return scanSources<Ops, Rows, false, CountLines>(
        tables, visible, Ops::lookup16(second, Ops::load16(tables.lanesFifth)), nullptr);
}
