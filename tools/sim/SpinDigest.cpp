/*
 * Folds the in-memory bytes of game values into one running 64-bit hash, so that two sessions can
 * be compared by a single number. Both spin methods hash their own event first, then the record,
 * then the cycle's state, all through add into hash_. Each step builds on the hash before it, so
 * the order and width of the added values are part of the result: moving, adding or retyping one
 * changes the digests.
 */
#include "SpinDigest.h"

#include "core/GameSettings.h"

void SpinDigest::addBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        // XOR before multiply is what makes this FNV-1a; the unsigned product wraps modulo 2^64.
        hash_ ^= bytes[i];
        hash_ *= 1099511628211ULL;
    }
}

void SpinDigest::addDigest(std::uint64_t value) {
    // The value goes in as eight more bytes, so folding one digest into a fresh hash doesn't
    // reproduce it.
    add(value);
}

namespace {

// Canyon, Deer and Jungle: the boards every golden digest was taken with.
constexpr int kDigestShippedBoards = 3;

}  // namespace

void SpinDigest::addRecord(const GameSettings& settings) {
    add(settings.totalAmount);
    add(settings.totalGem);
    add(settings.lineMultiplier);
    add(settings.totalScore);
    // The shipped boards always count; an added board only once it has been played, so that
    // installing a board leaves the digests of runs that never touch it unchanged.
    const auto counted = [&](int number) {
        // Board 3 with zero spins is skipped in both loops below; after its first spin, its spin
        // count and its big win entry both count.
        return number < kDigestShippedBoards || settings.totalSpinTimes.boards.at(number) != 0;
    };
    const int boards = static_cast<int>(settings.totalSpinTimes.boards.size());
    for (int number = 0; number < boards; ++number) {
        if (counted(number))
            add(settings.totalSpinTimes.boards[number]);
    }
    add(settings.totalSpinTimes.Total);
    for (int number = 0; number < boards; ++number) {
        if (counted(number))
            add(settings.bigWinFrequency.at(number));
    }
    add(settings.totalBoostTimes);
}

void SpinDigest::addState(const SpinCycle& cycle) {
    const SpinCycleState& state = cycle.state();
    add(state.freeSpins.isFreespin);
    add(state.freeSpins.freespinLeft);
    add(state.freeSpins.freeSpinTotalWin);
    add(state.isSuperSpin);
    add(state.isFirstSuperSpin);
    add(state.SuperSpinLeft);
    add(state.level);
}

void SpinDigest::spinGenerated(const SpinCycle& cycle, SpinKind kind, const GameSettings& settings) {
    add(kind);
    add(cycle.result().endingFrameIndex);
    addRecord(settings);
    addState(cycle);
}

void SpinDigest::spinSettled(const SpinCycle& cycle, const Settlement& settlement,
                             const GameSettings& settings) {
    add(settlement.evaluated);
    add(settlement.superSpinEnded);
    add(settlement.freeSpinsEntered);
    add(settlement.freeSpinsEnded);
    add(settlement.credit);
    add(settlement.scored);
    add(settlement.totalScore);
    add(settlement.next);
    add(settlement.soundsWinSize);
    add(settlement.askReview);
    add(settlement.overlay);
    add(settlement.levelUpBonus);

    const SpinResult& result = cycle.result();
    add(result.endingFrameIndex);
    // Elements go in by list order, and an empty list adds nothing.
    for (const int line : result.winningLineIndex)
        add(line);
    for (const int count : result.winningLineNumber)
        add(count);
    for (const WinningCell& cell : result.winningCells)
        add(cell);
    add(result.winNumber);
    add(result.totalWin);
    add(result.freeSpinsAwarded);
    add(result.bonusGameTriggered);
    add(result.wildOnReelThree);
    addRecord(settings);
    addState(cycle);
}
