// The line scan and the random mode's loop without vector instructions, for any processor: lines as
// bits of a word (LineScanMasks.h), the cells drawn one by one from the 16-bit pieces of the spin's
// outputs in plain integer registers. Gives the same scan and the same counts as the vector files.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <utility>

#include "core/Random.h"
#include "slots/BoardModel.h"
#include "slots/CellDraw.h"
#include "slots/LineScan.h"
#include "slots/LineScanMasks.h"
#include "slots/RandomSpins.h"
#include "slots/RandomSpinsKernel.h"
#include "slots/ScanTables.h"

// Declared in LineScan.cpp, the one caller.
LineTotals scanLinesPortable(const ScanTables& tables, const std::uint8_t* grid, int rows, LineSets* sets);
void playRandomSpinsPortable(const CellDraws& draws, const ScanTables& tables, int rows, int fireIndex,
                             Random& random, std::int64_t spins, const RandomSpinRules& rules,
                             RandomSpinCounts& counts);

namespace {

// Bits set in a word: the processor's own count where the build may use it, else the bit-slice sum
// (a library call would cost more than the sum).
inline int bitsSet(std::uint64_t x) {
#if defined(__POPCNT__) || defined(__aarch64__) || defined(__ARM_NEON)
    return std::popcount(x);
#else
    x -= (x >> 1) & 0x5555555555555555u;
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    return static_cast<int>((x * 0x0101010101010101u) >> 56);
#endif
}

// Calls f(std::integral_constant<int, i>) for i = 0 to N - 1, written out: the loops over reels and rows
// must be unrolled so that their indices are constants and their words stay in registers.
template <int N, class F>
[[gnu::always_inline]] inline void unrolled(F&& f) {
    [&]<int... I>(std::integer_sequence<int, I...>) __attribute__((always_inline)) {
        (f(std::integral_constant<int, I>{}), ...);
    }
    (std::make_integer_sequence<int, N>{});
}

// The scan of a grid of Rows visible rows whose symbol on a reel and row (1-based) symbolAt gives.
// Every line starts at a reel 1 cell, so the lines of each reel 1 row are one group with one symbol:
// a later reel keeps the group's lines whose cell there shows the symbol or the wild.
template <int Rows, bool Sets, bool CountLines, class SymbolAt>
[[gnu::always_inline]] inline LineTotals scanMasks(const MaskTables& t, SymbolAt symbolAt, LineSets* sets) {
    constexpr bool kRuns = Sets || CountLines;
    int first[Rows];
    std::uint64_t run[Rows];
    std::uint64_t runAfter[5][Rows];  // [count - 1]: the group's lines with count or more in a row
    std::uint32_t shows = 0;
    unrolled<Rows>([&](auto row) __attribute__((always_inline)) {
        first[row] = symbolAt(1, row + 1);
        run[row] = t.linesThrough[0][row];
        shows |= t.roleBits[first[row]];
        if constexpr (kRuns)
            runAfter[0][row] = run[row];
    });
    std::int64_t units = 0;
    const bool paysTwo = t.paysTwo;
    unrolled<4>([&](auto reelIndex) __attribute__((always_inline)) {
        constexpr int reel = reelIndex + 2;
        // The lines through the reel's cells of each symbol: only the entries read are cleared.
        std::uint64_t reach[16];
        int shown[Rows];
        unrolled<Rows>([&](auto row) __attribute__((always_inline)) {
            shown[row] = symbolAt(reel, row + 1);
            reach[first[row]] = 0;
            reach[shown[row]] = 0;
        });
        reach[t.wild] = 0;
        unrolled<Rows>([&](auto row) __attribute__((always_inline)) {
            reach[shown[row]] |= t.linesThrough[reel - 1][row];
            shows |= t.roleBits[shown[row]] << (reel - 1);
        });
        const std::uint64_t wildLines = reach[t.wild];
        unrolled<Rows>([&](auto row) __attribute__((always_inline)) {
            run[row] &= reach[first[row]] | wildLines;
            if (reel > 2 || paysTwo)
                units += t.payStep[first[row]][reel - 2] * bitsSet(run[row]);
            if constexpr (kRuns)
                runAfter[reel - 1][row] = run[row];
        });
    });

    std::uint64_t winners = 0;
    if constexpr (kRuns) {
        for (int row = 0; row < Rows; ++row) {
            const std::uint8_t pays = t.paysExactly[first[row]];
            for (int count = 2; count <= 5; ++count) {
                const std::uint64_t longer = count < 5 ? runAfter[count][row] : 0;
                const std::uint64_t pick = -static_cast<std::uint64_t>((pays >> (count - 2)) & 1);
                winners |= runAfter[count - 1][row] & ~longer & pick;
            }
        }
    }
    if constexpr (Sets) {
        LineSets lineSets{};
        lineSets.winners = winners;
        for (int count = 3; count <= 5; ++count) {
            std::uint64_t lines = t.pastLastLine;
            for (int row = 0; row < Rows; ++row)
                lines |= runAfter[count - 1][row];
            lineSets.runOfAtLeast[count] = lines;
        }
        *sets = lineSets;
    }
    // Units stay below 2^16 (64 lines of at most 255), so the line count can ride above them.
    std::uint64_t bits = static_cast<std::uint64_t>(units);
    if constexpr (CountLines)
        bits |= static_cast<std::uint64_t>(bitsSet(winners)) << 16;
    for (int test = 0; test < 3; ++test) {
        const std::uint32_t reels = t.testReels[test];
        bits |= std::uint64_t{((shows >> (8 * test)) & reels) == reels} << (24 + test);
    }
    return LineTotals{bits};
}

// The feature tests of the reels' shown roles (MaskTables::roleBits shifted by reel - 1).
inline std::uint64_t testBits(const MaskTables& t, std::uint32_t shows) {
    std::uint64_t bits = 0;
    for (int test = 0; test < 3; ++test) {
        const std::uint32_t reels = t.testReels[test];
        bits |= std::uint64_t{((shows >> (8 * test)) & reels) == reels} << (24 + test);
    }
    return bits;
}

// A cell as unitsPacked reads it: its symbol, and its roles shifted to its reel (MaskTables::roleBits).
struct ShownCell {
    std::uint32_t roles;
    std::uint32_t symbol;
};

// The 16-bit group fields of a set of groups (bit g: group g), for unitsPacked.
constexpr std::array<std::uint64_t, 16> kGroupFields = [] {
    std::array<std::uint64_t, 16> fields{};
    for (int groups = 0; groups < 16; ++groups) {
        for (int group = 0; group < 4; ++group)
            fields[groups] |= ((groups >> group) & 1) ? std::uint64_t{0xffff} << (16 * group) : 0;
    }
    return fields;
}();

// The units and feature tests alone on the renumbered lines (MaskTables::packed): one word holds the
// runs of every group, a reel keeps the lines through each of its cells of the groups whose symbol
// the cell shows (all of them for the wild). Which groups a symbol keeps going is a 4-bit field per
// symbol of one word, held in a register: a table written per spin would make every later read wait
// on the writes.
template <int Rows, class CellAt>
[[gnu::always_inline]] inline LineTotals unitsPacked(const MaskTables& t, CellAt cellAt) {
    int first[Rows];
    std::uint32_t shows = 0;
    std::uint64_t groupsOf = std::uint64_t{0xf} << (4 * t.wild);
    unrolled<Rows>([&](auto row) __attribute__((always_inline)) {
        const ShownCell cell = cellAt(1, row + 1);
        first[row] = static_cast<int>(cell.symbol);
        shows |= cell.roles;
        groupsOf |= std::uint64_t{1} << (4 * first[row] + row);
    });
    std::uint64_t run = t.allGroups;
    std::uint64_t units = 0;
    const bool paysTwo = t.paysTwo;
    unrolled<4>([&](auto reelIndex) __attribute__((always_inline)) {
        constexpr int reel = reelIndex + 2;
        std::uint64_t keep = 0;
        unrolled<Rows>([&](auto row) __attribute__((always_inline)) {
            const ShownCell cell = cellAt(reel, row + 1);
            keep |= t.packedThrough[reel - 1][row] & kGroupFields[(groupsOf >> (4 * cell.symbol)) & 0xf];
            shows |= cell.roles;
        });
        run &= keep;
        if (reel > 2 || paysTwo) {
            std::uint64_t x = run - ((run >> 1) & 0x5555555555555555u);
            x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
            x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
            x = (x + (x >> 8)) & 0x00ff00ff00ff00ffu;  // each group's count in its 16 bits
            std::uint64_t steps = 0;
            unrolled<Rows>([&](auto row) __attribute__((always_inline)) {
                steps |= t.packedStep[reel - 2][row][first[row]];
            });
            units += (x * steps) >> 48;
        }
    });
    return LineTotals{units | testBits(t, shows)};
}

template <int Rows, bool Sets>
LineTotals scanGridMasks(const MaskTables& t, const std::uint8_t* grid, LineSets* sets) {
    const auto symbolAt = [grid](int reel, int row) { return grid[(reel - 1) * kMaxCells + row]; };
    return scanMasks<Rows, Sets, true>(t, symbolAt, sets);
}

// The cells of a spin, reel after reel, the hidden cell first: Rows + 1 lanes per reel.
template <int Rows>
struct DrawnCells {
    std::uint8_t symbol[kMaxReels][Rows + 1];
};

// Draws the spin's cells as drawCells does: lane k from 16-bit piece k of the outputs, the draws in
// plain registers; a spin with a piece in a rejected zone goes the plain way with its redraws.
template <int Rows>
[[gnu::always_inline]] inline DrawnCells<Rows> drawCellsScalar(const CellDraws& draws, Random& random) {
    constexpr int kLanes = kMaxReels * (Rows + 1);
    constexpr int kWords = (kLanes + 3) / 4;
    std::uint64_t words[kWords];
    for (int word = 0; word < kWords; ++word)
        words[word] = random.next();
    DrawnCells<Rows> cells;
    std::uint32_t rejected = 0;
    unrolled<kLanes>([&](auto lane) __attribute__((always_inline)) {
        const auto piece = static_cast<std::uint16_t>(words[lane / 4] >> (16 * (lane % 4)));
        const std::uint32_t product = std::uint32_t{piece} * draws.range[lane];
        rejected |= static_cast<std::uint32_t>(static_cast<std::uint16_t>(product) < draws.threshold[lane]);
        const auto symbol = static_cast<std::uint8_t>((product >> 16) + draws.low[lane]);
        // The wild without a branch: which cells become it is as random as the draw.
        const auto isWild = static_cast<std::uint8_t>(-static_cast<int>(symbol == draws.wildFrom[lane]));
        cells.symbol[lane / (Rows + 1)][lane % (Rows + 1)] =
            static_cast<std::uint8_t>(symbol + (draws.toWild[lane] & isWild));
    });
    if (rejected != 0) [[unlikely]] {
        std::array<std::uint64_t, kCellLanes / 4> all{};
        std::memcpy(all.data(), words, sizeof words);
        std::array<std::uint8_t, kCellLanes> lanes;
        drawLanesWithRedraws(draws, random, all, lanes);
        for (int lane = 0; lane < kLanes; ++lane)
            cells.symbol[lane / (Rows + 1)][lane % (Rows + 1)] = lanes[lane];
    }
    return cells;
}

// The random loop on the renumbered lines: each lane's draw value goes straight to its cell through
// a table of the call (the symbol with its wild, the roles shifted to the reel), so no symbol is
// stored and read back; a spin with a rejected piece takes the plain draws and the same scan.
template <int Rows, bool Fire>
void playPacked(const CellDraws& draws, const MaskTables& t, int fireIndex, Random& random,
                std::int64_t spins, const RandomSpinRules& rules, RandomSpinCounts& counts) {
    constexpr int kCells = Rows + 1;
    constexpr int kLanes = kMaxReels * kCells;
    constexpr int kWords = (kLanes + 3) / 4;
    ShownCell byValue[kLanes][16];
    for (int lane = 0; lane < kLanes; ++lane) {
        for (int value = 0; value < 16; ++value) {
            auto symbol = static_cast<std::uint8_t>(value + draws.low[lane]);
            if (symbol == draws.wildFrom[lane])
                symbol = static_cast<std::uint8_t>(symbol + draws.toWild[lane]);
            const int shift = lane / kCells;
            byValue[lane][value] = {symbol < 16 ? t.roleBits[symbol] << shift : 0, symbol & 15u};
        }
    }
    const auto spin = [&](Random & source) __attribute__((always_inline)) {
        std::uint64_t words[kWords];
        for (int word = 0; word < kWords; ++word)
            words[word] = source.next();
        std::uint32_t value[kLanes];
        std::uint32_t rejected = 0;
        unrolled<kLanes>([&](auto lane) __attribute__((always_inline)) {
            const auto piece = static_cast<std::uint16_t>(words[lane / 4] >> (16 * (lane % 4)));
            const std::uint32_t product = std::uint32_t{piece} * draws.range[lane];
            rejected |=
                static_cast<std::uint32_t>(static_cast<std::uint16_t>(product) < draws.threshold[lane]);
            value[lane] = product >> 16;
        });
        if (rejected != 0) [[unlikely]] {
            std::array<std::uint64_t, kCellLanes / 4> all{};
            std::memcpy(all.data(), words, sizeof words);
            std::array<std::uint8_t, kCellLanes> lanes;
            drawLanesWithRedraws(draws, source, all, lanes);
            const auto cellAt = [&](int reel, int row) {
                const std::uint8_t symbol = lanes[(reel - 1) * kCells + row];
                return ShownCell{t.roleBits[symbol] << (reel - 1), symbol};
            };
            std::uint64_t reelOne = 0;
            for (int row = 1; row <= Rows; ++row)
                reelOne |= std::uint64_t{lanes[row]} << (8 * row);
            return DrawnSpin{unitsPacked<Rows>(t, cellAt), reelOne};
        }
        const auto cellAt = [&](int reel, int row) __attribute__((always_inline)) {
            const int lane = (reel - 1) * kCells + row;
            return byValue[lane][value[lane]];
        };
        std::uint64_t reelOne = 0;
        if constexpr (Fire) {
            unrolled<Rows>([&](auto row) __attribute__((always_inline)) {
                reelOne |= std::uint64_t{byValue[row + 1][value[row + 1]].symbol} << (8 * (row + 1));
            });
        }
        return DrawnSpin{unitsPacked<Rows>(t, cellAt), reelOne};
    };
    countRandomSpins<Rows, Fire>(random, spins, rules, fireIndex, counts, spin);
}

// The random loop on the lines as numbered, for a board whose lines the renumbering cannot hold.
template <int Rows, bool Fire>
void playMasks(const CellDraws& draws, const MaskTables& t, int fireIndex, Random& random, std::int64_t spins,
               const RandomSpinRules& rules, RandomSpinCounts& counts) {
    const auto spin = [&](Random & source) __attribute__((always_inline)) {
        const DrawnCells<Rows> cells = drawCellsScalar<Rows>(draws, source);
        const auto symbolAt = [&cells](int reel, int row) { return cells.symbol[reel - 1][row]; };
        std::uint64_t reelOne = 0;
        if constexpr (Fire) {
            for (int row = 1; row <= Rows; ++row)
                reelOne |= std::uint64_t{cells.symbol[0][row]} << (8 * row);
        }
        return DrawnSpin{scanMasks<Rows, false, false>(t, symbolAt, nullptr), reelOne};
    };
    countRandomSpins<Rows, Fire>(random, spins, rules, fireIndex, counts, spin);
}

}  // namespace

MaskTables buildMaskTables(const BoardModel& board) {
    MaskTables tables{};
    const int lanes = board.rows == 4 ? 64 : 32;
    const int lines = std::min(board.totalLineBet, lanes);
    for (int line = 1; line <= lines; ++line) {
        for (int reel = 1; reel <= 5; ++reel)
            tables.linesThrough[reel - 1][board.payoffLineIndex[line - 1][reel - 1] - 1] |= std::uint64_t{1}
                                                                                            << (line - 1);
    }
    const std::uint64_t allLanes = lanes == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << lanes) - 1;
    const std::uint64_t boardLines = lines == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << lines) - 1;
    tables.pastLastLine = allLanes & ~boardLines;
    for (int symbol = 1; symbol <= board.numSymbols && symbol < 16; ++symbol) {
        if (!board.startsLine(symbol))
            continue;
        for (int count = 2; count <= 5; ++count) {
            tables.payStep[symbol][count - 2] = board.payFor(symbol, count) - board.payFor(symbol, count - 1);
            if (board.payFor(symbol, count) - board.payFor(symbol, 1) != 0)
                tables.paysExactly[symbol] |= static_cast<std::uint8_t>(1u << (count - 2));
        }
        tables.paysTwo = tables.paysTwo || tables.payStep[symbol][0] != 0;
    }
    tables.wild = board.wildIndex;

    // The renumbered lines: group g (reel 1's row g + 1) from bit 16 g.
    int inGroup[4] = {};
    tables.packed = true;
    for (int line = 1; line <= lines; ++line) {
        const int group = board.payoffLineIndex[line - 1][0] - 1;
        const int bit = 16 * group + inGroup[group]++;
        if (group >= 4 || inGroup[group] > 16) {
            tables.packed = false;
            break;
        }
        for (int reel = 1; reel <= 5; ++reel)
            tables.packedThrough[reel - 1][board.payoffLineIndex[line - 1][reel - 1] - 1] |= std::uint64_t{1}
                                                                                             << bit;
        tables.allGroups |= std::uint64_t{1} << bit;
    }
    for (int symbol = 0; symbol < 16; ++symbol) {
        for (int count = 2; count <= 5; ++count) {
            const std::int32_t step = tables.payStep[symbol][count - 2];
            tables.packed = tables.packed && step >= 0 && step <= 255;
            for (int group = 0; group < 4; ++group)
                tables.packedStep[count - 2][group][symbol] = static_cast<std::uint64_t>(step & 0xff)
                                                              << (16 * (3 - group));
        }
    }
    const std::pair<int, std::span<const int>> tests[3] = {{board.scatterIndex, board.scatterLineIndex},
                                                           {board.bonusIndex, board.bonusLineIndex},
                                                           {board.wildIndex, board.wildLineIndex}};
    for (int test = 0; test < 3; ++test) {
        const auto [symbol, reels] = tests[test];
        if (symbol != 0)
            tables.roleBits[symbol] |= 1u << (8 * test);
        tables.testReels[test] = reels.empty() ? 1u << 7 : 0;
        for (int reel : reels)
            tables.testReels[test] |= 1u << (reel - 1);
    }
    return tables;
}

LineTotals scanLinesPortable(const ScanTables& tables, const std::uint8_t* grid, int rows, LineSets* sets) {
    if (rows == 4) {
        return sets != nullptr ? scanGridMasks<4, true>(tables.masks, grid, sets)
                               : scanGridMasks<4, false>(tables.masks, grid, sets);
    }
    return sets != nullptr ? scanGridMasks<3, true>(tables.masks, grid, sets)
                           : scanGridMasks<3, false>(tables.masks, grid, sets);
}

void playRandomSpinsPortable(const CellDraws& draws, const ScanTables& tables, int rows, int fireIndex,
                             Random& random, std::int64_t spins, const RandomSpinRules& rules,
                             RandomSpinCounts& counts) {
    const MaskTables& t = tables.masks;
    const auto play = [&]<int Rows, bool Fire>() {
        if (t.packed)
            return playPacked<Rows, Fire>(draws, t, fireIndex, random, spins, rules, counts);
        playMasks<Rows, Fire>(draws, t, fireIndex, random, spins, rules, counts);
    };
    if (rows == 4)
        return fireIndex != 0 ? play.operator()<4, true>() : play.operator()<4, false>();
    fireIndex != 0 ? play.operator()<3, true>() : play.operator()<3, false>();
}
