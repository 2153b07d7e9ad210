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

// The draws are defined here so that the simulator's loops, which take several per spin, inline them.

inline std::uint64_t Random::next() {
    const auto rotl = [](std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); };
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

inline std::uint64_t Random::below(std::uint64_t range) {
    // __extension__ keeps -Wpedantic quiet about the compiler's 128-bit integer.
    __extension__ typedef unsigned __int128 Uint128;
    // 64x64 -> 128 multiply; reject the few low products that would bias the result.
    Uint128 product = static_cast<Uint128>(next()) * range;
    auto low = static_cast<std::uint64_t>(product);
    if (low < range) {
        const std::uint64_t threshold = (0 - range) % range;
        while (low < threshold) {
            product = static_cast<Uint128>(next()) * range;
            low = static_cast<std::uint64_t>(product);
        }
    }
    return static_cast<std::uint64_t>(product >> 64);
}

inline int Random::uniform(int low, int high) {
    const auto range = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low + 1);
    return static_cast<int>(low + static_cast<std::int64_t>(below(range)));
}

inline double Random::uniform01() {
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}
