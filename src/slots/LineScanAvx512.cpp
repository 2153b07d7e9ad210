// The line scan with AVX-512 (F and BW), sixty-four lines to a vector: Canyon's 50 lines in one
// instead of two, a 3-row board's 30 in one as with AVX2. Only the functions below the target pragma
// take AVX-512; every header is included before it, so nothing shared with the rest of the program
// does. scanLines calls them only after the start-up check has found the instructions (LineScan.cpp).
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
#pragma clang attribute push(__attribute__((target("avx512f,avx512bw"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw")
#endif

#include "slots/CellDrawKernel.h"
#include "slots/LineScanKernel.h"
#include "slots/RandomSpinsKernel.h"
#include "slots/SixteenByteHalf.h"

namespace {

struct Avx512Bytes : SixteenByteHalf<Avx512Bytes> {
    using V = __m512i;
    static constexpr int kLanes = 64;

    // All four quarters the same: the byte shuffle looks up within each quarter. (The zero-masked
    // forms here and below with every lane kept are the plain instructions; GCC 12's plain
    // intrinsics trip its own uninitialised-value warning.)
    static V widen(Half a) { return _mm512_maskz_broadcast_i32x4(0xffff, a); }

    static V load(const std::uint8_t* bytes) { return _mm512_loadu_si512(bytes); }
    static V zero() { return _mm512_setzero_si512(); }
    static V lookup(V table, V index) { return _mm512_shuffle_epi8(table, index); }
    static V equal(V a, V b) { return _mm512_movm_epi8(_mm512_cmpeq_epi8_mask(a, b)); }
    static V both(V a, V b) { return _mm512_and_si512(a, b); }
    static V either(V a, V b) { return _mm512_or_si512(a, b); }
    static V add(V a, V b) { return _mm512_add_epi8(a, b); }
    static V atMostOne(V a) { return _mm512_min_epu8(a, _mm512_set1_epi8(1)); }
    // Byte sums of x added to the 64-bit lanes of sums.
    static V sumInto(V sums, V x) {
        return _mm512_add_epi64(sums, _mm512_sad_epu8(x, _mm512_setzero_si512()));
    }
    static V add64(V a, V b) { return _mm512_add_epi64(a, b); }
    static V shiftUp16(V a) { return _mm512_maskz_slli_epi64(0xff, a, 16); }
    // The 64-bit lanes added up.
    static std::uint64_t total(V sums) {
        const __m256i halves = _mm256_add_epi64(_mm512_maskz_extracti64x4_epi64(0xff, sums, 0),
                                                _mm512_maskz_extracti64x4_epi64(0xff, sums, 1));
        const __m128i quarters =
            _mm_add_epi64(_mm256_castsi256_si128(halves), _mm256_extracti128_si256(halves, 1));
        return static_cast<std::uint64_t>(
            _mm_cvtsi128_si64(_mm_add_epi64(quarters, _mm_unpackhi_epi64(quarters, quarters))));
    }
    static std::uint64_t signs(V a) { return _mm512_movepi8_mask(a); }
};

}  // namespace

// Declared in LineScan.cpp, the one caller.
LineTotals scanLinesAvx512(const ScanTables& tables, const std::uint8_t* grid, int rows, LineSets* sets);
LineTotals drawAndScanAvx512(const CellDraws& draws, const ScanTables& tables, Random& random,
                             std::uint8_t* grid, int rows);
void playRandomSpinsAvx512(const CellDraws& draws, const ScanTables& tables, int rows, int fireIndex,
                           Random& random, std::int64_t spins, const RandomSpinRules& rules,
                           RandomSpinCounts& counts);

LineTotals scanLinesAvx512(const ScanTables& tables, const std::uint8_t* grid, int rows, LineSets* sets) {
    return scanLinesWith<Avx512Bytes>(tables, grid, rows, sets);
}

LineTotals drawAndScanAvx512(const CellDraws& draws, const ScanTables& tables, Random& random,
                             std::uint8_t* grid, int rows) {
    return drawAndScanWith<Avx512Bytes>(draws, tables, random, grid, rows);
}

void playRandomSpinsAvx512(const CellDraws& draws, const ScanTables& tables, int rows, int fireIndex,
                           Random& random, std::int64_t spins, const RandomSpinRules& rules,
                           RandomSpinCounts& counts) {
    vectorRandomSpins<Avx512Bytes>(draws, tables, rows, fireIndex, random, spins, rules, counts);
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
