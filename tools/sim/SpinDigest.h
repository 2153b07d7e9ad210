#pragma once

#include <cstdint>

#include "slots/SpinCycle.h"

struct GameSettings;

// A running 64-bit FNV-1a hash of a session of play: every generated grid with the record's balances
// and counters as the spin starts, and every settlement with its grid, winning lists and decisions.
// Two drivers of the spin cycle that play the same rules with the same draws in the same order give
// the same value; the golden test holds the boards and the simulator to it.
class SpinDigest {
  public:
    // A spin's grid has been generated (a paid spin counted, its stake debited).
    void spinGenerated(const SpinCycle& cycle, SpinKind kind, const GameSettings& settings);
    // A spin has been settled, before anything it decided has been credited.
    void spinSettled(const SpinCycle& cycle, const Settlement& settlement, const GameSettings& settings);
    // Folds in another digest's value (the next chunk of a run).
    void addDigest(std::uint64_t value);
    // The hash of everything added so far.
    std::uint64_t value() const { return hash_; }

  private:
    void addBytes(const void* data, std::size_t size);
    void addRecord(const GameSettings& settings);
    void addState(const SpinCycle& cycle);
    template <typename T>
    void add(const T& value) {
        addBytes(&value, sizeof value);
    }

    std::uint64_t hash_ = 14695981039346656037ULL;
};
