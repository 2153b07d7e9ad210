#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "slots/BoardModel.h"
#include "slots/CellDraw.h"
#include "slots/Generation.h"
#include "slots/LineScan.h"
#include "slots/LineTables.h"
#include "slots/ScanTables.h"

class Random;
struct RandomSpinRules;
struct RandomSpinCounts;

// The line scan of one board: its tables, the backend its rows take on this processor and that
// backend's functions, chosen once at load time.
struct BoardScan {
    ScanTables tables;
    ScanBackend backend;
    LineTotals (*scan)(const ScanTables&, const std::uint8_t* grid, int rows, LineSets* sets);
    LineTotals (*drawAndScan)(const CellDraws&, const ScanTables&, Random&, std::uint8_t* grid, int rows);
    void (*randomSpins)(const CellDraws&, const ScanTables&, int rows, int fireIndex, Random&,
                        std::int64_t spins, const RandomSpinRules&, RandomSpinCounts&);
};

// Every table the rules derive from a board's data, built once when the board is loaded and kept with
// it (BoardModel::tables), so that a spin only reads.
struct BoardTables {
    std::array<DrawRange, kMaxReels> drawRanges{};  // reel - 1: the paid spin's, the re-spin's
    CellDraws randomDraws;                          // fillRandom's cell draws
    CellDraws freeSpinDraws;                        // fillFreeSpin's: [1, regularTotal] everywhere
    LineTables lines;
    BoardScan scan;
};

// The tables of board (whose data is complete but for tables) with the reels' draw ranges.
BoardTables buildBoardTables(const BoardModel& board, std::span<const DrawRange> drawRanges);

// The scan of a board: its tables and the fastest backend the processor has for its rows.
BoardScan buildBoardScan(const BoardModel& board);

// The cell draws of a board's reels by ranges (fillRandom's), or [1, regularTotal] on every cell.
CellDraws buildCellDraws(const BoardModel& board, std::span<const DrawRange> ranges, bool regularOnly);
