#include "slots/CellDraw.h"

#include <bit>
#include <cstring>

#include "core/Random.h"

#if defined(__SSE2__)
#include "slots/CellDrawKernel.h"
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

}  // namespace

void drawLanesWithRedraws(const CellDraws& draws, Random& random,
                          const std::array<std::uint64_t, kCellLanes / 4>& words,
                          std::array<std::uint8_t, kCellLanes>& out) {
    const Values pieces = piecesOf(words);
    Values value;
    for (int lane = 0; lane < kCellLanes; ++lane)
        value[lane] = static_cast<std::uint16_t>((std::uint32_t{pieces[lane]} * draws.range[lane]) >> 16);
    redrawRejected(draws, random, pieces, value);
    toSymbols(draws, value, out);
}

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
    const auto store = [&](const LaneVectors& symbols) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out.data()), symbols.first);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out.data() + 16), symbols.second);
    };
    switch (draws.words) {
        case 5:  // 20 cells: the 3-row boards
            return store(drawVectors<5>(draws, random));
        case 7:  // 25 cells: Canyon
            return store(drawVectors<7>(draws, random));
        default:
            break;
    }
#endif
    drawCellsPlain(draws, random, out);
}

void drawGrid(const CellDraws& draws, Random& random, Grid& grid) {
#if defined(__SSE2__)
    if (draws.words == 5 && draws.lanes == 20)
        return storeGrid<4>(drawVectors<5>(draws, random), grid.front().data());
    if (draws.words == 7 && draws.lanes == 25)
        return storeGrid<5>(drawVectors<7>(draws, random), grid.front().data());
#endif
    const int cellsPerReel = draws.lanes / kMaxReels;
    std::array<std::uint8_t, kCellLanes> lanes;
    drawCellsPlain(draws, random, lanes);
    for (int reel = 0; reel < kMaxReels; ++reel) {
        for (int cell = 0; cell < kMaxCells; ++cell)
            grid[reel][cell] = cell < cellsPerReel ? lanes[reel * cellsPerReel + cell] : 0;
    }
}
