#include "SimTally.h"

#include <algorithm>

namespace {

// The counts of the tally by their report names, in report order.
struct Count {
    const char* name;
    std::int64_t SimTally::*field;
};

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

constexpr Sum kSums[] = {
    {"coinsWon", &SimTally::coinsWon},
    {"coinsWonSquared", &SimTally::coinsWonSquared},
    {"levelUpBonus", &SimTally::levelUpBonus},
};

}  // namespace

std::string exactSumText(ExactSum sum) {
    std::string digits;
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
        if (digit < '0' || digit > '9')
            return std::nullopt;
        sum = sum * 10 + static_cast<unsigned>(digit - '0');
    }
    return sum;
}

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

WinBuckets::WinBuckets(std::int64_t totalBet) {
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

std::optional<SimTally> tallyFromJson(const nlohmann::json& json) {
    if (!json.is_object())
        return std::nullopt;
    SimTally tally;
    for (const Count& count : kCounts) {
        const auto found = json.find(count.name);
        if (found == json.end() || !found->is_number_integer() || found->get<std::int64_t>() < 0)
            return std::nullopt;
        tally.*count.field = found->get<std::int64_t>();
    }
    const auto histogram = json.find("histogram");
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
