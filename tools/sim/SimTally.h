#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// A sum of coins in 128 bits, more than any run can add up. Sums are kept exact, so that the chunks
// of a run add up to the same figures in any order, on any number of threads or machines.
__extension__ typedef __int128 ExactSum;

// The decimal digits of a sum (JSON numbers stop at 64 bits).
std::string exactSumText(ExactSum sum);
// The sum of its decimal digits, or nothing for anything but digits.
std::optional<ExactSum> exactSumFromText(const std::string& text);

// Upper bounds of the win histogram buckets, in multiples of the total bet: 0, (0,1), [1,2), [2,5),
// [5,10), [10,20), [20,50), [50,inf).
inline constexpr int kHistogramBuckets = 8;

// The lower bounds of buckets 2 to 7 in multiples of the total bet.
inline constexpr std::array<std::int64_t, kHistogramBuckets - 2> kBucketFloors = {1, 2, 5, 10, 20, 50};

// What a run counted, per paid spin, in whole numbers only. In player mode a paid spin's win is
// everything it led to: its own grid, its super spin, the free spins it awarded (retriggers included)
// and its mini game. The bet of a run is the same on every spin, so coins bet are paidSpins x bet.
struct SimTally {
    std::int64_t paidSpins = 0;
    std::int64_t hits = 0;            // paid spins that won anything
    std::int64_t freeSpinAwards = 0;  // every award, retriggers included
    std::int64_t bonusGames = 0;
    std::int64_t superSpins = 0;  // random mode: grids showing a fire column
    std::int64_t sweeps = 0;
    std::int64_t expandingWilds = 0;
    std::int64_t bigWins = 0;  // drawn big wins of the decision ladder
    std::int64_t maxWin = 0;   // coins of the best paid spin
    std::array<std::int64_t, kHistogramBuckets> histogram{};
    ExactSum coinsWon = 0;         // the game's return; the level-up bonus is not in it
    ExactSum coinsWonSquared = 0;  // sum of each paid spin's win squared
    ExactSum levelUpBonus = 0;     // coins paid as level-up bonuses

    // Adds another tally (of other chunks of spins); the order never matters.
    void merge(const SimTally& other);
    // merge for tallies read from outside: false, and this unchanged, when a count or a sum would
    // pass its range.
    [[nodiscard]] bool mergeChecked(const SimTally& other);
    // Equal when every count and sum is.
    friend bool operator==(const SimTally&, const SimTally&) = default;
};

// The thresholds of a run's histogram in coins: kBucketFloors x the total bet.
struct WinBuckets {
    // The floors of buckets 2 to 7 for a total bet (in coins, or in units for a bet in units).
    explicit WinBuckets(std::int64_t totalBet);
    std::array<std::int64_t, kHistogramBuckets - 2> floors;  // coins from which buckets 2 to 7 start

    // The bucket of a paid spin's win.
    int of(std::int64_t win) const {
        int bucket = win > 0;
        for (std::int64_t floor : floors)
            bucket += win >= floor;
        return bucket;
    }
};

// Counts one paid spin that won win coins in total.
inline void countPaidSpin(SimTally& tally, const WinBuckets& buckets, std::int64_t win) {
    const auto coins = static_cast<ExactSum>(win);
    tally.paidSpins += 1;
    tally.hits += win > 0;
    tally.coinsWon += coins;
    tally.coinsWonSquared += coins * coins;
    tally.maxWin = win > tally.maxWin ? win : tally.maxWin;
    tally.histogram[static_cast<std::size_t>(buckets.of(win))] += 1;
}

// The tally as the report carries it, sums in decimal digits.
nlohmann::ordered_json tallyJson(const SimTally& tally);
// The tally of a report's "tally" object, or nothing when a count is missing or not a whole number.
std::optional<SimTally> tallyFromJson(const nlohmann::json& json);

// What makes a tally one that no run of a total bet of totalBet >= 1 coins can count (hits above the
// paid spins, a histogram that is not the paid spins, a largest win above the coins won, ...), in a
// few words; nothing for a tally a run can count.
std::optional<std::string> tallyContradiction(const SimTally& tally, std::int64_t totalBet);
