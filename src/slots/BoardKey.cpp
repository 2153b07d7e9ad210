/*
 * Recognises board models by content and lists the game's own boards by id. A BoardKey copies a
 * model's tables into vectors, and matches compares those copies with another model's spans, so
 * the arrays of the first model are not needed for the comparison.
 */
#include "slots/BoardKey.h"

#include <algorithm>

namespace {

template <typename T>
std::vector<T> copyOf(std::span<const T> values) {
    return {values.begin(), values.end()};
}

template <typename T>
bool same(const std::vector<T>& held, std::span<const T> values) {
    // The four-iterator form also compares lengths: {1, 2, 3} against {1, 2} is unequal and reads
    // nothing past the shorter end.
    return std::equal(held.begin(), held.end(), values.begin(), values.end());
}

// PayEntry defines no operator==, so it needs this overload, which is preferred to the template
// for paytables.
bool same(const std::vector<PayEntry>& held, std::span<const PayEntry> values) {
    return std::equal(
        held.begin(), held.end(), values.begin(), values.end(),
        [](const PayEntry& a, const PayEntry& b) { return a.values == b.values && a.count == b.count; });
}

}  // namespace

BoardKey::BoardKey(const BoardModel& board)
    : scalars_(board),
      scatterLineIndex_(copyOf(board.scatterLineIndex)),
      bonusLineIndex_(copyOf(board.bonusLineIndex)),
      wildLineIndex_(copyOf(board.wildLineIndex)),
      payoffLineIndex_(copyOf(board.payoffLineIndex)),
      payoffTable_(copyOf(board.payoffTable)) {}

// The scalars come first, so the tables are walked only when those agree. One changed payline is
// enough to make two models distinct.
bool BoardKey::matches(const BoardModel& b) const {
    const BoardModel& a = scalars_;
    return a.id == b.id && a.sceneName == b.sceneName && a.worldName == b.worldName && a.reels == b.reels &&
           a.rows == b.rows && a.numSymbols == b.numSymbols && a.regularTotal == b.regularTotal &&
           a.superIndex == b.superIndex && a.fireIndex == b.fireIndex && a.bonusIndex == b.bonusIndex &&
           a.scatterIndex == b.scatterIndex && a.wildIndex == b.wildIndex &&
           a.totalLineBet == b.totalLineBet && a.freeSpinNumber == b.freeSpinNumber &&
           a.SuperSpinNumber == b.SuperSpinNumber && a.miniGameClick == b.miniGameClick &&
           a.miniGameMaxMultiplier == b.miniGameMaxMultiplier &&
           same(scatterLineIndex_, b.scatterLineIndex) && same(bonusLineIndex_, b.bonusLineIndex) &&
           same(wildLineIndex_, b.wildLineIndex) && same(payoffLineIndex_, b.payoffLineIndex) &&
           same(payoffTable_, b.payoffTable);
}

GameBoards::GameBoards() {
    for (const BoardModel* board : allBoards()) {
        // An id outside the three slots is skipped; a negative one would turn into a huge index
        // and fail the same test.
        const auto id = static_cast<std::size_t>(board->id);
        if (id < boards_.size())
            boards_[id] = board;
    }
}
