#include "slots/CellDraw.h"

#include <bit>
#include <cstring>

#include "core/Random.h"

static_assert(std::endian::native == std::endian::little, "pieces are taken low bits first");

void drawCells(const CellDraws& draws, Random& random, std::array<std::uint8_t, kCellLanes>& out) {
    alignas(16) std::array<std::uint64_t, kCellLanes / 4> words{};
    for (int word = 0; word < draws.words; ++word)
        words[word] = random.next();
    alignas(16) std::array<std::uint16_t, kCellLanes> pieces;
    std::memcpy(pieces.data(), words.data(), sizeof pieces);  // little-endian: low bits first

    alignas(16) std::array<std::uint16_t, kCellLanes> value;
    std::uint16_t rejected = 0;  // nonzero when some lane fell below its threshold
    for (int lane = 0; lane < kCellLanes; ++lane) {
        const std::uint32_t product = std::uint32_t{pieces[lane]} * draws.range[lane];
        const auto low = static_cast<std::uint16_t>(product);
        value[lane] = static_cast<std::uint16_t>(product >> 16);
        rejected |= static_cast<std::uint16_t>(draws.threshold[lane] > low ? draws.threshold[lane] - low : 0);
    }
    if (rejected != 0) {
        for (int lane = 0; lane < draws.lanes; ++lane) {
            std::uint32_t product = std::uint32_t{pieces[lane]} * draws.range[lane];
            while (static_cast<std::uint16_t>(product) < draws.threshold[lane]) {
                product = static_cast<std::uint32_t>(random.next() & 0xffff) * draws.range[lane];
            }
            value[lane] = static_cast<std::uint16_t>(product >> 16);
        }
    }

    alignas(16) std::array<std::uint8_t, kCellLanes> symbols;  // local: out could alias the rules
    for (int lane = 0; lane < kCellLanes; ++lane) {
        const auto symbol = static_cast<std::uint8_t>(value[lane] + draws.low[lane]);
        const auto isWild = static_cast<std::uint8_t>(-static_cast<int>(symbol == draws.wildFrom[lane]));
        symbols[lane] = static_cast<std::uint8_t>(symbol + (draws.toWild[lane] & isWild));
    }
    out = symbols;
}
