#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "SimOptions.h"

// Upper bounds of the win histogram buckets, in multiples of the total bet: 0, (0,1), [1,2), [2,5),
// [5,10), [10,20), [20,50), [50,inf).
inline constexpr int kHistogramBuckets = 8;

// What a run counted, per paid spin. In player mode a paid spin's win is everything it led to: its
// own grid, its super spin, the free spins it awarded (retriggers included) and its mini game.
struct SimTally {
    std::int64_t paidSpins = 0;
    double coinsBet = 0;
    double coinsWon = 0;      // the game's return; the level-up bonus is not in it
    double levelUpBonus = 0;  // coins paid as level-up bonuses
    double sumX = 0;          // win / total bet, summed over paid spins
    double sumXSquared = 0;
    double maxX = 0;
    std::int64_t hits = 0;            // paid spins that won anything
    std::int64_t freeSpinAwards = 0;  // every award, retriggers included
    std::int64_t bonusGames = 0;
    std::int64_t superSpins = 0;  // random mode: grids showing a fire column
    std::int64_t sweeps = 0;
    std::int64_t expandingWilds = 0;
    std::int64_t bigWins = 0;  // drawn big wins of the decision ladder
    std::array<std::int64_t, kHistogramBuckets> histogram{};

    // Adds another tally (of a later chunk of spins).
    void merge(const SimTally& other);
};

// A finished run: the tally and the wall time it took.
struct SimResult {
    SimTally tally;
    double seconds = 0;
};

// Plays options.spins paid spins split into options.threads chunks, each with its own random source
// seeded from the seed and the chunk's number, and merges them in order: the same options give the
// same tally. In player mode every chunk is one player starting from the record (a fresh one if none).
// progress, when given, counts the paid spins done. dump, when given, receives one JSON line per
// evaluated grid. digest, when given, receives the player mode's SpinDigest (one chunk: its player's
// session; more: the chunks' values folded in order); the random mode leaves it at the empty digest.
// In player mode each chunk's paid spins are auto spins, auto spin stopped during its last one.
SimResult runSimulation(const SimOptions& options, std::atomic<std::int64_t>* progress = nullptr,
                        std::string* dump = nullptr, std::uint64_t* digest = nullptr);

// The seed of chunk number chunk's random source in a run of the given seed.
std::uint64_t chunkSeed(std::uint64_t seed, int chunk);

// The report: board, mode, spins, seed, threads, rtp, rtpStdErr, hitFrequency, the feature rates,
// stdDev, maxWinX, histogram, seconds, spinsPerSecond, then the bet, coin and level-up figures.
nlohmann::ordered_json simReport(const SimOptions& options, const SimResult& result);

// The board's name on the command line: "canyon", "deer" or "jungle".
std::string_view boardName(BoardId board);
