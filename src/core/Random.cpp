/*
 * Turns one 64-bit seed into the generator's four state words, and makes such a seed from two
 * draws of the system's random device.
 */
#include "core/Random.h"

#include <random>

namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

Random::Random(std::uint64_t seed) {
    // Each word mixes a different counter value one-to-one, so at most one can be zero; from an
    // all-zero state next() would return 0 forever.
    for (auto& word : state_) {
        word = splitmix64(seed);
    }
}

std::uint64_t Random::osSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}
