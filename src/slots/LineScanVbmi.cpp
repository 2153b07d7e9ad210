// The random mode's loop of a 3-row board with AVX-512 VBMI: two spins to a 512-bit vector, each
// spin's 30 lines in one half, the cells picked by the byte permute straight from the draws, and a
// line's run and pay worked out in mask registers. A 4-row board, and the scan of a grid given,
// take the AVX-512 file's functions (LineScan.cpp). Only the functions below the target pragma take
// the instructions; every header is included before it, so nothing shared with the rest of the
// program does. LineScan.cpp calls them only after the start-up check has found them.
#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "core/Random.h"
#include "slots/CellDraw.h"
#include "slots/LineScan.h"
#include "slots/RandomSpins.h"
#include "slots/ScanTables.h"

// GCC takes the instruction set by its target pragma, clang by an attribute on every function of the
// region; both end at the bottom of the file.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi"))), \
                             apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512vl,avx512vbmi")
#endif

// (The zero-masked forms below with every lane kept are the plain instructions; GCC 12's plain
// intrinsics trip its own uninitialised-value warning.)
namespace {

// A spin's draws take 20 lanes of 16 bits: reels 1 to 4 (lanes 0 to 15) ride in the spin's half of
// the 512-bit vector (spin A in lanes 0 to 15, spin B in 16 to 31), reel 5 in a 128-bit one (A in
// lanes 0 to 3, B in 4 to 7). Each lane holds an index into the 128-entry cell tables: its reel's
// draw value plus 16 x (reel - 1), or, for cells drawn the slow way, the symbol plus 16 x 5.
constexpr int kSpinLanes = 20;
constexpr int kReelsInWide = 4;
constexpr int kCellsPerReel = 4;  // the hidden cell and 3 rows
constexpr std::uint16_t kSymbolClass = 16 * 5;
constexpr std::uint8_t kZeroByte = 1;  // a high byte of the wide vector, kept 0 by every look-up

// The match code of a cell: a symbol's 4-bit number n (1 to 14) below its complement, n | (15 - n)
// << 4; every bit for the wild; none for symbol 0. A line's symbol s extends its run on a cell c
// exactly when s has no bit c lacks: the same symbol or the wild (two symbols' codes never hold one
// another). With bit 7 cleared a code's low four bits index the pays by the in-lane byte shuffle:
// the symbol's number, 15 for the wild, 0 for symbol 0.
constexpr int kMaxNumbered = 14;

constexpr std::uint8_t codeOfNumber(int number) {
    return static_cast<std::uint8_t>(number | (15 - number) << 4);
}

// Role weights summed over a reel's rows: scatters count from bit 0, bonus symbols from bit 2, cells
// other than the fire symbol from bit 4 (3 rows at most, so the fields never carry).
constexpr std::uint8_t kScatterWeight = 1, kBonusWeight = 4, kNotFireWeight = 16;
// A reel's flags, from its summed weights: any scatter (bit 0), any bonus symbol (bit 3), any cell
// that is not the fire symbol (bit 6). The spaced bits let a spin's five reels be added up without
// a carry from one flag into the next.
constexpr std::uint8_t kScatterFlag = 1, kBonusFlag = 8, kNotFireFlag = 64;

// The free-spin award, bonus-game and fire-column counts ride in one word, 21 bits each (a call
// plays at most 2^20 spins); an award needs the scatters without the bonus game.
constexpr int kField = 21;

// Everything a call needs, built from the board's draws and scan tables when it starts.
struct PairTables {
    alignas(64) std::uint8_t code[128];  // by cell index: the match code (see codeOfNumber)
    alignas(64) std::uint8_t roleWeight[128];
    // gather[reel - 1][lane]: the byte of the codes (wide vector, then reel 5's) of the line's cell;
    // lanes 0 to 31 are spin A's lines, 32 to 63 spin B's, lines past the board's last a zero byte.
    alignas(64) std::uint8_t gather[5][64];
    alignas(16) std::uint8_t payStep[4][16];  // payStep[count - 2][code & 15], as ScanTables has it
    alignas(64) std::uint8_t flagsOfWeights[64];
    // The summed weights of each reel (a 64-bit lane each) picked into bytes: spin A's five reels in
    // bytes 0 to 4, spin B's in 8 to 12, the others a zero byte.
    alignas(64) std::uint8_t reelBytes[64];
    alignas(64) std::uint16_t range[32];
    alignas(64) std::uint16_t threshold[32];
    alignas(64) std::uint16_t classOf[32];
    alignas(16) std::uint16_t rangeFifth[8];
    alignas(16) std::uint16_t thresholdFifth[8];
    alignas(16) std::uint16_t classOfFifth[8];
    // A spin's test flags flipped by required and kept by counted give one bit per missing reel: the
    // scatters' in bits 0-2, the bonus symbols' in bits 3-5, the fire column's in bit 6; a test
    // without reels misses byte 5, which is always 0.
    alignas(16) std::uint8_t required[16];
    alignas(16) std::uint8_t counted[16];
    std::uint64_t featureCounts[128];  // by the sum of a spin's missing bits
};

// The cell index lanes of a pair of spins.
struct PairIndex {
    __m512i wide;   // reels 1 to 4
    __m128i fifth;  // reel 5
};

// What a pair of spins gives: each spin's units and the sum of its missing bits.
struct PairResult {
    __m128i units;    // spin A's in the low 64 bits, spin B's in the high
    __m128i missing;  // likewise
};

// False when the board's draws show more symbols than the codes can number, or a symbol the
// tables cannot hold.
bool buildPairTables(const CellDraws& draws, const ScanTables& scan, int fireIndex, PairTables& out) {
    out = PairTables{};
    const int wild = scan.wild[0];
    // The symbols the draws can show, each numbered.
    std::array<std::uint8_t, 16> codeOf{};
    std::array<bool, 16> shown{};
    for (int reel = 0; reel < 5; ++reel) {
        const int lane = reel * kCellsPerReel;
        if (draws.range[lane] > 16)  // a class of the cell tables holds 16 draw values
            return false;
        for (int value = 0; value < draws.range[lane]; ++value) {
            auto symbol = static_cast<std::uint8_t>(value + draws.low[lane]);
            if (symbol == draws.wildFrom[lane])
                symbol = static_cast<std::uint8_t>(symbol + draws.toWild[lane]);
            if (symbol == 0 || symbol >= 16)
                return false;
            shown[symbol] = true;
        }
    }
    int numbered = 0;
    for (int symbol = 1; symbol < 16; ++symbol) {
        if (symbol == wild && wild != 0) {
            codeOf[static_cast<std::size_t>(symbol)] = 0xff;
        } else if (shown[static_cast<std::size_t>(symbol)]) {
            if (++numbered > kMaxNumbered)
                return false;
            codeOf[static_cast<std::size_t>(symbol)] = codeOfNumber(numbered);
        }
    }
    const auto weightOf = [&](int symbol) {
        const int roles = scan.roles[symbol];
        return static_cast<std::uint8_t>(((roles & 1) ? kScatterWeight : 0) +
                                         ((roles & 2) ? kBonusWeight : 0) +
                                         (fireIndex != 0 && symbol != fireIndex ? kNotFireWeight : 0));
    };
    const auto setCell = [&](int index, int symbol) {
        const std::uint8_t code = symbol >= 1 && symbol < 16 ? codeOf[static_cast<std::size_t>(symbol)] : 0;
        out.code[index] = code;
        out.roleWeight[index] = symbol >= 1 && symbol < 16 ? weightOf(symbol) : 0;
    };
    for (int reel = 0; reel < 5; ++reel) {
        const int lane = reel * kCellsPerReel;
        for (int value = 0; value < 16; ++value) {
            auto symbol = static_cast<std::uint8_t>(value + draws.low[lane]);
            if (symbol == draws.wildFrom[lane])
                symbol = static_cast<std::uint8_t>(symbol + draws.toWild[lane]);
            setCell(16 * reel + value, value < draws.range[lane] ? symbol : 0);
        }
    }
    for (int symbol = 0; symbol < 16; ++symbol)
        setCell(kSymbolClass + symbol, symbol);

    // The byte of a spin's cell lane in the codes: the wide vector's lanes, then reel 5's.
    const auto byteOfLane = [](int spin, int lane) {
        return lane < 16 ? 2 * (16 * spin + lane) : 64 + 2 * (4 * spin + lane - 16);
    };
    for (int reel = 1; reel <= 5; ++reel) {
        for (int lane = 0; lane < 64; ++lane) {
            const std::uint8_t source = scan.gather[reel - 1][lane % 32];
            if (source & 0x80) {
                out.gather[reel - 1][lane] = kZeroByte;
                continue;
            }
            const int row = source - (reel - 1) * 3 + 1;  // a 3-row board's source lane
            out.gather[reel - 1][lane] =
                static_cast<std::uint8_t>(byteOfLane(lane / 32, (reel - 1) * kCellsPerReel + row));
        }
    }
    for (int count = 0; count < 4; ++count) {
        for (int symbol = 1; symbol < 16; ++symbol)
            if (codeOf[static_cast<std::size_t>(symbol)] != 0)
                out.payStep[count][codeOf[static_cast<std::size_t>(symbol)] & 15] =
                    scan.payStep[count][symbol];
    }
    for (int weights = 0; weights < 64; ++weights) {
        out.flagsOfWeights[weights] =
            static_cast<std::uint8_t>(((weights & 3) ? kScatterFlag : 0) | ((weights & 12) ? kBonusFlag : 0) |
                                      ((weights & 48) ? kNotFireFlag : 0));
    }
    std::memset(out.reelBytes, kZeroByte, sizeof out.reelBytes);
    for (int spin = 0; spin < 2; ++spin) {
        for (int reel = 0; reel < 5; ++reel)
            out.reelBytes[8 * spin + reel] =
                static_cast<std::uint8_t>(reel < kReelsInWide ? 32 * spin + 8 * reel : 64 + 8 * spin);
    }
    for (int lane = 0; lane < 32; ++lane) {
        out.range[lane] = draws.range[static_cast<std::size_t>(lane % 16)];
        out.threshold[lane] = draws.threshold[static_cast<std::size_t>(lane % 16)];
        out.classOf[lane] = static_cast<std::uint16_t>(16 * (lane % 16 / kCellsPerReel));
    }
    for (int lane = 0; lane < 8; ++lane) {
        out.rangeFifth[lane] = draws.range[static_cast<std::size_t>(16 + lane % 4)];
        out.thresholdFifth[lane] = draws.threshold[static_cast<std::size_t>(16 + lane % 4)];
        out.classOfFifth[lane] = 16 * kReelsInWide;
    }
    const std::uint8_t flags[2] = {kScatterFlag, kBonusFlag};
    for (int test = 0; test < 2; ++test) {
        const std::uint32_t reels = scan.triggerReels[test];
        for (int spin = 0; spin < 2; ++spin) {
            std::uint8_t* required = out.required + 8 * spin;
            if (reels & (1u << 31))
                required[5] |= flags[test];
            for (int reel = 0; reel < 5; ++reel) {
                if (reels & (1u << (3 * reel)))
                    required[reel] |= flags[test];
            }
        }
    }
    for (int byte = 0; byte < 16; ++byte)
        out.counted[byte] = out.required[byte];
    if (fireIndex != 0) {
        out.counted[0] |= kNotFireFlag;
        out.counted[8] |= kNotFireFlag;
    }
    for (int missing = 0; missing < 128; ++missing) {
        const bool scatters = (missing & 7) == 0, bonus = ((missing >> 3) & 7) == 0;
        const bool fire = fireIndex != 0 && (missing & 64) == 0;
        out.featureCounts[missing] = std::uint64_t{scatters && !bonus} | std::uint64_t{bonus} << kField |
                                     std::uint64_t{fire} << (2 * kField);
    }
    return true;
}

__m512i load512(const void* bytes) {
    return _mm512_load_si512(bytes);
}

__m128i load128(const void* bytes) {
    return _mm_load_si128(static_cast<const __m128i*>(bytes));
}

// The pair's lanes from their cells' symbols, drawn the slow way (lanes as CellDraw.h numbers them).
PairIndex indexOfSymbols(const std::array<std::uint8_t, kCellLanes>& a,
                         const std::array<std::uint8_t, kCellLanes>& b) {
    alignas(32) std::uint8_t wide[32];
    alignas(16) std::uint8_t fifth[16] = {};
    std::memcpy(wide, a.data(), 16);
    std::memcpy(wide + 16, b.data(), 16);
    std::memcpy(fifth, a.data() + 16, 4);
    std::memcpy(fifth + 4, b.data() + 16, 4);
    const __m512i wideLanes = _mm512_cvtepu8_epi16(_mm256_load_si256(reinterpret_cast<const __m256i*>(wide)));
    const __m128i fifthLanes = _mm_cvtepu8_epi16(load128(fifth));
    return {_mm512_add_epi16(wideLanes, _mm512_set1_epi16(kSymbolClass)),
            _mm_add_epi16(fifthLanes, _mm_set1_epi16(kSymbolClass))};
}

// A spin drawn the slow way: its words, then the draw of a rejected piece again.
std::array<std::uint8_t, kCellLanes> drawSpinPlainly(const CellDraws& draws, Random& random) {
    std::array<std::uint64_t, kCellLanes / 4> words{};
    for (int word = 0; word < draws.words; ++word)
        words[static_cast<std::size_t>(word)] = random.next();
    std::array<std::uint8_t, kCellLanes> lanes;
    drawLanesWithRedraws(draws, random, words, lanes);
    return lanes;
}

// The stream a pair drawn again reads: the pair's ten words as first drawn, then the source.
struct Replay {
    const std::uint64_t* words;
    int used;
    Random random;

    std::uint64_t next() { return used < 10 ? words[used++] : random.next(); }
};

// A spin's lanes drawn one by one from the stream, a rejected piece drawn again from its next word's
// low 16 bits, as CellDraw.cpp draws them.
std::array<std::uint8_t, kCellLanes> drawSpinReplayed(const CellDraws& draws, Replay& stream) {
    std::array<std::uint16_t, kCellLanes> pieces{};
    for (int word = 0; word < draws.words; ++word) {
        const std::uint64_t bits = stream.next();
        for (int piece = 0; piece < 4; ++piece)
            pieces[static_cast<std::size_t>(4 * word + piece)] =
                static_cast<std::uint16_t>(bits >> (16 * piece));
    }
    std::array<std::uint8_t, kCellLanes> lanes{};
    for (std::size_t lane = 0; lane < static_cast<std::size_t>(draws.lanes); ++lane) {
        std::uint32_t product = std::uint32_t{pieces[lane]} * draws.range[lane];
        while (static_cast<std::uint16_t>(product) < draws.threshold[lane])
            product = static_cast<std::uint32_t>(stream.next() & 0xffff) * draws.range[lane];
        auto symbol = static_cast<std::uint8_t>((product >> 16) + draws.low[lane]);
        if (symbol == draws.wildFrom[lane])
            symbol = static_cast<std::uint8_t>(symbol + draws.toWild[lane]);
        lanes[lane] = symbol;
    }
    return lanes;
}

// The lanes of a pair drawn again, and the source after them.
struct DrawnPair {
    PairIndex index;
    Random random;
};

// A pair of spins with one piece or more in a rejected zone: drawn again from its words, each spin
// with its redraws before the next spin's words. Rare, so kept out of the loop; it takes the words
// from the vectors and the source by value, so that the loop keeps neither in memory.
[[gnu::noinline]] DrawnPair drawPairAgain(const CellDraws& draws, __m512i pieces, __m128i fifthPieces,
                                          Random after) {
    alignas(64) std::uint64_t drawn[8];
    alignas(16) std::uint64_t fifth[2];
    _mm512_store_si512(drawn, pieces);
    _mm_store_si128(reinterpret_cast<__m128i*>(fifth), fifthPieces);
    const std::uint64_t words[10] = {drawn[0], drawn[1], drawn[2], drawn[3], fifth[0],
                                     drawn[4], drawn[5], drawn[6], drawn[7], fifth[1]};
    Replay stream{words, 0, after};
    const auto a = drawSpinReplayed(draws, stream);
    const auto b = drawSpinReplayed(draws, stream);
    return {indexOfSymbols(a, b), stream.random};
}

// The next two spins' words as 16-bit pieces, lanes as PairIndex's. The words go into the vector
// registers straight from the general ones (see CellDrawKernel.h).
struct PairWords {
    __m512i pieces;
    __m128i fifthPieces;
};

[[gnu::always_inline]] inline PairWords drawPairWords(Random& random) {
    std::uint64_t words[10];
    for (std::uint64_t& word : words)
        word = random.next();
    const auto w = [&](int i) { return static_cast<long long>(words[i]); };
    return {_mm512_set_epi64(w(8), w(7), w(6), w(5), w(3), w(2), w(1), w(0)), _mm_set_epi64x(w(9), w(4))};
}

// The pair's lanes from its words, random just after them: a lane is rejected when the low half of
// its product is below its threshold, and then the pair is drawn again, leaving random after it.
[[gnu::always_inline]] inline PairIndex lanesOfWords(const CellDraws& draws, const PairTables& tables,
                                                     const PairWords& words, Random& random) {
    const __m512i range = load512(tables.range);
    const __m128i rangeFifth = load128(tables.rangeFifth);
    const __mmask32 rejected =
        _mm512_cmplt_epu16_mask(_mm512_mullo_epi16(words.pieces, range), load512(tables.threshold));
    const __mmask8 rejectedFifth =
        _mm_cmplt_epu16_mask(_mm_mullo_epi16(words.fifthPieces, rangeFifth), load128(tables.thresholdFifth));
    if ((rejected | rejectedFifth) != 0) [[unlikely]] {
        const DrawnPair drawn = drawPairAgain(draws, words.pieces, words.fifthPieces, random);
        random = drawn.random;
        return drawn.index;
    }
    return {_mm512_add_epi16(_mm512_mulhi_epu16(words.pieces, range), load512(tables.classOf)),
            _mm_add_epi16(_mm_mulhi_epu16(words.fifthPieces, rangeFifth), load128(tables.classOfFifth))};
}

// The two spins' units and missing bits from their lanes.
[[gnu::always_inline]] inline PairResult scanPair(const PairTables& tables, const PairIndex& index) {
    constexpr __mmask64 kEvenBytes = 0x5555555555555555;
    // The even bytes of every lane but a reel's first (the hidden cell).
    constexpr __mmask64 kVisibleBytes = 0x5454545454545454;
    const __m512i fifth = _mm512_zextsi128_si512(index.fifth);
    const auto lookUp = [&](__mmask64 keep, const std::uint8_t* table, __m512i lanes) {
        return _mm512_maskz_permutex2var_epi8(keep, load512(table), lanes, load512(table + 64));
    };
    const __m512i codes = lookUp(kEvenBytes, tables.code, index.wide);
    const __m512i codesFifth = lookUp(kEvenBytes & 0xffff, tables.code, fifth);
    // A line past the board's last sees 0xff past reel 1: its symbol code 0 pays nothing anyway.
    const __m512i notCodes = _mm512_xor_si512(codes, _mm512_set1_epi8(-1));
    const __m512i notCodesFifth = _mm512_xor_si512(codesFifth, _mm512_set1_epi8(-1));

    const auto cells = [&](int reel, __m512i wide, __m512i fifthCodes) {
        return _mm512_permutex2var_epi8(wide, load512(tables.gather[reel - 1]), fifthCodes);
    };
    const __m512i symbol = cells(1, codes, codesFifth);
    // Each reel's matches on their own, then joined: a short chain of mask ANDs instead of a chain
    // of tests.
    const auto matches = [&](int reel) {
        return _mm512_testn_epi8_mask(symbol, cells(reel, notCodes, notCodesFifth));
    };
    const __mmask64 run2 = matches(2);
    const __mmask64 run3 = run2 & matches(3);
    const __mmask64 run4 = run3 & matches(4);
    const __mmask64 run5 = run4 & matches(5);
    const __m512i payIndex = _mm512_and_si512(symbol, _mm512_set1_epi8(0x7f));
    const auto step = [&](int count, __mmask64 run) {
        return _mm512_maskz_shuffle_epi8(
            run, _mm512_maskz_broadcast_i32x4(0xffff, load128(tables.payStep[count - 2])), payIndex);
    };
    const __m512i pay = _mm512_add_epi8(_mm512_add_epi8(step(2, run2), step(3, run3)),
                                        _mm512_add_epi8(step(4, run4), step(5, run5)));
    // Eight byte sums, four a spin: added within each 128-bit lane, then within each 256-bit half,
    // which leaves spin A's units in 64-bit lane 0 and spin B's in lane 4.
    const __m512i eights = _mm512_sad_epu8(pay, _mm512_setzero_si512());
    const __m512i pairs = _mm512_add_epi64(eights, _mm512_maskz_shuffle_epi32(0xffff, eights, _MM_PERM_BADC));
    const __m512i halves =
        _mm512_add_epi64(pairs, _mm512_maskz_shuffle_i64x2(0xff, pairs, pairs, _MM_SHUFFLE(2, 3, 0, 1)));
    const __m128i units = _mm512_maskz_extracti32x4_epi32(
        0xf, _mm512_maskz_permutexvar_epi64(0xff, _mm512_set_epi64(0, 0, 0, 0, 0, 0, 4, 0), halves), 0);

    // The feature tests: each reel's role weights summed, made flags, flipped and kept into one bit
    // per missing reel, and those added up per spin.
    const __m512i weights =
        _mm512_sad_epu8(lookUp(kVisibleBytes, tables.roleWeight, index.wide), _mm512_setzero_si512());
    const __m512i weightsFifth =
        _mm512_sad_epu8(lookUp(kVisibleBytes & 0xffff, tables.roleWeight, fifth), _mm512_setzero_si512());
    const __m512i reels = _mm512_permutex2var_epi8(weights, load512(tables.reelBytes), weightsFifth);
    const __m128i flags = _mm512_maskz_extracti32x4_epi32(
        0xf, _mm512_maskz_permutexvar_epi8(~__mmask64{0}, reels, load512(tables.flagsOfWeights)), 0);
    // (flags ^ required) & counted.
    const __m128i missing =
        _mm_ternarylogic_epi64(flags, load128(tables.required), load128(tables.counted), 0x28);
    const __m128i missingSums = _mm_sad_epu8(missing, _mm_setzero_si128());
    return {units, missingSums};
}

}  // namespace

// Declared in LineScan.cpp, the one caller.
void playRandomSpinsAvx2(const CellDraws& draws, const ScanTables& tables, int rows, int fireIndex,
                         Random& random, std::int64_t spins, const RandomSpinRules& rules,
                         RandomSpinCounts& counts);
void playRandomSpinsAvx512(const CellDraws& draws, const ScanTables& tables, int rows, int fireIndex,
                           Random& random, std::int64_t spins, const RandomSpinRules& rules,
                           RandomSpinCounts& counts);
void playRandomSpinsVbmi(const CellDraws& draws, const ScanTables& tables, int rows, int fireIndex,
                         Random& random, std::int64_t spins, const RandomSpinRules& rules,
                         RandomSpinCounts& counts);

void playRandomSpinsVbmi(const CellDraws& draws, const ScanTables& tables, int rows, int fireIndex,
                         Random& random, std::int64_t spins, const RandomSpinRules& rules,
                         RandomSpinCounts& counts) {
    if (rows != 3 || draws.lanes != kSpinLanes) {
        playRandomSpinsAvx512(draws, tables, rows, fireIndex, random, spins, rules, counts);
        return;
    }
    PairTables pairTables;
    if (!buildPairTables(draws, tables, fireIndex, pairTables)) {
        playRandomSpinsAvx2(draws, tables, rows, fireIndex, random, spins, rules, counts);
        return;
    }

    // The source and every counter are locals for the loop, so that they stay in registers: the units,
    // their squares and the largest in vector lanes (one per spin of a pair), the histogram in the
    // eight 64-bit lanes of a vector, added a one-hot row per spin.
    Random source = random;
    const std::uint8_t* bucketOf = rules.bucketOfUnits.data();
    const __m128i top = _mm_set1_epi64x(static_cast<long long>(rules.bucketOfUnits.size()) - 1);
    const std::uint64_t* featureCounts = pairTables.featureCounts;
    alignas(64) static constexpr std::uint64_t kOneHot[8][8] = {{1},
                                                                {0, 1},
                                                                {0, 0, 1},
                                                                {0, 0, 0, 1},
                                                                {0, 0, 0, 0, 1},
                                                                {0, 0, 0, 0, 0, 1},
                                                                {0, 0, 0, 0, 0, 0, 1},
                                                                {0, 0, 0, 0, 0, 0, 0, 1}};
    __m128i units = _mm_setzero_si128(), squares = _mm_setzero_si128(), maxUnits = _mm_setzero_si128();
    __m512i histogram = _mm512_setzero_si512();
    std::uint64_t features = 0;
    // Counts the pair's spins, or spin A only when !both (its partner's lanes must then be zero).
    const auto count = [&](const PairResult& result, bool both) __attribute__((always_inline)) {
        units = _mm_add_epi64(units, result.units);
        squares = _mm_add_epi64(squares, _mm_mul_epu32(result.units, result.units));  // units < 2^16
        maxUnits = _mm_max_epu64(maxUnits, result.units);
        const __m128i capped = _mm_min_epu64(result.units, top);
        histogram = _mm512_add_epi64(histogram, load512(kOneHot[bucketOf[_mm_cvtsi128_si64(capped)]]));
        features += featureCounts[_mm_cvtsi128_si64(result.missing)];
        if (both) {
            histogram = _mm512_add_epi64(histogram, load512(kOneHot[bucketOf[_mm_extract_epi64(capped, 1)]]));
            features += featureCounts[_mm_extract_epi64(result.missing, 1)];
        }
    };
    // The next pair is drawn, and its lanes made, before this pair is scanned: the scan's inputs are
    // then ready when it starts, and the long chain from a pair's first draw to its counts is cut.
    const std::int64_t pairs = spins / 2;
    PairIndex next{};
    if (pairs > 0)
        next = lanesOfWords(draws, pairTables, drawPairWords(source), source);
    for (std::int64_t pair = 0; pair < pairs; ++pair) {
        const PairIndex index = next;
        if (pair + 1 < pairs)
            next = lanesOfWords(draws, pairTables, drawPairWords(source), source);
        count(scanPair(pairTables, index), true);
    }
    if (spins % 2 != 0) {
        // The last spin alone, its partner lanes symbol 0 (which pays nothing) and not counted.
        Random last = source;
        const auto lanes = drawSpinPlainly(draws, last);
        source = last;
        count(scanPair(pairTables, indexOfSymbols(lanes, {})), false);
    }

    alignas(16) std::uint64_t unitLanes[2], squareLanes[2], maxLanes[2];
    alignas(64) std::int64_t histogramLanes[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(unitLanes), units);
    _mm_store_si128(reinterpret_cast<__m128i*>(squareLanes), squares);
    _mm_store_si128(reinterpret_cast<__m128i*>(maxLanes), maxUnits);
    _mm512_store_si512(histogramLanes, histogram);
    constexpr std::uint64_t kFieldMask = (std::uint64_t{1} << kField) - 1;
    random = source;
    counts.units += static_cast<std::int64_t>(unitLanes[0] + unitLanes[1]);
    counts.unitsSquared += squareLanes[0] + squareLanes[1];
    counts.maxUnits =
        std::max(counts.maxUnits, static_cast<std::int64_t>(std::max(maxLanes[0], maxLanes[1])));
    counts.hits += spins - histogramLanes[0];
    counts.freeSpinAwards += static_cast<std::int64_t>(features & kFieldMask);
    counts.bonusGames += static_cast<std::int64_t>((features >> kField) & kFieldMask);
    counts.superSpins += static_cast<std::int64_t>(features >> (2 * kField));
    for (std::size_t bucket = 0; bucket < 8; ++bucket)
        counts.histogram[bucket] += histogramLanes[bucket];
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
