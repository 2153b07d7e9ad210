// The line scan with AVX2, thirty-two lines to a vector (a 3-row board's 30 lines in one), and the
// random fill fused with it. Only the functions below the target pragma take AVX2; every header is
// included before it, so nothing shared with the rest of the program does. scanLines calls them only
// after the start-up check has found the instructions (LineScan.cpp).
#include <immintrin.h>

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
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#include "slots/CellDrawKernel.h"
#include "slots/LineScanKernel.h"
#include "slots/RandomSpinsKernel.h"
#include "slots/SixteenByteHalf.h"

namespace {

struct Avx2Bytes : SixteenByteHalf<Avx2Bytes> {
    using V = __m256i;
    static constexpr int kLanes = 32;

    // Both halves the same: the byte shuffle looks up within each half.
    static V widen(Half a) { return _mm256_broadcastsi128_si256(a); }

    static V load(const std::uint8_t* bytes) { return _mm256_load_si256(reinterpret_cast<const V*>(bytes)); }
    static V zero() { return _mm256_setzero_si256(); }
    static V lookup(V table, V index) { return _mm256_shuffle_epi8(table, index); }
    static V equal(V a, V b) { return _mm256_cmpeq_epi8(a, b); }
    static V both(V a, V b) { return _mm256_and_si256(a, b); }
    static V either(V a, V b) { return _mm256_or_si256(a, b); }
    static V add(V a, V b) { return _mm256_add_epi8(a, b); }
    static V atMostOne(V a) { return _mm256_min_epu8(a, _mm256_set1_epi8(1)); }
    // Byte sums of x added to the 64-bit lanes of sums.
    static V sumInto(V sums, V x) {
        return _mm256_add_epi64(sums, _mm256_sad_epu8(x, _mm256_setzero_si256()));
    }
    static V add64(V a, V b) { return _mm256_add_epi64(a, b); }
    static V shiftUp16(V a) { return _mm256_slli_epi64(a, 16); }
    // The 64-bit lanes added up.
    static std::uint64_t total(V sums) {
        const __m128i halves = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
        return static_cast<std::uint64_t>(
            _mm_cvtsi128_si64(_mm_add_epi64(halves, _mm_unpackhi_epi64(halves, halves))));
    }
    static std::uint32_t signs(V a) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(a)); }
};

}  // namespace

// Declared in LineScan.cpp, the one caller.
LineTotals scanLinesAvx2(const ScanTables& tables, const std::uint8_t* grid, int rows, LineSets* sets);
LineTotals drawAndScanAvx2(const CellDraws& draws, const ScanTables& tables, Random& random,
                           std::uint8_t* grid, int rows);
void playRandomSpinsAvx2(const CellDraws& draws, const ScanTables& tables, int rows, int fireIndex,
                         Random& random, std::int64_t spins, const RandomSpinRules& rules,
                         RandomSpinCounts& counts);

LineTotals scanLinesAvx2(const ScanTables& tables, const std::uint8_t* grid, int rows, LineSets* sets) {
    return scanLinesWith<Avx2Bytes>(tables, grid, rows, sets);
}

LineTotals drawAndScanAvx2(const CellDraws& draws, const ScanTables& tables, Random& random,
                           std::uint8_t* grid, int rows) {
    return drawAndScanWith<Avx2Bytes>(draws, tables, random, grid, rows);
}

void playRandomSpinsAvx2(const CellDraws& draws, const ScanTables& tables, int rows, int fireIndex,
                         Random& random, std::int64_t spins, const RandomSpinRules& rules,
                         RandomSpinCounts& counts) {
    vectorRandomSpins<Avx2Bytes>(draws, tables, rows, fireIndex, random, spins, rules, counts);
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
