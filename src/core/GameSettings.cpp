#include "core/GameSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GlobalVariable.h"

using nlohmann::json;

std::int64_t* SpinTimes::forBoard(std::string_view sceneName) {
    if (sceneName == "SceneBoardCanyon") return &SceneBoardCanyon;
    if (sceneName == "SceneBoardDeer") return &SceneBoardDeer;
    if (sceneName == "SceneBoardJungle") return &SceneBoardJungle;
    return nullptr;
}

bool* UnlockStage::forBoard(std::string_view sceneName) {
    if (sceneName == "SceneBoardCanyon") return &SceneBoardCanyon;
    if (sceneName == "SceneBoardDeer") return &SceneBoardDeer;
    if (sceneName == "SceneBoardJungle") return &SceneBoardJungle;
    return nullptr;
}

GameSettings GameSettings::createDefault(std::int64_t now) {
    GameSettings record;
    record.startTime = now - 2 * GlobalVariable::bonusInterval;
    // The lobby clock also starts two *board* intervals back, so both bonuses are ready at first start.
    record.menuBonusStartTime = now - 2 * GlobalVariable::bonusInterval;
    record.firstStartTime = now;
    record.freeCoinsAdNextShowTime = now;
    return record;
}

namespace {

constexpr std::int64_t kNoLowerBound = std::numeric_limits<std::int64_t>::min();

// Reads the record's keys one by one; a key that does not fit keeps the default and is reported.
class KeyReader {
public:
    KeyReader(const json& object, std::vector<std::string>* repaired, std::string prefix = {})
        : object_(object), repaired_(repaired), prefix_(std::move(prefix)) {}

    void integer(const char* key, std::int64_t& field, std::int64_t minimum = kNoLowerBound) {
        const json* value = find(key);
        if (value == nullptr) return;
        std::int64_t parsed = 0;
        if (value->is_number_integer()) {
            parsed = value->get<std::int64_t>();
        } else if (value->is_number_unsigned()) {
            if (value->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return reject(key);
            parsed = value->get<std::int64_t>();
        } else if (value->is_number_float()) {
            // A whole number written with a fraction ("300000.0") is still that number.
            const double d = value->get<double>();
            if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15) return reject(key);
            parsed = static_cast<std::int64_t>(d);
        } else {
            return reject(key);
        }
        if (parsed < minimum) return reject(key);
        field = parsed;
    }

    void real(const char* key, double& field) {
        const json* value = find(key);
        if (value == nullptr) return;
        if (!value->is_number() || !std::isfinite(value->get<double>())) return reject(key);
        field = value->get<double>();
    }

    void boolean(const char* key, bool& field) {
        const json* value = find(key);
        if (value == nullptr) return;
        if (!value->is_boolean()) return reject(key);
        field = value->get<bool>();
    }

    // The nested object under key, or an empty object (reported) when it is missing or not an object.
    const json& nested(const char* key) {
        static const json empty = json::object();
        const json* value = find(key);
        if (value == nullptr) return empty;
        if (!value->is_object()) {
            reject(key);
            return empty;
        }
        return *value;
    }

    void reject(const char* key) {
        if (repaired_ != nullptr) repaired_->push_back(prefix_ + key);
    }

private:
    const json* find(const char* key) {
        const auto it = object_.find(key);
        if (it == object_.end()) {
            reject(key);
            return nullptr;
        }
        return &*it;
    }

    const json& object_;
    std::vector<std::string>* repaired_;
    std::string prefix_;
};

// The handled store transactions: a list of {"id", "product"} texts. A record of an older version
// has none, which is not a repair; a list that does not fit is dropped and reported.
void readStoreTransactions(const json& object, std::vector<StoreTransaction>& out,
                           std::vector<std::string>* repaired) {
    const auto it = object.find("storeTransactions");
    if (it == object.end())
        return;
    bool fits = it->is_array();
    std::vector<StoreTransaction> read;
    for (const json& entry : fits ? *it : json::array()) {
        const auto id = entry.is_object() ? entry.find("id") : entry.end();
        const auto product = entry.is_object() ? entry.find("product") : entry.end();
        if (!entry.is_object() || id == entry.end() || product == entry.end() || !id->is_string() ||
            !product->is_string()) {
            fits = false;
            break;
        }
        read.push_back({id->get<std::string>(), product->get<std::string>()});
    }
    if (fits)
        out = std::move(read);
    else if (repaired != nullptr)
        repaired->push_back("storeTransactions");
}

bool onLineMultiplierGrid(std::int64_t value) {
    const auto& grid = GlobalVariable::LineMultiplierGrid;
    return std::find(grid.begin(), grid.end(), value) != grid.end();
}

const char* const kKnownKeys[] = {
    "totalAmount",       "totalGem",          "totalScore",           "soundOn",
    "startTime",         "menuBonusStartTime", "showReview",          "showBuyAd",
    "buyAdFrequency",    "lineMultiplier",    "totalBoostTimes",      "newGameBonus",
    "firstStartTime",    "lastReviewSpinNumber", "freeCoinsAdNextShowTime", "canyonBigWinFrequency",
    "deerBigWinFrequency", "jungleBigWinFrequency", "totalSpinTimes", "unlockStage",
    "storeTransactions",
};

}  // namespace

GameSettings GameSettings::fromJson(const json& object, std::int64_t now, std::vector<std::string>* repairedKeys) {
    GameSettings record = createDefault(now);
    if (!object.is_object()) {
        if (repairedKeys != nullptr) repairedKeys->push_back("(whole record)");
        return record;
    }
    KeyReader read(object, repairedKeys);
    read.integer("totalAmount", record.totalAmount, 0);
    read.integer("totalGem", record.totalGem, 0);
    read.real("totalScore", record.totalScore);
    read.boolean("soundOn", record.soundOn);
    read.integer("startTime", record.startTime);
    read.integer("menuBonusStartTime", record.menuBonusStartTime);
    read.boolean("showReview", record.showReview);
    read.boolean("showBuyAd", record.showBuyAd);
    read.integer("buyAdFrequency", record.buyAdFrequency);
    // The bet must stay a step of the grid, or bet stepping would have nowhere to go.
    std::int64_t bet = kNoLowerBound;
    read.integer("lineMultiplier", bet);
    if (onLineMultiplierGrid(bet)) {
        record.lineMultiplier = bet;
    } else if (bet != kNoLowerBound) {
        read.reject("lineMultiplier");
    }
    read.integer("totalBoostTimes", record.totalBoostTimes, 0);
    read.boolean("newGameBonus", record.newGameBonus);
    read.integer("firstStartTime", record.firstStartTime);
    read.integer("lastReviewSpinNumber", record.lastReviewSpinNumber, 0);
    read.integer("freeCoinsAdNextShowTime", record.freeCoinsAdNextShowTime);
    // A frequency is the N of a 1-in-N draw, so it must be at least 1.
    read.integer("canyonBigWinFrequency", record.canyonBigWinFrequency, 1);
    read.integer("deerBigWinFrequency", record.deerBigWinFrequency, 1);
    read.integer("jungleBigWinFrequency", record.jungleBigWinFrequency, 1);

    KeyReader spins(read.nested("totalSpinTimes"), repairedKeys, "totalSpinTimes.");
    spins.integer("SceneBoardCanyon", record.totalSpinTimes.SceneBoardCanyon, 0);
    spins.integer("SceneBoardDeer", record.totalSpinTimes.SceneBoardDeer, 0);
    spins.integer("SceneBoardJungle", record.totalSpinTimes.SceneBoardJungle, 0);
    spins.integer("Total", record.totalSpinTimes.Total, 0);

    KeyReader unlock(read.nested("unlockStage"), repairedKeys, "unlockStage.");
    unlock.boolean("SceneBoardCanyon", record.unlockStage.SceneBoardCanyon);
    unlock.boolean("SceneBoardDeer", record.unlockStage.SceneBoardDeer);
    unlock.boolean("SceneBoardJungle", record.unlockStage.SceneBoardJungle);

    readStoreTransactions(object, record.storeTransactions, repairedKeys);

    for (const auto& [key, value] : object.items()) {
        if (std::find(std::begin(kKnownKeys), std::end(kKnownKeys), key) == std::end(kKnownKeys)) {
            record.unknownKeys[key] = value;
        }
    }
    return record;
}

json GameSettings::toJson() const {
    json object = unknownKeys.is_object() ? unknownKeys : json::object();
    object["totalAmount"] = totalAmount;
    object["totalGem"] = totalGem;
    object["totalScore"] = totalScore;
    object["soundOn"] = soundOn;
    object["startTime"] = startTime;
    object["menuBonusStartTime"] = menuBonusStartTime;
    object["showReview"] = showReview;
    object["showBuyAd"] = showBuyAd;
    object["buyAdFrequency"] = buyAdFrequency;
    object["lineMultiplier"] = lineMultiplier;
    object["totalBoostTimes"] = totalBoostTimes;
    object["newGameBonus"] = newGameBonus;
    object["firstStartTime"] = firstStartTime;
    object["lastReviewSpinNumber"] = lastReviewSpinNumber;
    object["freeCoinsAdNextShowTime"] = freeCoinsAdNextShowTime;
    object["canyonBigWinFrequency"] = canyonBigWinFrequency;
    object["deerBigWinFrequency"] = deerBigWinFrequency;
    object["jungleBigWinFrequency"] = jungleBigWinFrequency;
    object["totalSpinTimes"] = {{"SceneBoardCanyon", totalSpinTimes.SceneBoardCanyon},
                                {"SceneBoardDeer", totalSpinTimes.SceneBoardDeer},
                                {"SceneBoardJungle", totalSpinTimes.SceneBoardJungle},
                                {"Total", totalSpinTimes.Total}};
    object["unlockStage"] = {{"SceneBoardCanyon", unlockStage.SceneBoardCanyon},
                             {"SceneBoardDeer", unlockStage.SceneBoardDeer},
                             {"SceneBoardJungle", unlockStage.SceneBoardJungle}};
    // Written once the shops have handled a transaction: a new record holds only the keys above.
    for (const StoreTransaction& t : storeTransactions)
        object["storeTransactions"].push_back({{"id", t.id}, {"product", t.product}});
    return object;
}
