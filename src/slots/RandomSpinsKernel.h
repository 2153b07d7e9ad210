#pragma once

// The random mode's loop written once, for LineScan.cpp (plain bytes) and the files built for an
// instruction set. Only templates and plain structs live here, for the reason LineScanKernel.h gives.

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/Random.h"
#include "slots/LineScan.h"
#include "slots/LineScanKernel.h"
#include "slots/RandomSpins.h"
#if defined(__SSE2__)
#include "slots/CellDrawKernel.h"
#endif

// What one spin of the loop gives: its scan, and reel 1's cells (cell 1, the hidden one, in the low
// byte) for the fire-column test.
struct DrawnSpin {
    LineTotals totals;
    std::uint64_t reelOne;
};

// Plays spins (at most kMaxRandomSpinsPerCall) with drawSpin(random) and adds them to counts;
// without Fire (a board without the fire symbol) no fire column is looked for. The random source and
// every counter are locals for the loop, so that nothing the loop stores can alias them and they
// stay in registers.
template <int Rows, bool Fire, class DrawSpin>
[[gnu::always_inline]] inline void countRandomSpins(Random& source, std::int64_t spins,
                                                    const RandomSpinRules& rules, int fireIndex,
                                                    RandomSpinCounts& counts, DrawSpin drawSpin) {
    Random random = source;
    const std::uint8_t* bucketOf = rules.bucketOfUnits.data();
    const auto top = static_cast<std::int64_t>(rules.bucketOfUnits.size()) - 1;
    // Reel 1's visible cells all the fire symbol; a board without one gets a pattern no cells match.
    constexpr std::uint64_t kRowsMask = (std::uint64_t{1} << (8 * Rows)) - 1;
    const std::uint64_t fireColumn =
        fireIndex == 0 ? ~std::uint64_t{0} : (kRowsMask / 0xff) * static_cast<std::uint64_t>(fireIndex);
    // The free-spin award, bonus-game and fire-column counts ride in one word, 21 bits each (a call
    // plays at most 2^20 spins), added from a table by the scatter and bonus tests and the fire
    // column: an award needs the scatters without the bonus game.
    constexpr int kField = 21;
    constexpr std::array<std::uint64_t, 8> kFeatureCounts = [] {
        std::array<std::uint64_t, 8> counts{};
        for (unsigned tests = 0; tests < 8; ++tests) {
            const bool scatters = tests & 1, bonus = tests & 2, fire = tests & 4;
            counts[tests] = std::uint64_t{scatters && !bonus} | std::uint64_t{bonus} << kField |
                            std::uint64_t{fire} << (2 * kField);
        }
        return counts;
    }();

    std::int64_t units = 0, maxUnits = 0;
    std::uint64_t squares = 0, features = 0;
    std::array<std::int64_t, 8> histogram{};
    for (std::int64_t spin = 0; spin < spins; ++spin) {
        const DrawnSpin drawn = drawSpin(random);
        const std::int64_t won = drawn.totals.units();
        units += won;
        squares += static_cast<std::uint64_t>(won * won);
        maxUnits = std::max(maxUnits, won);
        histogram[bucketOf[std::min(won, top)]] += 1;
        const auto fire = Fire && static_cast<unsigned>(((drawn.reelOne >> 8) & kRowsMask) == fireColumn);
        features += kFeatureCounts[((drawn.totals.bits >> 24) & 3) | fire << 2];
    }
    constexpr std::uint64_t kFieldMask = (std::uint64_t{1} << kField) - 1;
    const auto freeSpins = static_cast<std::int64_t>(features & kFieldMask);
    const auto bonusGames = static_cast<std::int64_t>((features >> kField) & kFieldMask);
    const auto superSpins = static_cast<std::int64_t>(features >> (2 * kField));
    const std::int64_t hits = spins - histogram[0];
    source = random;
    counts.units += units;
    counts.unitsSquared += squares;
    counts.maxUnits = std::max(counts.maxUnits, maxUnits);
    counts.hits += hits;
    counts.freeSpinAwards += freeSpins;
    counts.bonusGames += bonusGames;
    counts.superSpins += superSpins;
    for (std::size_t bucket = 0; bucket < histogram.size(); ++bucket)
        counts.histogram[bucket] += histogram[bucket];
}

#if defined(__SSE2__)
// The loop with the cells drawn into vector registers and scanned from there with Ops: the grid is
// never stored, since nothing but the scan reads it.
template <class Ops>
[[gnu::always_inline]] inline void vectorRandomSpins(const CellDraws& draws, const ScanTables& tables,
                                                     int rows, int fireIndex, Random& random,
                                                     std::int64_t spins, const RandomSpinRules& rules,
                                                     RandomSpinCounts& counts) {
    // The loop reads units and the feature tests only, so the scan leaves out the count of lines.
    const auto spin4 = [&](Random & source) __attribute__((always_inline)) {
        const LaneVectors lanes = drawVectors<7>(draws, source);
        return DrawnSpin{scanLanes<Ops, 4, false>(tables, lanes.first, lanes.second),
                         static_cast<std::uint64_t>(_mm_cvtsi128_si64(lanes.first))};
    };
    const auto spin3 = [&](Random & source) __attribute__((always_inline)) {
        const LaneVectors lanes = drawVectors<5>(draws, source);
        return DrawnSpin{scanLanes<Ops, 3, false>(tables, lanes.first, lanes.second),
                         static_cast<std::uint64_t>(_mm_cvtsi128_si64(lanes.first))};
    };
    if (rows == 4) {
        if (fireIndex != 0)
            return countRandomSpins<4, true>(random, spins, rules, fireIndex, counts, spin4);
        return countRandomSpins<4, false>(random, spins, rules, fireIndex, counts, spin4);
    }
    if (fireIndex != 0)
        return countRandomSpins<3, true>(random, spins, rules, fireIndex, counts, spin3);
    countRandomSpins<3, false>(random, spins, rules, fireIndex, counts, spin3);
}

// The bodies of an instruction-set file's entry points (see LineScan.cpp), for its Ops: each file
// keeps only its vector operations.
template <class Ops>
[[gnu::always_inline]] inline LineTotals scanLinesWith(const ScanTables& tables, const std::uint8_t* grid,
                                                       int rows, LineSets* sets) {
    if (rows == 4) {
        return sets != nullptr ? scanGrid<Ops, 4, true>(tables, grid, sets)
                               : scanGrid<Ops, 4, false>(tables, grid, sets);
    }
    return sets != nullptr ? scanGrid<Ops, 3, true>(tables, grid, sets)
                           : scanGrid<Ops, 3, false>(tables, grid, sets);
}

template <class Ops>
[[gnu::always_inline]] inline LineTotals drawAndScanWith(const CellDraws& draws, const ScanTables& tables,
                                                         Random& random, std::uint8_t* grid, int rows) {
    if (rows == 4) {
        const LaneVectors lanes = drawVectors<7>(draws, random);
        storeGrid<5>(lanes, grid);
        return scanLanes<Ops, 4>(tables, lanes.first, lanes.second);
    }
    const LaneVectors lanes = drawVectors<5>(draws, random);
    storeGrid<4>(lanes, grid);
    return scanLanes<Ops, 3>(tables, lanes.first, lanes.second);
}
#endif
