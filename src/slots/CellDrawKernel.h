#pragma once

// The cell draws with SSE2 vectors, for CellDraw.cpp and for the vector files that fuse the draws
// with the line scan (LineScanSsse3.cpp, LineScanAvx2.cpp, LineScanAvx512.cpp). Everything here has internal
// linkage, so each file compiles it for its own instruction set; a file built for one includes every other
// header first, so that only these functions take that instruction set.

#include <emmintrin.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "core/Random.h"
#include "slots/CellDraw.h"

namespace {

// The symbols of lanes 0 to 15 and 16 to 31.
struct LaneVectors {
    __m128i first;
    __m128i second;
};

// Eight lanes at a time. The 64-bit outputs go into the vector registers straight from the
// general ones: writing them to memory and reading them back 16 bytes at a time would stall on
// every vector (a load cannot be served from two pending stores). The low half of piece x range
// below the threshold is the rejected zone (a saturating subtract is nonzero exactly then).
template <int Words>
[[gnu::always_inline]] inline LaneVectors drawVectors(const CellDraws& draws, Random& random) {
    constexpr int kVectors = (Words + 1) / 2;
    __m128i pieces[kVectors];
    for (int vector = 0; vector < kVectors; ++vector) {
        const std::uint64_t low = random.next();
        const std::uint64_t high = 2 * vector + 1 < Words ? random.next() : 0;
        pieces[vector] = _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
    }

    __m128i value[kVectors];
    __m128i rejected = _mm_setzero_si128();
    for (int vector = 0; vector < kVectors; ++vector) {
        const __m128i range = _mm_load_si128(reinterpret_cast<const __m128i*>(draws.range.data()) + vector);
        const __m128i threshold =
            _mm_load_si128(reinterpret_cast<const __m128i*>(draws.threshold.data()) + vector);
        value[vector] = _mm_mulhi_epu16(pieces[vector], range);
        rejected = _mm_or_si128(rejected, _mm_subs_epu16(threshold, _mm_mullo_epi16(pieces[vector], range)));
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(rejected, _mm_setzero_si128())) != 0xffff) [[unlikely]] {
        // The words go to memory only here, and the redraws take a copy of the source, so that
        // neither has to live in memory on the common path.
        std::array<std::uint64_t, kCellLanes / 4> words{};
        for (int vector = 0; vector < kVectors; ++vector)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(words.data() + 2 * vector), pieces[vector]);
        alignas(16) std::array<std::uint8_t, kCellLanes> lanes;
        Random redraws = random;
        drawLanesWithRedraws(draws, redraws, words, lanes);
        random = redraws;
        return {_mm_load_si128(reinterpret_cast<const __m128i*>(lanes.data())),
                _mm_load_si128(reinterpret_cast<const __m128i*>(lanes.data() + 16))};
    }

    // Symbols: the value's low byte plus low, and the wild where the symbol is wildFrom.
    const __m128i lowByte = _mm_set1_epi16(0xff);
    __m128i symbols[2] = {_mm_setzero_si128(), _mm_setzero_si128()};
    for (int pair = 0; 2 * pair < kVectors; ++pair) {
        const __m128i second = 2 * pair + 1 < kVectors ? value[2 * pair + 1] : _mm_setzero_si128();
        const __m128i bytes =
            _mm_packus_epi16(_mm_and_si128(value[2 * pair], lowByte), _mm_and_si128(second, lowByte));
        const auto rule = [&](const std::array<std::uint8_t, kCellLanes>& table) {
            return _mm_load_si128(reinterpret_cast<const __m128i*>(table.data()) + pair);
        };
        const __m128i symbol = _mm_add_epi8(bytes, rule(draws.low));
        const __m128i isWild = _mm_cmpeq_epi8(symbol, rule(draws.wildFrom));
        symbols[pair] = _mm_add_epi8(symbol, _mm_and_si128(isWild, rule(draws.toWild)));
    }
    return {symbols[0], symbols[1]};
}

// A mask of bytes first to last of a vector.
constexpr __m128i byteMask(int first, int last) {
    std::uint64_t half[2] = {0, 0};
    for (int byte = first; byte <= last; ++byte)
        half[byte / 8] |= std::uint64_t{0xff} << (8 * (byte % 8));
    return __m128i{static_cast<long long>(half[0]), static_cast<long long>(half[1])};
}

// The lanes written into the grid as two 16-byte stores at bytes 0 and 9: the line scan reads the
// grid back with loads of just those bytes, which the processor then serves straight from the
// stores instead of waiting for them to reach the cache. Four lanes per reel (3 rows): reel r's
// lanes move up by r - 1 bytes, cell 5 stays 0; five per reel: the lanes are the grid.
template <int CellsPerReel>
[[gnu::always_inline]] inline void storeGrid(const LaneVectors& symbols, std::uint8_t* grid) {
    __m128i low = symbols.first;
    __m128i high = _mm_or_si128(_mm_srli_si128(symbols.first, 9), _mm_slli_si128(symbols.second, 7));
    if constexpr (CellsPerReel == 4) {
        const __m128i first = symbols.first;
        low = _mm_or_si128(_mm_or_si128(_mm_and_si128(first, byteMask(0, 3)),
                                        _mm_and_si128(_mm_slli_si128(first, 1), byteMask(5, 8))),
                           _mm_or_si128(_mm_and_si128(_mm_slli_si128(first, 2), byteMask(10, 13)),
                                        _mm_and_si128(_mm_slli_si128(first, 3), byteMask(15, 15))));
        high = _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_srli_si128(first, 7), byteMask(1, 4)),
                                         _mm_and_si128(_mm_srli_si128(first, 6), byteMask(6, 9))),
                            _mm_and_si128(_mm_slli_si128(symbols.second, 11), byteMask(11, 14)));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(grid), low);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(grid + 9), high);
}

}  // namespace
