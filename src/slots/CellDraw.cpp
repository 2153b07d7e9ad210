#include "slots/CellDraw.h"

#include <bit>
#include <cstring>

#include "core/Random.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

static_assert(std::endian::native == std::endian::little, "pieces are taken low bits first");

namespace {

using Values = std::array<std::uint16_t, kCellLanes>;

// The draws in [0, range) of every lane, redrawing rejected pieces. Kept out of line: a spin needs it
// about once in 200 on Canyon.
[[gnu::noinline]] void redrawRejected(const CellDraws& draws, Random& random, const Values& pieces,
                                      Values& value) {
    for (int lane = 0; lane < draws.lanes; ++lane) {
        std::uint32_t product = std::uint32_t{pieces[lane]} * draws.range[lane];
        while (static_cast<std::uint16_t>(product) < draws.threshold[lane]) {
            product = static_cast<std::uint32_t>(random.next() & 0xffff) * draws.range[lane];
        }
        value[lane] = static_cast<std::uint16_t>(product >> 16);
    }
}

// The symbols of the lanes' draws: low + value, and the wild for a draw of wildFrom.
void toSymbols(const CellDraws& draws, const Values& value, std::array<std::uint8_t, kCellLanes>& out) {
    alignas(16) std::array<std::uint8_t, kCellLanes> symbols;  // local: out could alias the rules
    for (int lane = 0; lane < kCellLanes; ++lane) {
        const auto symbol = static_cast<std::uint8_t>(value[lane] + draws.low[lane]);
        const auto isWild = static_cast<std::uint8_t>(-static_cast<int>(symbol == draws.wildFrom[lane]));
        symbols[lane] = static_cast<std::uint8_t>(symbol + (draws.toWild[lane] & isWild));
    }
    out = symbols;
}

// The outputs of a spin split into 16-bit pieces, low bits first; pieces past the outputs are 0.
Values piecesOf(const std::array<std::uint64_t, kCellLanes / 4>& words) {
    Values pieces;
    std::memcpy(pieces.data(), words.data(), sizeof pieces);
    return pieces;
}

#if defined(__SSE2__)

// Eight lanes at a time. The 64-bit outputs go into the vector registers straight from the
// general ones: writing them to memory and reading them back 16 bytes at a time would stall on
// every vector (a load cannot be served from two pending stores). The low half of piece x range
// below the threshold is the rejected zone (a saturating subtract is nonzero exactly then).
template <int Words>
void drawVectors(const CellDraws& draws, Random& random, std::array<std::uint8_t, kCellLanes>& out) {
    constexpr int kVectors = (Words + 1) / 2;
    std::array<std::uint64_t, 2 * kVectors> words{};
    for (int word = 0; word < Words; ++word)
        words[word] = random.next();

    __m128i value[kVectors];
    __m128i rejected = _mm_setzero_si128();
    for (int vector = 0; vector < kVectors; ++vector) {
        const __m128i pieces = _mm_set_epi64x(static_cast<long long>(words[2 * vector + 1]),
                                              static_cast<long long>(words[2 * vector]));
        const __m128i range = _mm_load_si128(reinterpret_cast<const __m128i*>(draws.range.data()) + vector);
        const __m128i threshold =
            _mm_load_si128(reinterpret_cast<const __m128i*>(draws.threshold.data()) + vector);
        value[vector] = _mm_mulhi_epu16(pieces, range);
        rejected = _mm_or_si128(rejected, _mm_subs_epu16(threshold, _mm_mullo_epi16(pieces, range)));
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(rejected, _mm_setzero_si128())) != 0xffff) [[unlikely]] {
        std::array<std::uint64_t, kCellLanes / 4> all{};
        std::memcpy(all.data(), words.data(), sizeof words);
        Values values{};
        std::memcpy(values.data(), value, sizeof value);
        redrawRejected(draws, random, piecesOf(all), values);
        return toSymbols(draws, values, out);
    }

    // Symbols: the value's low byte plus low, and the wild where the symbol is wildFrom.
    const __m128i lowByte = _mm_set1_epi16(0xff);
    alignas(16) std::array<std::uint8_t, kCellLanes> symbols{};
    for (int pair = 0; 2 * pair < kVectors; ++pair) {
        const __m128i second = 2 * pair + 1 < kVectors ? value[2 * pair + 1] : _mm_setzero_si128();
        const __m128i bytes =
            _mm_packus_epi16(_mm_and_si128(value[2 * pair], lowByte), _mm_and_si128(second, lowByte));
        const auto rule = [&](const std::array<std::uint8_t, kCellLanes>& table) {
            return _mm_load_si128(reinterpret_cast<const __m128i*>(table.data()) + pair);
        };
        const __m128i symbol = _mm_add_epi8(bytes, rule(draws.low));
        const __m128i isWild = _mm_cmpeq_epi8(symbol, rule(draws.wildFrom));
        _mm_store_si128(reinterpret_cast<__m128i*>(symbols.data()) + pair,
                        _mm_add_epi8(symbol, _mm_and_si128(isWild, rule(draws.toWild))));
    }
    out = symbols;
}

#endif

}  // namespace

void drawCellsPlain(const CellDraws& draws, Random& random, std::array<std::uint8_t, kCellLanes>& out) {
    std::array<std::uint64_t, kCellLanes / 4> words{};
    for (int word = 0; word < draws.words; ++word)
        words[word] = random.next();
    const Values pieces = piecesOf(words);

    Values value;
    std::uint16_t rejected = 0;  // nonzero when some lane fell below its threshold
    for (int lane = 0; lane < kCellLanes; ++lane) {
        const std::uint32_t product = std::uint32_t{pieces[lane]} * draws.range[lane];
        const auto low = static_cast<std::uint16_t>(product);
        value[lane] = static_cast<std::uint16_t>(product >> 16);
        rejected |= static_cast<std::uint16_t>(draws.threshold[lane] > low ? draws.threshold[lane] - low : 0);
    }
    if (rejected != 0)
        redrawRejected(draws, random, pieces, value);
    toSymbols(draws, value, out);
}

void drawCells(const CellDraws& draws, Random& random, std::array<std::uint8_t, kCellLanes>& out) {
#if defined(__SSE2__)
    // The boards' own fills, with the number of outputs fixed so that the draws unroll.
    switch (draws.words) {
        case 5:  // 20 cells: the 3-row boards
            return drawVectors<5>(draws, random, out);
        case 7:  // 25 cells: Canyon
            return drawVectors<7>(draws, random, out);
        default:
            break;
    }
#endif
    drawCellsPlain(draws, random, out);
}
