#pragma once

#include <array>
#include <cstdint>

// The game's one random source: xoshiro256** seeded through splitmix64. Copyable and comparable,
// so a test can save its state, replay draws and check that two runs drew the same.
class Random {
public:
    // Seeds the engine deterministically from one 64-bit number.
    explicit Random(std::uint64_t seed = 0);

    // A seed taken from the operating system, for a normal start without --seed.
    static std::uint64_t osSeed();

    // The next raw 64-bit output.
    std::uint64_t next();

    // A whole number in [low, high], both ends included, each equally likely (no modulo bias).
    // Needs low <= high.
    int uniform(int low, int high);

    // A real number in [0, 1).
    double uniform01();

    friend bool operator==(const Random&, const Random&) = default;

private:
    // Unbiased draw in [0, range) by Lemire's multiply-and-reject method.
    std::uint64_t below(std::uint64_t range);

    std::array<std::uint64_t, 4> state_{};
};
