#include "slots/LineScan.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "slots/BoardTables.h"
#include "slots/CellDraw.h"
#include "slots/Generation.h"
#include "slots/LineScanKernel.h"
#include "slots/RandomSpins.h"
#include "slots/RandomSpinsKernel.h"

// The scans built for an instruction set, each in a file of its own (see CMakeLists.txt).
#if defined(SLOTS_X86_SCANS)
LineTotals scanLinesSsse3(const ScanTables& tables, const std::uint8_t* grid, int rows, LineSets* sets);
LineTotals scanLinesAvx2(const ScanTables& tables, const std::uint8_t* grid, int rows, LineSets* sets);
LineTotals drawAndScanSsse3(const CellDraws& draws, const ScanTables& tables, Random& random,
                            std::uint8_t* grid, int rows);
LineTotals drawAndScanAvx2(const CellDraws& draws, const ScanTables& tables, Random& random,
                           std::uint8_t* grid, int rows);
LineTotals scanLinesAvx512(const ScanTables& tables, const std::uint8_t* grid, int rows, LineSets* sets);
LineTotals drawAndScanAvx512(const CellDraws& draws, const ScanTables& tables, Random& random,
                             std::uint8_t* grid, int rows);
void playRandomSpinsSsse3(const CellDraws& draws, const ScanTables& tables, int rows, int fireIndex,
                          Random& random, std::int64_t spins, const RandomSpinRules& rules,
                          RandomSpinCounts& counts);
void playRandomSpinsAvx2(const CellDraws& draws, const ScanTables& tables, int rows, int fireIndex,
                         Random& random, std::int64_t spins, const RandomSpinRules& rules,
                         RandomSpinCounts& counts);
void playRandomSpinsAvx512(const CellDraws& draws, const ScanTables& tables, int rows, int fireIndex,
                           Random& random, std::int64_t spins, const RandomSpinRules& rules,
                           RandomSpinCounts& counts);
#endif

namespace {

static_assert(sizeof(Grid) == kMaxReels * kMaxCells, "the scan reads the grid as 25 bytes");

constexpr std::uint8_t kNothing = 0x80;  // a shuffle index that gives 0

// The lane of a visible cell in its source, 1-based reel and row.
int sourceLane(const BoardModel& board, int reel, int row) {
    if (board.rows == 4 && reel == 5)
        return row - 1;
    return (reel - 1) * board.rows + row - 1;
}

ScanTables buildScanTables(const BoardModel& board) {
    ScanTables tables{};
    std::memset(tables.compactLow, kNothing, sizeof tables.compactLow);
    std::memset(tables.compactHigh, kNothing, sizeof tables.compactHigh);
    std::memset(tables.compactFifth, kNothing, sizeof tables.compactFifth);
    std::memset(tables.lanesLow, kNothing, sizeof tables.lanesLow);
    std::memset(tables.lanesHigh, kNothing, sizeof tables.lanesHigh);
    std::memset(tables.lanesFifth, kNothing, sizeof tables.lanesFifth);
    for (int reel = 1; reel <= board.reels; ++reel) {
        for (int row = 1; row <= board.rows; ++row) {
            const int byte = (reel - 1) * kMaxCells + row;              // visible row r is cell r + 1
            const int drawn = (reel - 1) * board.cellsPerReel() + row;  // the fill's lane of the cell
            const int lane = sourceLane(board, reel, row);
            if (board.rows == 4 && reel == 5) {
                tables.compactFifth[lane] = static_cast<std::uint8_t>(byte - 9);
                tables.lanesFifth[lane] = static_cast<std::uint8_t>(drawn - 16);
                continue;
            }
            if (byte < 16) {
                tables.compactLow[lane] = static_cast<std::uint8_t>(byte);
            } else {
                tables.compactHigh[lane] = static_cast<std::uint8_t>(byte - 9);
            }
            if (drawn < 16) {
                tables.lanesLow[lane] = static_cast<std::uint8_t>(drawn);
            } else {
                tables.lanesHigh[lane] = static_cast<std::uint8_t>(drawn - 16);
            }
        }
    }
    for (int reel = 1; reel <= 5; ++reel) {
        for (int line = 1; line <= 64; ++line) {
            tables.gather[reel - 1][line - 1] =
                line <= board.totalLineBet ? static_cast<std::uint8_t>(sourceLane(
                                                 board, reel, board.payoffLineIndex[line - 1][reel - 1]))
                                           : kNothing;
        }
    }
    for (int symbol = 1; symbol <= board.numSymbols && symbol < 16; ++symbol) {
        if (!board.startsLine(symbol))
            continue;
        for (int count = 2; count <= 5; ++count) {
            const int step = board.payFor(symbol, count) - board.payFor(symbol, count - 1);
            tables.payStep[count - 2][symbol] = static_cast<std::uint8_t>(step & 0xff);
        }
    }
    std::memset(tables.wild, board.wildIndex, sizeof tables.wild);
    const std::pair<int, std::span<const int>> tests[3] = {{board.scatterIndex, board.scatterLineIndex},
                                                           {board.bonusIndex, board.bonusLineIndex},
                                                           {board.wildIndex, board.wildLineIndex}};
    for (int test = 0; test < 3; ++test) {
        const auto [symbol, reels] = tests[test];
        if (symbol != 0)
            tables.roles[symbol] |= static_cast<std::uint8_t>(1u << test);
        tables.triggerReels[test] = reels.empty() ? 1u << 31 : 0;
        for (int reel : reels)
            tables.triggerReels[test] |= 1u << ((reel - 1) * board.rows);
    }
    return tables;
}

// Sixteen bytes in an array, each operation a loop: the byte-shuffle rule and the rest as the vector
// instructions define them.
struct PortableBytes {
    struct V {
        std::uint8_t b[16];
    };
    using Half = V;
    static constexpr int kLanes = 16;

    template <typename Op>
    static V each(Op op) {
        V out;
        for (int lane = 0; lane < 16; ++lane)
            out.b[lane] = static_cast<std::uint8_t>(op(lane));
        return out;
    }
    static std::uint64_t word(const V& a) {
        std::uint64_t value;
        std::memcpy(&value, a.b, sizeof value);
        return value;
    }
    static V ofWord(std::uint64_t value) {
        V out = zero();
        std::memcpy(out.b, &value, sizeof value);
        return out;
    }

    static V load16(const std::uint8_t* bytes) {
        return each([&](int lane) { return bytes[lane]; });
    }
    static V lookup16(const V& table, const V& index) { return lookup(table, index); }
    static V either16(const V& a, const V& b) { return either(a, b); }
    template <int Lanes>
    static V down16(const V& a) {
        return each([&](int lane) { return lane + Lanes < 16 ? a.b[lane + Lanes] : 0; });
    }
    template <int Bit>
    static std::uint32_t bitLanes16(const V& a) {
        std::uint32_t bits = 0;
        for (int lane = 0; lane < 16; ++lane)
            bits |= static_cast<std::uint32_t>((a.b[lane] >> Bit) & 1) << lane;
        return bits;
    }
    static V widen(const V& a) { return a; }

    static V load(const std::uint8_t* bytes) { return load16(bytes); }
    static V zero() {
        return each([](int) { return 0; });
    }
    static V lookup(const V& table, const V& index) {
        return each([&](int lane) { return index.b[lane] & 0x80 ? 0 : table.b[index.b[lane] & 15]; });
    }
    static V equal(const V& a, const V& b) {
        return each([&](int lane) { return a.b[lane] == b.b[lane] ? 0xff : 0; });
    }
    static V both(const V& a, const V& b) {
        return each([&](int lane) { return a.b[lane] & b.b[lane]; });
    }
    static V either(const V& a, const V& b) {
        return each([&](int lane) { return a.b[lane] | b.b[lane]; });
    }
    static V add(const V& a, const V& b) {
        return each([&](int lane) { return a.b[lane] + b.b[lane]; });
    }
    static V atMostOne(const V& a) {
        return each([&](int lane) { return a.b[lane] != 0 ? 1 : 0; });
    }
    // The sums live in one 64-bit word, bytes 0 to 7.
    static V sumInto(const V& sums, const V& x) {
        std::uint64_t total = word(sums);
        for (int lane = 0; lane < 16; ++lane)
            total += x.b[lane];
        return ofWord(total);
    }
    static V add64(const V& a, const V& b) { return ofWord(word(a) + word(b)); }
    static V shiftUp16(const V& a) { return ofWord(word(a) << 16); }
    static std::uint64_t total(const V& sums) { return word(sums); }
    static std::uint32_t signs(const V& a) { return bitLanes16<7>(a); }
};

using ScanFunction = LineTotals (*)(const ScanTables&, const std::uint8_t*, int, LineSets*);
using DrawAndScanFunction = LineTotals (*)(const CellDraws&, const ScanTables&, Random&, std::uint8_t*, int);
using RandomSpinsFunction = void (*)(const CellDraws&, const ScanTables&, int, int, Random&, std::int64_t,
                                     const RandomSpinRules&, RandomSpinCounts&);

LineTotals scanPortable(const ScanTables& tables, const std::uint8_t* grid, int rows, LineSets* sets) {
    if (rows == 4) {
        return sets != nullptr ? scanGrid<PortableBytes, 4, true>(tables, grid, sets)
                               : scanGrid<PortableBytes, 4, false>(tables, grid, sets);
    }
    return sets != nullptr ? scanGrid<PortableBytes, 3, true>(tables, grid, sets)
                           : scanGrid<PortableBytes, 3, false>(tables, grid, sets);
}

// Without vector instructions the fused step is the two steps.
LineTotals drawAndScanPortable(const CellDraws& draws, const ScanTables& tables, Random& random,
                               std::uint8_t* grid, int rows) {
    Grid drawn;
    drawGrid(draws, random, drawn);
    std::memcpy(grid, drawn.data(), sizeof drawn);
    return scanPortable(tables, grid, rows, nullptr);
}

// The random mode's loop without vector instructions: each spin drawn into a grid and scanned.
void playRandomSpinsPortable(const CellDraws& draws, const ScanTables& tables, int rows, int fireIndex,
                             Random& random, std::int64_t spins, const RandomSpinRules& rules,
                             RandomSpinCounts& counts) {
    const auto spin = [&](Random& source) {
        Grid grid;
        drawGrid(draws, source, grid);
        std::uint64_t reelOne;
        std::memcpy(&reelOne, grid.front().data(), sizeof reelOne);
        return DrawnSpin{scanPortable(tables, grid.front().data(), rows, nullptr), reelOne};
    };
    if (rows == 4)
        return countRandomSpins<4, true>(random, spins, rules, fireIndex, counts, spin);
    countRandomSpins<3, true>(random, spins, rules, fireIndex, counts, spin);
}

bool processorHas(ScanBackend backend) {
#if defined(SLOTS_X86_SCANS)
    __builtin_cpu_init();
    switch (backend) {
        case ScanBackend::portable:
            return true;
        case ScanBackend::ssse3:
            return __builtin_cpu_supports("ssse3");
        case ScanBackend::avx2:
            return __builtin_cpu_supports("avx2");
        case ScanBackend::avx512:
            // The check includes the system's saving of the wide registers.
            return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    }
    return false;
#else
    return backend == ScanBackend::portable;
#endif
}

ScanFunction scanFunction(ScanBackend backend) {
#if defined(SLOTS_X86_SCANS)
    if (backend == ScanBackend::avx512)
        return scanLinesAvx512;
    if (backend == ScanBackend::avx2)
        return scanLinesAvx2;
    if (backend == ScanBackend::ssse3)
        return scanLinesSsse3;
#endif
    (void)backend;
    return scanPortable;
}

DrawAndScanFunction drawAndScanFunction(ScanBackend backend) {
#if defined(SLOTS_X86_SCANS)
    if (backend == ScanBackend::avx512)
        return drawAndScanAvx512;
    if (backend == ScanBackend::avx2)
        return drawAndScanAvx2;
    if (backend == ScanBackend::ssse3)
        return drawAndScanSsse3;
#endif
    (void)backend;
    return drawAndScanPortable;
}

RandomSpinsFunction randomSpinsFunction(ScanBackend backend) {
#if defined(SLOTS_X86_SCANS)
    if (backend == ScanBackend::avx512)
        return playRandomSpinsAvx512;
    if (backend == ScanBackend::avx2)
        return playRandomSpinsAvx2;
    if (backend == ScanBackend::ssse3)
        return playRandomSpinsSsse3;
#endif
    (void)backend;
    return playRandomSpinsPortable;
}

// The fastest backend for a board of the given rows. A 64-lane vector takes Canyon's 50 lines in
// one instead of two, but a 3-row board's 30 lines fit 32 lanes already, and there the 512-bit
// instructions measured slower than AVX2's (bench/slots: randomLoopOn).
ScanBackend bestBackend(int rows) {
    for (ScanBackend backend : {ScanBackend::avx512, ScanBackend::avx2, ScanBackend::ssse3}) {
        if (backend == ScanBackend::avx512 && rows == 3 && processorHas(ScanBackend::avx2))
            continue;
        if (processorHas(backend))
            return backend;
    }
    return ScanBackend::portable;
}

const std::uint8_t* bytesOf(const Grid& grid) {
    return grid.front().data();
}

std::uint8_t* bytesOf(Grid& grid) {
    return grid.front().data();
}

const ScanTables& scanTables(const BoardModel& board) {
    return board.tables->scan.tables;
}

}  // namespace

BoardScan buildBoardScan(const BoardModel& board) {
    const ScanBackend backend = bestBackend(board.rows);
    return {buildScanTables(board), backend, scanFunction(backend), drawAndScanFunction(backend),
            randomSpinsFunction(backend)};
}

LineTotals scanLines(const BoardModel& board, const Grid& grid, LineSets* sets) {
    const BoardScan& scan = board.tables->scan;
    return scan.scan(scan.tables, bytesOf(grid), board.rows, sets);
}

bool scanBackendAvailable(ScanBackend backend) {
    return processorHas(backend);
}

ScanBackend scanBackendInUse(const BoardModel& board) {
    return board.tables->scan.backend;
}

LineTotals scanLinesOn(ScanBackend backend, const BoardModel& board, const Grid& grid, LineSets* sets) {
    return scanFunction(backend)(scanTables(board), bytesOf(grid), board.rows, sets);
}

LineTotals fillRandomAndScan(const BoardModel& board, Random& random, Grid& grid) {
    const BoardScan& scan = board.tables->scan;
    return scan.drawAndScan(board.tables->randomDraws, scan.tables, random, bytesOf(grid), board.rows);
}

LineTotals fillRandomAndScanOn(ScanBackend backend, const BoardModel& board, Random& random, Grid& grid) {
    return drawAndScanFunction(backend)(fillRandomDraws(board), scanTables(board), random, bytesOf(grid),
                                        board.rows);
}

void playRandomSpins(const BoardModel& board, Random& random, std::int64_t spins,
                     const RandomSpinRules& rules, RandomSpinCounts& counts) {
    playRandomSpinsOn(board.tables->scan.backend, board, random, spins, rules, counts);
}

void playRandomSpinsOn(ScanBackend backend, const BoardModel& board, Random& random, std::int64_t spins,
                       const RandomSpinRules& rules, RandomSpinCounts& counts) {
    const ScanTables& tables = scanTables(board);
    const auto play = randomSpinsFunction(backend);
    for (std::int64_t done = 0; done < spins; done += kMaxRandomSpinsPerCall) {
        play(fillRandomDraws(board), tables, board.rows, board.fireIndex, random,
             std::min(kMaxRandomSpinsPerCall, spins - done), rules, counts);
    }
}
