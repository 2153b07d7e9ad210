/*
 * Adds tallies together, writes them to JSON and reads them back without losing a digit, and tests
 * whether a tally can be true at all. Two tables of names and member pointers drive adding,
 * writing and reading, so these cannot disagree about a field; the histogram is handled beside
 * them. A tally read from a report first goes through tallyFromJson, which checks only its form,
 * then tallyContradiction, which checks its numbers against each other, and last mergeChecked.
 */
#include "SimTally.h"

#include <algorithm>
#include <string>

namespace {

// The counts of the tally by their report names, in report order.
struct Count {
    const char* name;
    std::int64_t SimTally::*field;
};

// maxWin is listed so that it is written and read like the others, but it is a maximum and not a
// sum. Both merge functions therefore skip it in their loops and treat it on its own; another
// field that does not add up would need the same exception.
constexpr Count kCounts[] = {
    {"paidSpins", &SimTally::paidSpins},
    {"hits", &SimTally::hits},
    {"freeSpinAwards", &SimTally::freeSpinAwards},
    {"bonusGames", &SimTally::bonusGames},
    {"superSpins", &SimTally::superSpins},
    {"sweeps", &SimTally::sweeps},
    {"expandingWilds", &SimTally::expandingWilds},
    {"bigWins", &SimTally::bigWins},
    {"maxWin", &SimTally::maxWin},
};

struct Sum {
    const char* name;
    ExactSum SimTally::*field;
};

// Written as decimal strings, because these sums are wider than the 64-bit integers the JSON
// library holds.
constexpr Sum kSums[] = {
    {"coinsWon", &SimTally::coinsWon},
    {"coinsWonSquared", &SimTally::coinsWonSquared},
    {"levelUpBonus", &SimTally::levelUpBonus},
};

}  // namespace

std::string exactSumText(ExactSum sum) {
    std::string digits;
    // Digits come out lowest first and are reversed afterwards: 120 gives "021", then "120". The
    // loop tests at its end so that zero yields "0" and not an empty text.
    do {
        digits += static_cast<char>('0' + static_cast<int>(sum % 10));
        sum /= 10;
    } while (sum != 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

std::optional<ExactSum> exactSumFromText(const std::string& text) {
    // 38 digits always fit; a report never holds more.
    if (text.empty() || text.size() > 38)
        return std::nullopt;
    ExactSum sum = 0;
    for (char digit : text) {
        // Only digits pass, so a sign, a space or a decimal point refuses the whole text.
        if (digit < '0' || digit > '9')
            return std::nullopt;
        sum = sum * 10 + static_cast<unsigned>(digit - '0');
    }
    return sum;
}

// Adds without looking for overflow, so the caller must know that the sums fit. Tallies read from
// reports go through mergeChecked instead.
void SimTally::merge(const SimTally& other) {
    for (const Count& count : kCounts) {
        if (count.field != &SimTally::maxWin)
            this->*count.field += other.*count.field;
    }
    maxWin = std::max(maxWin, other.maxWin);
    for (int bucket = 0; bucket < kHistogramBuckets; ++bucket)
        histogram[bucket] += other.histogram[bucket];
    for (const Sum& sum : kSums)
        this->*sum.field += other.*sum.field;
}

bool SimTally::mergeChecked(const SimTally& other) {
    // Works on a copy, so a failed merge leaves this tally as it was.
    SimTally sum = *this;
    bool overflow = false;
    for (const Count& count : kCounts) {
        if (count.field != &SimTally::maxWin)
            overflow |= __builtin_add_overflow(sum.*count.field, other.*count.field, &(sum.*count.field));
    }
    sum.maxWin = std::max(maxWin, other.maxWin);
    for (int bucket = 0; bucket < kHistogramBuckets; ++bucket)
        overflow |=
            __builtin_add_overflow(sum.histogram[bucket], other.histogram[bucket], &sum.histogram[bucket]);
    for (const Sum& field : kSums)
        overflow |= __builtin_add_overflow(sum.*field.field, other.*field.field, &(sum.*field.field));
    if (overflow)
        return false;
    *this = sum;
    return true;
}

WinBuckets::WinBuckets(std::int64_t totalBet) {
    // Turns the floors from multiples of the bet into coins, so that wins can be compared with
    // them in whole coins.
    for (std::size_t i = 0; i < floors.size(); ++i)
        floors[i] = kBucketFloors[i] * totalBet;
}

nlohmann::ordered_json tallyJson(const SimTally& tally) {
    nlohmann::ordered_json json;
    for (const Count& count : kCounts)
        json[count.name] = tally.*count.field;
    json["histogram"] = tally.histogram;
    for (const Sum& sum : kSums)
        json[sum.name] = exactSumText(tally.*sum.field);
    return json;
}

// Expects counts that are not negative, as tallyFromJson ensures, because they are converted to
// the unsigned ExactSum. A tally that passes at a bet of 100: 4 paid spins with wins of 0, 0, 50
// and 150, so 2 hits, 200 coins won, a largest win of 150 and squares of 25000.
std::optional<std::string> tallyContradiction(const SimTally& tally, std::int64_t totalBet) {
    const auto said = [](const char* what, auto first, const char* relation, auto second) {
        return std::optional<std::string>(std::string(what) + " (" + exactSumText(first) + ") " + relation +
                                          " (" + exactSumText(second) + ")");
    };
    // Has to come before the test of bucket 0: it keeps paid spins less hits from going negative
    // there and in the message.
    if (tally.hits > tally.paidSpins)
        return said("its hits", tally.hits, "are more than its paid spins", tally.paidSpins);
    if (tally.bigWins > tally.paidSpins)
        return said("its big wins", tally.bigWins, "are more than its paid spins", tally.paidSpins);
    ExactSum counted = 0;  // eight 64-bit counts never pass 128 bits
    for (std::int64_t spins : tally.histogram)
        counted += spins;
    if (counted != tally.paidSpins)
        return said("its histogram", counted, "is not its paid spins", tally.paidSpins);
    // Bucket 0 holds the spins that won nothing, and only those.
    if (tally.histogram[0] != tally.paidSpins - tally.hits)
        return said("its histogram's 0", tally.histogram[0], "is not its paid spins less its hits",
                    tally.paidSpins - tally.hits);
    // Every hit won at least a coin and at most the largest win.
    const auto hits = static_cast<ExactSum>(tally.hits);
    const auto maxWin = static_cast<ExactSum>(tally.maxWin);
    if ((tally.hits > 0) != (tally.maxWin > 0))
        return said("its hits", tally.hits, "do not go with its largest win", tally.maxWin);
    // In the example above the coins won, 200, must lie from 2 x 1 to 2 x 150 = 300. Without hits
    // both bounds are 0, so the coins must be 0 too.
    if (tally.coinsWon < hits || tally.coinsWon > hits * maxWin)
        return said("its coins won", tally.coinsWon, "are not within its hits times 1 to its largest win",
                    tally.maxWin);
    if (tally.maxWin > tally.coinsWon)
        return said("its largest win", tally.maxWin, "is more than its coins won", tally.coinsWon);
    // Each win squared is at most the win times the largest: the squares lie between the largest
    // win squared and the largest win times the coins won.
    ExactSum squaresBound = 0;
    if (tally.coinsWonSquared < maxWin * maxWin ||
        (!__builtin_mul_overflow(maxWin, tally.coinsWon, &squaresBound) &&
         tally.coinsWonSquared > squaresBound))
        return said("its sum of squared wins", tally.coinsWonSquared, "does not go with its largest win",
                    tally.maxWin);
    // The largest win lies in the last bucket that holds a spin.
    if (tally.paidSpins > 0) {
        // The search downwards stops at a bucket with spins because the histogram was shown to add
        // up to the paid spins, which are above zero here. Without that it would run past index 0.
        int last = kHistogramBuckets - 1;
        while (tally.histogram[static_cast<std::size_t>(last)] == 0)
            --last;
        const int bucket = WinBuckets(totalBet).of(tally.maxWin);
        if (bucket != last)
            return said("its largest win's histogram bucket", bucket, "is not its last bucket with spins",
                        last);
    }
    return std::nullopt;
}

std::optional<SimTally> tallyFromJson(const nlohmann::json& json) {
    if (!json.is_object())
        return std::nullopt;
    SimTally tally;
    for (const Count& count : kCounts) {
        const auto found = json.find(count.name);
        // An unsigned number past the signed 64-bit range turns negative in the conversion, so the
        // test for negatives refuses it as well.
        if (found == json.end() || !found->is_number_integer() || found->get<std::int64_t>() < 0)
            return std::nullopt;
        tally.*count.field = found->get<std::int64_t>();
    }
    const auto histogram = json.find("histogram");
    // The length must match exactly, since the values are copied by index into an array of fixed
    // size.
    if (histogram == json.end() || !histogram->is_array() || histogram->size() != kHistogramBuckets)
        return std::nullopt;
    for (int bucket = 0; bucket < kHistogramBuckets; ++bucket) {
        const auto& value = (*histogram)[static_cast<std::size_t>(bucket)];
        if (!value.is_number_integer() || value.get<std::int64_t>() < 0)
            return std::nullopt;
        tally.histogram[static_cast<std::size_t>(bucket)] = value.get<std::int64_t>();
    }
    for (const Sum& sum : kSums) {
        const auto found = json.find(sum.name);
        if (found == json.end() || !found->is_string())
            return std::nullopt;
        const auto value = exactSumFromText(found->get<std::string>());
        if (!value)
            return std::nullopt;
        tally.*sum.field = *value;
    }
    return tally;
}
