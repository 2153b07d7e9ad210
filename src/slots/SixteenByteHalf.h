#pragma once

// For the files built for an instruction set with the byte shuffle (LineScanSsse3.cpp,
// LineScanAvx2.cpp, LineScanAvx512.cpp), included inside their target region after their intrinsics.
// A template on each file's own Ops, so no file shares an inline function with another.

#include <cstdint>

// The 16-byte half of an instruction set's Ops, the same on every set with the byte shuffle: Isa
// names the set's own Ops, so each file's copy is its own (see the top of this file).
template <class Isa>
struct SixteenByteHalf {
    using Half = __m128i;

    static Half load16(const std::uint8_t* bytes) {
        return _mm_loadu_si128(reinterpret_cast<const Half*>(bytes));
    }
    static Half lookup16(Half table, Half index) { return _mm_shuffle_epi8(table, index); }
    static Half either16(Half a, Half b) { return _mm_or_si128(a, b); }
    // Lane i takes lane i + lanes.
    template <int Lanes>
    static Half down16(Half a) {
        return _mm_srli_si128(a, Lanes);
    }
    // Bit b of each lane, as a mask of lanes.
    template <int Bit>
    static std::uint32_t bitLanes16(Half a) {
        return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_slli_epi16(a, 7 - Bit)));
    }
};
