#include "slots/Generation.h"

#include "core/GlobalVariable.h"
#include "core/Random.h"
#include "core/UtilityBasic.h"

namespace {

std::uint8_t asCell(int symbol) {
    return static_cast<std::uint8_t>(symbol);
}

int lastCell(const BoardModel& board) {
    return board.cellsPerReel();
}

}  // namespace

DrawRange drawRange(const BoardModel& board, int reel) {
    const int symbols = board.numSymbols;
    switch (board.id) {
        case BoardId::Canyon:
            // Reel 1 never the super symbol or the wild; reels 4 and 5 never the scatter (12 -> wild).
            if (reel == 1)
                return {board.superIndex + 1, symbols - 1, 0};
            if (reel <= 3)
                return {1, symbols, 0};
            return {1, symbols - 1, symbols - 1};
        case BoardId::Deer:
            // Reel 1 never the wild; reels 4 and 5 never the scatter or symbol 8 (8 -> wild).
            if (reel == 1)
                return {1, symbols - 1, 0};
            if (reel <= 3)
                return {1, symbols, 0};
            return {1, symbols - 2, symbols - 2};
        case BoardId::Jungle:
            // No draw ever yields the wild; reels 4 and 5 show regular symbols only.
            if (reel <= 3)
                return {1, symbols - 1, 0};
            return {1, symbols - 3, 0};
    }
    return {1, symbols, 0};
}

int drawSymbol(const BoardModel& board, int reel, Random& random) {
    const DrawRange range = drawRange(board, reel);
    const int symbol = random.uniform(range.low, range.high);
    return symbol == range.wildFrom ? board.wildIndex : symbol;
}

void fillRandom(const BoardModel& board, Random& random, Grid& grid) {
    for (int reel = 1; reel <= board.reels; ++reel) {
        const DrawRange range = drawRange(board, reel);
        auto& cells = grid[reel - 1];
        for (int cell = 1; cell <= lastCell(board); ++cell) {
            const int symbol = random.uniform(range.low, range.high);
            cells[cell - 1] = asCell(symbol == range.wildFrom ? board.wildIndex : symbol);
        }
    }
}

void fillFreeSpin(const BoardModel& board, Random& random, Grid& grid) {
    for (int reel = 1; reel <= board.reels; ++reel) {
        for (int cell = 1; cell <= lastCell(board); ++cell) {
            grid[reel - 1][cell - 1] = asCell(random.uniform(1, board.regularTotal));
        }
    }
}

void fillRespin(const BoardModel& board, Random& random, Grid& grid) {
    for (int reel = 1; reel <= board.reels; ++reel) {
        for (int cell = 1; cell <= lastCell(board); ++cell) {
            std::uint8_t& symbol = grid[reel - 1][cell - 1];
            if (symbol == board.fireIndex || symbol == board.wildIndex)
                continue;  // held
            symbol = asCell(drawSymbol(board, reel, random));
        }
    }
}

int forceScatterOnLine(const BoardModel& board, Random& random, Grid& grid) {
    fillRandom(board, random, grid);
    const int line = random.uniform(1, board.totalLineBet);
    for (int reel = 1; reel <= 3; ++reel) {
        grid[reel - 1][board.cellOfLine(line, reel) - 1] = asCell(board.scatterIndex);
    }
    return line;
}

void forceSymbolOnReels(const BoardModel& board, int symbol, std::span<const int> reels, Random& random,
                        Grid& grid) {
    fillRandom(board, random, grid);
    for (int reel : reels) {
        grid[reel - 1][random.uniform(2, lastCell(board)) - 1] = asCell(symbol);
    }
}

void forceBigWin(const BoardModel& board, Random& random, Grid& grid) {
    fillRandom(board, random, grid);
    auto& reelOne = grid[0];
    if (board.id == BoardId::Deer) {
        for (int cell = 2; cell <= lastCell(board); ++cell)
            reelOne[cell - 1] = asCell(board.fireIndex);
        return;
    }
    if (board.id != BoardId::Canyon)
        return;

    const std::uint8_t super = asCell(board.superIndex);
    const int count = UtilityBasic::skewedRandom(random, 4, GlobalVariable::canyonBigWinDistribution);
    if (count == 4) {
        for (int cell = 2; cell <= 5; ++cell)
            reelOne[cell - 1] = super;
    } else if (count == 3) {
        const int spared = random.uniform(2, 5);
        for (int cell = 2; cell <= 5; ++cell) {
            if (cell != spared)
                reelOne[cell - 1] = super;
        }
    } else if (count == 2) {
        // Not a uniform pair: the second cell is drawn below the first.
        const int first = random.uniform(2, 4);
        const int second = random.uniform(first + 1, 5);
        reelOne[first - 1] = super;
        reelOne[second - 1] = super;
    } else {
        reelOne[random.uniform(2, 5) - 1] = super;
    }
}

bool hasSuperOnFirstReel(const BoardModel& board, const Grid& grid) {
    if (board.superIndex == 0)
        return false;
    for (int cell = 2; cell <= lastCell(board); ++cell) {
        if (grid[0][cell - 1] == board.superIndex)
            return true;
    }
    return false;
}

bool isFireColumn(const BoardModel& board, const Grid& grid) {
    if (board.fireIndex == 0)
        return false;
    for (int cell = 2; cell <= lastCell(board); ++cell) {
        if (grid[0][cell - 1] != board.fireIndex)
            return false;
    }
    return true;
}
