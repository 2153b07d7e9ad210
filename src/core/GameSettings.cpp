#include "core/GameSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <utility>

#include "core/GlobalVariable.h"
#include "core/LimitedJson.h"
#include "core/WholeNumber.h"

using nlohmann::json;

namespace {

// The value of a per-board list for a board number, first growing the list to it with each new
// board's starting value (a board registered after the record was made).
template <class List, class Start>
auto& grownTo(List& list, int number, Start start) {
    while (list.size() <= static_cast<std::size_t>(number))
        list.push_back(start(static_cast<int>(list.size())));
    return list[static_cast<std::size_t>(number)];
}

}  // namespace

std::int64_t& SpinTimes::ofBoard(int number) {
    return grownTo(boards, number, [](int) { return std::int64_t{0}; });
}

std::int64_t* SpinTimes::forBoard(std::string_view sceneName) {
    const BoardIdentity* board = boardIdentityForScene(sceneName);
    return board == nullptr ? nullptr : &ofBoard(board->number);
}

std::int64_t SpinTimes::countOf(std::string_view sceneName) const {
    const BoardIdentity* board = boardIdentityForScene(sceneName);
    return board != nullptr && static_cast<std::size_t>(board->number) < boards.size()
               ? boards[static_cast<std::size_t>(board->number)]
               : 0;
}

bool& UnlockStage::ofBoard(int number) {
    return grownTo(boards, number, [](int) { return false; });
}

bool* UnlockStage::forBoard(std::string_view sceneName) {
    const BoardIdentity* board = boardIdentityForScene(sceneName);
    return board == nullptr ? nullptr : &ofBoard(board->number);
}

bool UnlockStage::isOpen(std::string_view sceneName) const {
    const BoardIdentity* board = boardIdentityForScene(sceneName);
    return board != nullptr && static_cast<std::size_t>(board->number) < boards.size() &&
           boards[static_cast<std::size_t>(board->number)];
}

std::int64_t& GameSettings::bigWinFrequencyOf(int number) {
    return grownTo(bigWinFrequency, number, [](int n) { return boardIdentity(n).bigWinFrequencyStart; });
}

std::vector<std::int64_t> GameSettings::startingBigWinFrequencies() {
    std::vector<std::int64_t> start;
    for (const BoardIdentity& board : boardIdentities())
        start.push_back(board.bigWinFrequencyStart);
    return start;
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

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

// What a whole number past a key's upper bound becomes. Below the lower bound it takes its default.
enum class Above {
    clamp,  // the bound: a balance saturates, a counter stays at its largest value
    now,    // a wall-clock time: the bound is maximum seconds ahead of now, and beyond it is now
};

// A whole-number key of the record (inside object when that is given) and the values it may hold.
struct IntegerKey {
    const char* object;
    const char* key;
    std::int64_t& (*field)(GameSettings&);
    std::int64_t minimum;
    std::int64_t maximum;
    Above above;
};

// Spin and boost counters grow by one a spin: this bound is never reached in play and leaves the
// rules room to add to it without overflow.
constexpr std::int64_t kMaxCount = 1'000'000'000'000'000;

#define SLOTS_FIELD(path) [](GameSettings& s) -> std::int64_t& { return s.path; }

// Every whole-number key with its range. Balances may reach the largest 64-bit value, where credits
// stop (PlayerRecord::credit); a bonus clock may run at most one of its intervals ahead of now, so
// that a device clock set back by a few minutes costs nothing and one set years ahead locks nothing.
constexpr IntegerKey kIntegerKeys[] = {
    {nullptr, "totalAmount", SLOTS_FIELD(totalAmount), 0, kInt64Max, Above::clamp},
    {nullptr, "totalGem", SLOTS_FIELD(totalGem), 0, kInt64Max, Above::clamp},
    {nullptr, "startTime", SLOTS_FIELD(startTime), 0, GlobalVariable::bonusInterval, Above::now},
    {nullptr, "menuBonusStartTime", SLOTS_FIELD(menuBonusStartTime), 0, GlobalVariable::menuBonusInterval,
     Above::now},
    {nullptr, "buyAdFrequency", SLOTS_FIELD(buyAdFrequency), 0, kMaxCount, Above::clamp},
    {nullptr, "totalBoostTimes", SLOTS_FIELD(totalBoostTimes), 0, kMaxCount, Above::clamp},
    {nullptr, "firstStartTime", SLOTS_FIELD(firstStartTime), 0, GlobalVariable::showAdTime, Above::now},
    {nullptr, "lastReviewSpinNumber", SLOTS_FIELD(lastReviewSpinNumber), 0, kMaxCount, Above::clamp},
    {nullptr, "freeCoinsAdNextShowTime", SLOTS_FIELD(freeCoinsAdNextShowTime), 0,
     GlobalVariable::bonusInterval, Above::now},
};

// Read after the keys above, before the boards' counters and Total.
constexpr IntegerKey kTotalSpinTimes = {"totalSpinTimes", "Total",     SLOTS_FIELD(totalSpinTimes.Total), 0,
                                        kMaxCount,        Above::clamp};

#undef SLOTS_FIELD

// How deeply value nests arrays and objects (a number is 0), counted without recursion.
int nestingDepth(const json& value) {
    int deepest = 0;
    std::vector<std::pair<const json*, int>> open{{&value, 0}};
    while (!open.empty()) {
        const auto [node, depth] = open.back();
        open.pop_back();
        if (!node->is_structured())
            continue;
        deepest = std::max(deepest, depth + 1);
        for (const json& child : *node)
            open.emplace_back(&child, depth + 1);
    }
    return deepest;
}

// Reads the record's keys one by one; a key that does not fit is repaired and reported.
class KeyReader {
  public:
    KeyReader(const json& object, std::vector<std::string>* repaired)
        : object_(object), repaired_(repaired) {}

    void integer(const IntegerKey& entry, std::int64_t& field, std::int64_t now) {
        const json* value = find(entry.key, entry.object);
        if (value == nullptr)
            return;
        const WholeNumber read = wholeNumber(*value);
        const std::int64_t maximum = entry.above == Above::now ? aheadOf(now, entry.maximum) : entry.maximum;
        if (read.kind == WholeNumber::invalid || read.kind == WholeNumber::below ||
            (read.kind == WholeNumber::value && read.number < entry.minimum)) {
            return reject(entry.key, entry.object);  // the default stays
        }
        if (read.kind == WholeNumber::above || read.number > maximum) {
            field = entry.above == Above::now ? std::max(now, entry.minimum) : maximum;
            return reject(entry.key, entry.object);
        }
        field = read.number;
    }

    void score(const char* key, double& field) {
        const json* value = find(key, nullptr);
        if (value == nullptr)
            return;
        if (!value->is_number() || !std::isfinite(value->get<double>()) || value->get<double>() < 0)
            return reject(key, nullptr);
        const double score = value->get<double>();
        if (score > kMaxTotalScore) {
            field = kMaxTotalScore;
            return reject(key, nullptr);
        }
        field = score;
    }

    // True when the value was read into field.
    bool boolean(const char* key, bool& field, const char* object = nullptr) {
        const json* value = find(key, object);
        if (value == nullptr)
            return false;
        if (!value->is_boolean()) {
            reject(key, object);
            return false;
        }
        field = value->get<bool>();
        return true;
    }

    // True when key is at the top level: for keys that older records lack without needing repair.
    bool has(const char* key) const { return object_.contains(key); }

    // The whole number under key when it is one, for keys whose values are a set rather than a range.
    std::optional<std::int64_t> plainInteger(const char* key) {
        const json* value = find(key, nullptr);
        if (value == nullptr)
            return std::nullopt;
        const WholeNumber read = wholeNumber(*value);
        if (read.kind != WholeNumber::value) {
            reject(key, nullptr);
            return std::nullopt;
        }
        return read.number;
    }

    void reject(const char* key, const char* object) {
        if (repaired_ != nullptr)
            repaired_->push_back(object == nullptr ? std::string(key) : std::string(object) + "." + key);
    }

  private:
    static std::int64_t aheadOf(std::int64_t now, std::int64_t seconds) {
        return now > kInt64Max - seconds ? kInt64Max : now + seconds;
    }

    // The value of key at the top level or inside object. A missing key, or a nested object that is
    // missing or not an object (reported once, under its own name), gives nullptr.
    const json* find(const char* key, const char* object) {
        const json* scope = &object_;
        if (object != nullptr) {
            const auto outer = object_.find(object);
            if (outer == object_.end()) {
                reject(key, object);
                return nullptr;
            }
            if (!outer->is_object()) {
                if (reportedScopes_.insert(object).second && repaired_ != nullptr)
                    repaired_->push_back(object);
                return nullptr;
            }
            scope = &*outer;
        }
        const auto it = scope->find(key);
        if (it == scope->end()) {
            reject(key, object);
            return nullptr;
        }
        return &*it;
    }

    const json& object_;
    std::vector<std::string>* repaired_;
    std::set<std::string> reportedScopes_;
};

// The handled store transactions: a list of {"id", "product"} texts. A record of an older version
// has none, which is not a repair; a list that is not one is dropped and reported, and so is each
// entry that does not fit. Only the latest kMaxStoreTransactions are kept (the shops keep no more).
void readStoreTransactions(const json& object, std::vector<StoreTransaction>& out,
                           std::vector<std::string>* repaired) {
    const auto it = object.find("storeTransactions");
    if (it == object.end())
        return;
    if (!it->is_array()) {
        if (repaired != nullptr)
            repaired->push_back("storeTransactions");
        return;
    }
    bool fits = true;
    std::vector<StoreTransaction> read;
    for (const json& entry : *it) {
        const auto id = entry.is_object() ? entry.find("id") : entry.end();
        const auto product = entry.is_object() ? entry.find("product") : entry.end();
        if (!entry.is_object() || id == entry.end() || product == entry.end() || !id->is_string() ||
            !product->is_string() || id->get_ref<const std::string&>().size() > kMaxStoreTextBytes ||
            product->get_ref<const std::string&>().size() > kMaxStoreTextBytes) {
            fits = false;
            continue;
        }
        read.push_back({id->get<std::string>(), product->get<std::string>()});
    }
    if (read.size() > kMaxStoreTransactions) {
        read.erase(read.begin(), read.end() - static_cast<std::ptrdiff_t>(kMaxStoreTransactions));
        fits = false;
    }
    out = std::move(read);
    if (!fits && repaired != nullptr)
        repaired->push_back("storeTransactions");
}

// The bytes key and value take in the saved record: pretty-printed one level in, as toJson's dump does.
std::size_t savedSize(const std::string& key, const json& value) {
    return json{{key, value}}.dump(2).size();
}

bool onLineMultiplierGrid(std::int64_t value) {
    const auto& grid = GlobalVariable::LineMultiplierGrid;
    return std::find(grid.begin(), grid.end(), value) != grid.end();
}

const char* const kKnownKeys[] = {
    "totalAmount",
    "totalGem",
    "totalScore",
    "soundOn",
    "startTime",
    "menuBonusStartTime",
    "showReview",
    "showBuyAd",
    "buyAdFrequency",
    "lineMultiplier",
    "totalBoostTimes",
    "newGameBonus",
    "firstStartTime",
    "lastReviewSpinNumber",
    "freeCoinsAdNextShowTime",
    "totalSpinTimes",
    "unlockStage",
    "storeTransactions",
    "unsettledSpin",
    "owedCoins",
    "quickSpin",
    "quickSpinHintShown",
    "showSitting",
    "calmMode",
    "musicVolume",
    "effectsVolume",
    "playReminderMinutes",
    "stretchScreen",
    "largeText",
    "spinHistory",
    "autoSpinLimits",
};

bool isBigWinFrequencyKey(std::string_view key) {
    for (const BoardIdentity& board : boardIdentities()) {
        if (board.bigWinFrequencyKey == key)
            return true;
    }
    return false;
}

// The comfort choices: keys an older record lacks, which is no repair.
void readComfortChoices(KeyReader& read, GameSettings& record) {
    if (read.has("quickSpin"))
        read.boolean("quickSpin", record.quickSpin);
    if (read.has("quickSpinHintShown"))
        read.boolean("quickSpinHintShown", record.quickSpinHintShown);
    if (read.has("showSitting"))
        read.boolean("showSitting", record.showSitting);
    if (read.has("stretchScreen"))
        read.boolean("stretchScreen", record.stretchScreen);
    if (read.has("largeText"))
        read.boolean("largeText", record.largeText);
    if (read.has("calmMode")) {
        bool calm = false;
        if (read.boolean("calmMode", calm))
            record.calmMode = calm;
    }
    constexpr IntegerKey kVolumes[] = {
        {nullptr, "musicVolume", nullptr, 0, 100, Above::clamp},
        {nullptr, "effectsVolume", nullptr, 0, 100, Above::clamp},
    };
    if (read.has("musicVolume"))
        read.integer(kVolumes[0], record.musicVolume, 0);
    if (read.has("effectsVolume"))
        read.integer(kVolumes[1], record.effectsVolume, 0);
    if (read.has("playReminderMinutes")) {
        if (const auto minutes = read.plainInteger("playReminderMinutes")) {
            const auto& choices = kPlayReminderChoices;
            if (*minutes == 0 ||
                std::find(std::begin(choices), std::end(choices), *minutes) != std::end(choices))
                record.playReminderMinutes = *minutes;
            else
                read.reject("playReminderMinutes", nullptr);
        }
    }
}

}  // namespace

GameSettings GameSettings::fromJson(const json& object, std::int64_t now,
                                    std::vector<std::string>* repairedKeys) {
    GameSettings record = createDefault(now);
    if (!object.is_object()) {
        if (repairedKeys != nullptr)
            repairedKeys->push_back("(whole record)");
        return record;
    }
    KeyReader read(object, repairedKeys);
    for (const IntegerKey& key : kIntegerKeys)
        read.integer(key, key.field(record), now);
    // A frequency is the N of a 1-in-N draw: at least 1, and the rules never raise it past the board's cap.
    for (const BoardIdentity& board : boardIdentities()) {
        const IntegerKey key = {nullptr, board.bigWinFrequencyKey.c_str(), nullptr,
                                1,       board.bigWinMaxFrequency,         Above::clamp};
        read.integer(key, record.bigWinFrequencyOf(board.number), now);
    }
    for (const BoardIdentity& board : boardIdentities()) {
        const IntegerKey key = {"totalSpinTimes", board.sceneName.c_str(), nullptr, 0, kMaxCount,
                                Above::clamp};
        read.integer(key, record.totalSpinTimes.ofBoard(board.number), now);
    }
    read.integer(kTotalSpinTimes, kTotalSpinTimes.field(record), now);
    read.score("totalScore", record.totalScore);
    read.boolean("soundOn", record.soundOn);
    read.boolean("showReview", record.showReview);
    read.boolean("showBuyAd", record.showBuyAd);
    read.boolean("newGameBonus", record.newGameBonus);
    // The bet must stay a step of the grid, or bet stepping would have nowhere to go.
    if (const auto bet = read.plainInteger("lineMultiplier")) {
        if (onLineMultiplierGrid(*bet)) {
            record.lineMultiplier = *bet;
        } else {
            read.reject("lineMultiplier", nullptr);
        }
    }
    for (const BoardIdentity& board : boardIdentities())
        read.boolean(board.sceneName.c_str(), record.unlockStage.ofBoard(board.number), "unlockStage");

    readStoreTransactions(object, record.storeTransactions, repairedKeys);
    if (const auto unsettled = object.find("unsettledSpin"); unsettled != object.end())
        record.unsettledSpin = UnsettledSpin::fromJson(*unsettled, repairedKeys);

    // Owed coins of an interrupted count-up; older records lack the key, which is no repair.
    if (const auto owed = object.find("owedCoins"); owed != object.end()) {
        const WholeNumber read = wholeNumber(*owed);
        if (read.kind == WholeNumber::value && read.number >= 0) {
            record.owedCoins = read.number;
        } else {
            record.owedCoins = read.kind == WholeNumber::above ? kInt64Max : 0;
            if (repairedKeys != nullptr)
                repairedKeys->push_back("owedCoins");
        }
    }

    readComfortChoices(read, record);

    // The spin history: older records lack it, which is no repair.
    if (const auto history = object.find("spinHistory"); history != object.end()) {
        bool repaired = false;
        record.spinHistory = SpinHistory::fromJson(*history, repaired);
        if (repaired && repairedKeys != nullptr)
            repairedKeys->push_back("spinHistory");
    }

    // The auto-spin limits: older records lack them, which is no repair.
    if (const auto limits = object.find("autoSpinLimits"); limits != object.end())
        record.autoSpinLimits = AutoSpinChoices::fromJson(*limits, repairedKeys);

    std::size_t unknownBytes = 0;
    for (const auto& [key, value] : object.items()) {
        if (std::find(std::begin(kKnownKeys), std::end(kKnownKeys), key) != std::end(kKnownKeys))
            continue;
        if (isBigWinFrequencyKey(key))
            continue;
        // Kept for a newer version, but not when it nests so deeply that copying or saving it could
        // overflow the stack, nor past the room the record keeps for such keys: a save must load again.
        if (nestingDepth(value) + 1 > kJsonFileLimits.maxDepth) {
            if (repairedKeys != nullptr)
                repairedKeys->push_back(key);
            continue;
        }
        const std::size_t size = savedSize(key, value);
        if (size > kMaxUnknownKeyBytes - unknownBytes) {
            if (repairedKeys != nullptr)
                repairedKeys->push_back(key);
            continue;
        }
        unknownBytes += size;
        record.unknownKeys[key] = value;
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
    json spinTimes = json::object();
    json unlocked = json::object();
    for (const BoardIdentity& board : boardIdentities()) {
        const auto n = static_cast<std::size_t>(board.number);
        object[board.bigWinFrequencyKey] =
            n < bigWinFrequency.size() ? bigWinFrequency[n] : board.bigWinFrequencyStart;
        spinTimes[board.sceneName] = n < totalSpinTimes.boards.size() ? totalSpinTimes.boards[n] : 0;
        unlocked[board.sceneName] = n < unlockStage.boards.size() && unlockStage.boards[n];
    }
    spinTimes["Total"] = totalSpinTimes.Total;
    object["totalSpinTimes"] = std::move(spinTimes);
    object["unlockStage"] = std::move(unlocked);
    // Written once the shops have handled a transaction: a new record holds only the keys above.
    for (const StoreTransaction& t : storeTransactions)
        object["storeTransactions"].push_back({{"id", t.id}, {"product", t.product}});
    if (unsettledSpin)
        object["unsettledSpin"] = unsettledSpin->toJson();
    if (owedCoins > 0)
        object["owedCoins"] = owedCoins;
    if (quickSpin)
        object["quickSpin"] = true;
    if (quickSpinHintShown)
        object["quickSpinHintShown"] = true;
    if (showSitting)
        object["showSitting"] = true;
    if (stretchScreen)
        object["stretchScreen"] = true;
    if (largeText)
        object["largeText"] = true;
    if (calmMode)
        object["calmMode"] = *calmMode;
    if (musicVolume != 100)
        object["musicVolume"] = musicVolume;
    if (effectsVolume != 100)
        object["effectsVolume"] = effectsVolume;
    if (playReminderMinutes != 0)
        object["playReminderMinutes"] = playReminderMinutes;
    if (!spinHistory.empty())
        object["spinHistory"] = spinHistory.toJson();
    if (!autoSpinLimits.isDefault())
        object["autoSpinLimits"] = autoSpinLimits.toJson();
    return object;
}
