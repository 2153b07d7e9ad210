// The line scan with SSSE3's byte shuffle, sixteen lines to a vector, and the random fill fused with
// it. Only the functions below the target pragma take SSSE3; every header is included before it, so
// nothing shared with the rest of the program does. scanLines calls them only after the start-up check
// has found the instructions (LineScan.cpp).
#include <tmmintrin.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "core/Random.h"
#include "slots/CellDraw.h"
#include "slots/LineScan.h"
#include "slots/RandomSpins.h"

// GCC takes the instruction set by its target pragma, clang by an attribute on every function of the
// region; both end at the bottom of the file.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("ssse3"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("ssse3")
#endif

#include "slots/CellDrawKernel.h"
#include "slots/LineScanKernel.h"
#include "slots/RandomSpinsKernel.h"
#include "slots/SixteenByteHalf.h"

namespace {

struct Ssse3Bytes : SixteenByteHalf<Ssse3Bytes> {
    using V = __m128i;
    static constexpr int kLanes = 16;

    static V widen(Half a) { return a; }

    static V load(const std::uint8_t* bytes) { return _mm_load_si128(reinterpret_cast<const V*>(bytes)); }
    static V zero() { return _mm_setzero_si128(); }
    static V lookup(V table, V index) { return _mm_shuffle_epi8(table, index); }
    static V equal(V a, V b) { return _mm_cmpeq_epi8(a, b); }
    static V both(V a, V b) { return _mm_and_si128(a, b); }
    static V either(V a, V b) { return _mm_or_si128(a, b); }
    static V add(V a, V b) { return _mm_add_epi8(a, b); }
    static V atMostOne(V a) { return _mm_min_epu8(a, _mm_set1_epi8(1)); }
    // Byte sums of x added to the 64-bit lanes of sums.
    static V sumInto(V sums, V x) { return _mm_add_epi64(sums, _mm_sad_epu8(x, _mm_setzero_si128())); }
    static V add64(V a, V b) { return _mm_add_epi64(a, b); }
    static V shiftUp16(V a) { return _mm_slli_epi64(a, 16); }
    // The 64-bit lanes added up.
    static std::uint64_t total(V sums) {
        return static_cast<std::uint64_t>(
            _mm_cvtsi128_si64(_mm_add_epi64(sums, _mm_unpackhi_epi64(sums, sums))));
    }
    static std::uint32_t signs(V a) { return static_cast<std::uint32_t>(_mm_movemask_epi8(a)); }
};

}  // namespace

// Declared in LineScan.cpp, the one caller.
LineTotals scanLinesSsse3(const ScanTables& tables, const std::uint8_t* grid, int rows, LineSets* sets);
LineTotals drawAndScanSsse3(const CellDraws& draws, const ScanTables& tables, Random& random,
                            std::uint8_t* grid, int rows);
void playRandomSpinsSsse3(const CellDraws& draws, const ScanTables& tables, int rows, int fireIndex,
                          Random& random, std::int64_t spins, const RandomSpinRules& rules,
                          RandomSpinCounts& counts);

LineTotals scanLinesSsse3(const ScanTables& tables, const std::uint8_t* grid, int rows, LineSets* sets) {
    return scanLinesWith<Ssse3Bytes>(tables, grid, rows, sets);
}

LineTotals drawAndScanSsse3(const CellDraws& draws, const ScanTables& tables, Random& random,
                            std::uint8_t* grid, int rows) {
    return drawAndScanWith<Ssse3Bytes>(draws, tables, random, grid, rows);
}

void playRandomSpinsSsse3(const CellDraws& draws, const ScanTables& tables, int rows, int fireIndex,
                          Random& random, std::int64_t spins, const RandomSpinRules& rules,
                          RandomSpinCounts& counts) {
    vectorRandomSpins<Ssse3Bytes>(draws, tables, rows, fireIndex, random, spins, rules, counts);
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
