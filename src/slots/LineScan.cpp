/*
 * Chooses which build of the line scan, of the fused draw and scan, and of the random-spin loop a
 * board runs, and prepares the byte tables they share. buildBoardScan does this once and returns
 * the tables together with the chosen functions; scanLines and fillRandomAndScan then call those
 * through board.tables, which must be set by that time. The functions ending in On take a backend
 * from the caller instead but use the same board tables, so different paths can be run on equal
 * input.
 */
#include "slots/LineScan.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>

#include "slots/BoardTables.h"
#include "slots/CellDraw.h"
#include "slots/Generation.h"
#include "slots/LineScanMasks.h"
#include "slots/RandomSpins.h"

// The scan without vector instructions (LineScanPortable.cpp) and those built for an instruction set,
// each in a file of its own (see CMakeLists.txt).
LineTotals scanLinesPortable(const ScanTables& tables, const std::uint8_t* grid, int rows, LineSets* sets);
void playRandomSpinsPortable(const CellDraws& draws, const ScanTables& tables, int rows, int fireIndex,
                             Random& random, std::int64_t spins, const RandomSpinRules& rules,
                             RandomSpinCounts& counts);
#if defined(SLOTS_X86_SCANS)
// Each of these needs exactly the parameter list of its function type below (ScanFunction,
// DrawAndScanFunction or RandomSpinsFunction), or the functions that pick one by backend will not
// compile.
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
// VBMI has only this loop of its own; for single scans and fused draws its backend shares the
// AVX-512 functions.
void playRandomSpinsVbmi(const CellDraws& draws, const ScanTables& tables, int rows, int fireIndex,
                         Random& random, std::int64_t spins, const RandomSpinRules& rules,
                         RandomSpinCounts& counts);
#endif

namespace {

// A 16-byte load at byte 0 and another at byte 9 cover bytes 0 to 24. A smaller grid would be read
// past its end, and another layout would break the byte numbers in the tables.
static_assert(sizeof(Grid) == kMaxReels * kMaxCells, "the scan reads the grid as 25 bytes");

// A byte shuffle writes 0 wherever the top bit of the index is set.
constexpr std::uint8_t kNothing = 0x80;  // a shuffle index that gives 0

// The lane of a visible cell in its source, 1-based reel and row.
int sourceLane(const BoardModel& board, int reel, int row) {
    // Four rows make 20 visible cells, too many for one 16-byte source. Reels 1 to 4 fill lanes 0
    // to 15, and reel 5 gets a source of its own, lanes 0 to 3. Three rows make 15 cells and need
    // no second source.
    if (board.rows == 4 && reel == 5)
        return row - 1;
    return (reel - 1) * board.rows + row - 1;
}

ScanTables buildScanTables(const BoardModel& board) {
    ScanTables tables{};
    // Starting from kNothing, each lane below is set in the low table or in the high one, never in
    // both. The half that lacks the cell gives 0, so the two shuffled halves can be joined with an
    // OR.
    std::memset(tables.compactLow, kNothing, sizeof tables.compactLow);
    std::memset(tables.compactHigh, kNothing, sizeof tables.compactHigh);
    std::memset(tables.compactFifth, kNothing, sizeof tables.compactFifth);
    std::memset(tables.lanesLow, kNothing, sizeof tables.lanesLow);
    std::memset(tables.lanesHigh, kNothing, sizeof tables.lanesHigh);
    std::memset(tables.lanesFifth, kNothing, sizeof tables.lanesFifth);
    for (int reel = 1; reel <= board.reels; ++reel) {
        for (int row = 1; row <= board.rows; ++row) {
            // The compact tables index the grid, always five bytes a reel: reel 3, row 2 is byte
            // 12.
            const int byte = (reel - 1) * kMaxCells + row;              // visible row r is cell r + 1
            // The lanes tables index the fill before it is spread into the grid. On a 3-row board
            // a reel has four lanes there, so reel 5, row 1 is lane 17 but grid byte 21; on a
            // 4-row board the two numbers are equal.
            const int drawn = (reel - 1) * board.cellsPerReel() + row;  // the fill's lane of the cell
            const int lane = sourceLane(board, reel, row);
            if (board.rows == 4 && reel == 5) {
                // Reel 5 of a 4-row board is bytes 21 to 24, which are 12 to 15 in the load that
                // starts at byte 9, and 5 to 8 in the second vector of lanes.
                tables.compactFifth[lane] = static_cast<std::uint8_t>(byte - 9);
                tables.lanesFifth[lane] = static_cast<std::uint8_t>(drawn - 16);
                continue;
            }
            if (byte < 16) {
                tables.compactLow[lane] = static_cast<std::uint8_t>(byte);
            } else {
                // The high half is loaded from byte 9, not 16, so that it ends with the grid: byte
                // 16 becomes index 7. The lanes have no such overlap, and their second vector
                // starts at lane 16.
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
            // For each reel, the source lane that each line crosses. Lines past totalLineBet get
            // kNothing, so they gather symbol 0 instead of a cell that would belong to another
            // line.
            tables.gather[reel - 1][line - 1] =
                line <= board.totalLineBet ? static_cast<std::uint8_t>(sourceLane(
                                                 board, reel, board.payoffLineIndex[line - 1][reel - 1]))
                                           : kNothing;
        }
    }
    tables.masks = buildMaskTables(board);
    for (int symbol = 1; symbol <= board.numSymbols && symbol < 16; ++symbol) {
        // Symbols that cannot start a line keep the zero steps set by the initialisation above.
        if (!board.startsLine(symbol))
            continue;
        for (int count = 2; count <= 5; ++count) {
            // Pays are kept as increases from one count to the next. If three of a kind pays 5,
            // four 20 and five 100, the steps are 5, 15 and 80, and adding them up to the run's
            // length gives its pay back.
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
        // Scatter is bit 0, bonus bit 1 and wild bit 2, in the order of tests. Index 0 means the
        // board lacks the role; marking it would give the role to empty cells.
        if (symbol != 0)
            tables.roles[symbol] |= static_cast<std::uint8_t>(1u << test);
        // A reel's bit is the lane of its top visible cell: reels 1, 2 and 3 of a 3-row board give
        // bits 0, 3 and 6. The highest such bit is 16, for reel 5 of a 4-row board, so bit 31, set
        // for an empty list, stands for no reel.
        tables.triggerReels[test] = reels.empty() ? 1u << 31 : 0;
        for (int reel : reels)
            tables.triggerReels[test] |= 1u << ((reel - 1) * board.rows);
    }
    return tables;
}

using ScanFunction = LineTotals (*)(const ScanTables&, const std::uint8_t*, int, LineSets*);
using DrawAndScanFunction = LineTotals (*)(const CellDraws&, const ScanTables&, Random&, std::uint8_t*, int);
using RandomSpinsFunction = void (*)(const CellDraws&, const ScanTables&, int, int, Random&, std::int64_t,
                                     const RandomSpinRules&, RandomSpinCounts&);

// Without vector instructions the fused step is the two steps.
LineTotals drawAndScanPortable(const CellDraws& draws, const ScanTables& tables, Random& random,
                               std::uint8_t* grid, int rows) {
    // drawGrid wants a Grid while the shared signature passes bare bytes, so the draw goes through
    // a local grid and is copied out.
    Grid drawn;
    drawGrid(draws, random, drawn);
    std::memcpy(grid, drawn.data(), sizeof drawn);
    return scanLinesPortable(tables, grid, rows, nullptr);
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
        // The VBMI backend also asks for the VL extension, which the plain AVX-512 one does not.
        case ScanBackend::avx512vbmi:
            return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                   __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi");
    }
    // Reached only by a value that is none of the enumerators.
    return false;
#else
    return backend == ScanBackend::portable;
#endif
}

// Does not ask whether the processor has the backend: running a function it lacks the instructions
// for would stop the program, so callers check with processorHas or scanBackendAvailable first.
// Without SLOTS_X86_SCANS every backend maps to the portable scan.
ScanFunction scanFunction(ScanBackend backend) {
#if defined(SLOTS_X86_SCANS)
    if (backend == ScanBackend::avx512 || backend == ScanBackend::avx512vbmi)
        return scanLinesAvx512;
    if (backend == ScanBackend::avx2)
        return scanLinesAvx2;
    if (backend == ScanBackend::ssse3)
        return scanLinesSsse3;
#endif
    (void)backend;
    return scanLinesPortable;
}

DrawAndScanFunction drawAndScanFunction(ScanBackend backend) {
#if defined(SLOTS_X86_SCANS)
    if (backend == ScanBackend::avx512 || backend == ScanBackend::avx512vbmi)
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
    if (backend == ScanBackend::avx512vbmi)
        return playRandomSpinsVbmi;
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
// one instead of two; a 3-row board's 30 lines fit 32 lanes already, so there the 512-bit
// instructions pay only in the VBMI loop, which plays two spins to a vector; plain AVX-512 measured
// slower than AVX2's (bench/slots: randomLoopOn).
ScanBackend fastestBackend(int rows) {
    // The order matters, as the first backend that passes is taken. On a processor with all of
    // them, a 4-row board gets avx512 and a 3-row board avx512vbmi; without VBMI the 3-row board
    // gets avx2.
    for (ScanBackend backend :
         {ScanBackend::avx512vbmi, ScanBackend::avx512, ScanBackend::avx2, ScanBackend::ssse3}) {
        if (backend == ScanBackend::avx512vbmi && rows != 3)
            continue;
        if (backend == ScanBackend::avx512 && rows == 3 && processorHas(ScanBackend::avx2))
            continue;
        if (processorHas(backend))
            return backend;
    }
    return ScanBackend::portable;
}

// The backend the SLOTS_SCAN_PATH environment variable names (portable, ssse3, avx2, avx512 or
// avx512vbmi), for
// timing one path against another; none when unset or unknown.
std::optional<ScanBackend> forcedBackend() {
    const char* named = std::getenv("SLOTS_SCAN_PATH");
    // Must come before the loop, since comparing a string_view with a null pointer is undefined.
    if (named == nullptr)
        return std::nullopt;
    for (ScanBackend backend : kScanBackends) {
        if (scanBackendName(backend) == named)
            return backend;
    }
    return std::nullopt;
}

// The backend of a board of the given rows: the one forced when this processor has it, else the
// fastest.
ScanBackend bestBackend(int rows) {
    const std::optional<ScanBackend> forced = forcedBackend();
    // A forced backend skips the row rules of fastestBackend: avx512 named for a 3-row board is
    // used even where AVX2 is present.
    if (forced && processorHas(*forced))
        return *forced;
    return fastestBackend(rows);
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

// Reads the board's lines, pays, symbol numbers and reel lists, so these must be final; a later
// change to them does not reach the tables. The environment variable is read here too, so setting
// it afterwards does not affect a board already built.
BoardScan buildBoardScan(const BoardModel& board) {
    const ScanBackend backend = bestBackend(board.rows);
    return {buildScanTables(board), backend, scanFunction(backend), drawAndScanFunction(backend),
            randomSpinsFunction(backend)};
}

LineTotals scanLines(const BoardModel& board, const Grid& grid, LineSets* sets) {
    const BoardScan& scan = board.tables->scan;
    return scan.scan(scan.tables, bytesOf(grid), board.rows, sets);
}

std::string_view scanBackendName(ScanBackend backend) {
    // Indexed by the enumerator's number, so the names must stay in the order of ScanBackend.
    // forcedBackend matches against the same texts.
    constexpr std::string_view kNames[] = {"portable", "ssse3", "avx2", "avx512", "avx512vbmi"};
    return kNames[static_cast<std::size_t>(backend)];
}

bool scanBackendAvailable(ScanBackend backend) {
    return processorHas(backend);
}

ScanBackend scanBackendInUse(const BoardModel& board) {
    return board.tables->scan.backend;
}

// The caller makes sure that the processor has the backend. The tables do not depend on it, so any
// backend can run on a board built for another.
LineTotals scanLinesOn(ScanBackend backend, const BoardModel& board, const Grid& grid, LineSets* sets) {
    return scanFunction(backend)(scanTables(board), bytesOf(grid), board.rows, sets);
}

LineTotals fillRandomAndScan(const BoardModel& board, Random& random, Grid& grid) {
    const BoardScan& scan = board.tables->scan;
    // Uses the same draw rules as fillRandom, and the grid receives the fill as well, for callers
    // that need the symbols after the totals.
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
    // No call gets more than kMaxRandomSpinsPerCall spins. Two and a half times that limit makes
    // two full calls and one of half the size, all continuing the same random stream and sharing
    // counts; zero spins make no call.
    for (std::int64_t done = 0; done < spins; done += kMaxRandomSpinsPerCall) {
        play(fillRandomDraws(board), tables, board.rows, board.fireIndex, random,
             std::min(kMaxRandomSpinsPerCall, spins - done), rules, counts);
    }
}
