/*
 * Keeps a size-bounded list of paid-spin chains, and turns them into JSON and back. An added entry
 * is converted and measured once, then held beside its saved form and byte cost; keep() trims the
 * oldest, and toJson() only gathers the stored forms. Loading checks each saved entry, parses its
 * spin texts and passes what is valid through add(), so the same bounds hold for loaded and new
 * entries. bytes_ must stay the frame plus the costs of the entries held, or 0 when there are
 * none.
 */
#include "core/SpinHistory.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <utility>

#include "core/BoardRegistry.h"
#include "core/UtilityBasic.h"
#include "core/WholeNumber.h"

using nlohmann::json;

namespace {

constexpr char kFieldSeparator = ';';
constexpr char kRowSeparator = '/';
constexpr char kSymbolSeparator = ' ';
constexpr char kFeatureSeparator = ',';
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

// The bytes a list value takes under "spinHistory" in the pretty-printed record.
std::size_t savedSize(const json& list) {
    return json{{"spinHistory", list}}.dump(2).size();
}

// What a list of one entry takes beyond the entry itself: the key, the brackets and the braces. A
// list of several takes it once and each entry its own bytes (cost) after that.
std::size_t listFrame() {
    // With a frame F and a cost c for each 0, one entry takes F + c and two take F + 2c, so
    // doubling the first and subtracting the second leaves F: 2 * 32 - 39 = 25. The cost of 7 for
    // each 0 covers its indent, comma and line break.
    static const std::size_t frame = 2 * savedSize(json::array({0})) - savedSize(json::array({0, 0}));
    return frame;
}

json entryJson(const HistoryEntry& entry) {
    json spins = json::array();
    for (const HistorySpin& spin : entry.spins)
        spins.push_back(historySpinText(spin));
    json object = {{"time", entry.time},   {"board", entry.board},  {"totalBet", entry.totalBet},
                   {"boost", entry.boost}, {"win", entry.totalWin}, {"spins", std::move(spins)}};
    // Written only when positive, because entryFromJson refuses a "leftOut" below 1 and reads a
    // missing one as 0.
    if (entry.spinsLeftOut > 0)
        object["leftOut"] = entry.spinsLeftOut;
    return object;
}

std::size_t entryCost(const json& saved) {
    // Measured inside a list, so that the indentation at its real depth and its separator are
    // counted.
    return savedSize(json::array({saved})) - listFrame();
}

// The whole number a text holds in full, within [0, maximum].
std::optional<std::int64_t> parseCount(std::string_view text, std::int64_t maximum) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing characters such as "12a", and a number past 64 bits arrives as
    // an error. A minus sign does parse, hence the test for negative values.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 ||
        value > maximum)
        return std::nullopt;
    return value;
}

// The parts of text between separators (an empty text is one empty part).
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        // Steps past the separator, so one at the very end still yields a last, empty part: "a;"
        // gives "a" and "".
        text.remove_prefix(at + 1);
    }
}

std::optional<unsigned> parseFeatures(std::string_view text) {
    unsigned features = 0;
    // No features is a valid set, but split would return one empty name, which the lookup below
    // refuses.
    if (text.empty())
        return features;
    for (const std::string_view name : split(text, kFeatureSeparator)) {
        const auto found = std::find_if(std::begin(kHistoryFeatureNames), std::end(kHistoryFeatureNames),
                                        [&](const HistoryFeatureName& f) { return f.name == name; });
        // An unknown name or one listed twice fails the whole text; the order of the names does
        // not matter.
        if (found == std::end(kHistoryFeatureNames) || (features & found->feature) != 0)
            return std::nullopt;
        features |= found->feature;
    }
    return features;
}

// A whole number member of object within [minimum, maximum]; nothing when missing or outside.
std::optional<std::int64_t> member(const json& object, const char* key, std::int64_t minimum,
                                   std::int64_t maximum) {
    const auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    const WholeNumber read = wholeNumber(*it);
    if (read.kind != WholeNumber::value || read.number < minimum || read.number > maximum)
        return std::nullopt;
    return read.number;
}

std::optional<HistoryEntry> entryFromJson(const json& saved) {
    if (!saved.is_object())
        return std::nullopt;
    HistoryEntry entry;
    const auto time = member(saved, "time", 0, kInt64Max);
    const auto totalBet = member(saved, "totalBet", 0, kInt64Max);
    const auto boost = member(saved, "boost", 1, kMaxHistoryBoost);
    const auto win = member(saved, "win", 0, kInt64Max);
    const auto leftOut =
        saved.contains("leftOut") ? member(saved, "leftOut", 1, kInt64Max) : std::optional<std::int64_t>(0);
    const auto board = saved.find("board");
    const auto spins = saved.find("spins");
    // The order matters: each iterator is compared with end() before it is used, and the board
    // must be a string before get_ref, which throws on another type. Refusing an empty spins list
    // is what makes the front() and begin() + 1 below valid.
    if (!time || !totalBet || !boost || !win || !leftOut || board == saved.end() || !board->is_string() ||
        boardIdentityForScene(board->get_ref<const std::string&>()) == nullptr || spins == saved.end() ||
        !spins->is_array() || spins->empty() || spins->size() > kMaxHistoryChainSpins)
        return std::nullopt;
    entry.time = *time;
    entry.board = board->get<std::string>();
    entry.totalBet = *totalBet;
    entry.boost = static_cast<int>(*boost);
    entry.totalWin = *win;
    entry.spinsLeftOut = *leftOut;
    for (const json& text : *spins) {
        if (!text.is_string())
            return std::nullopt;
        std::optional<HistorySpin> spin = historySpinFromText(text.get_ref<const std::string&>());
        if (!spin)
            return std::nullopt;
        entry.spins.push_back(std::move(*spin));
    }
    // A chain starts with its paid spin and holds no other.
    if (entry.spins.front().kind != HistorySpinKind::paid ||
        std::any_of(entry.spins.begin() + 1, entry.spins.end(),
                    [](const HistorySpin& s) { return s.kind == HistorySpinKind::paid; }))
        return std::nullopt;
    return entry;
}

}  // namespace

void HistoryEntry::append(HistorySpin spin) {
    totalWin = UtilityBasic::saturatingAdd(totalWin, spin.win);
    if (spins.size() < kMaxHistoryChainSpins)
        spins.push_back(std::move(spin));
    else
        spinsLeftOut = UtilityBasic::saturatingAdd(spinsLeftOut, 1);
}

void SpinHistory::add(HistoryEntry entry) {
    // The saved form and its cost are taken before the entry is moved from on the last line.
    auto saved = std::make_shared<const json>(entryJson(entry));
    const std::size_t bytes = entryCost(*saved);
    keep({std::make_shared<const HistoryEntry>(std::move(entry)), std::move(saved), bytes});
}

void SpinHistory::keep(Kept kept) {
    if (listFrame() + kept.bytes > kMaxHistoryBytes)
        return;  // it would push out every other entry and still not fit
    const std::size_t bytes = kept.bytes;
    entries_.push_back(std::move(kept));
    // The frame is counted once, with the first entry. With a frame of 25, a first entry of 300
    // bytes gives 325 and a second of 400 gives 725.
    bytes_ = (entries_.size() == 1 ? listFrame() : bytes_) + bytes;
    std::size_t drop = 0;
    // Counts the entries to drop first, so the vector is shifted only once. It stops at the new
    // entry at the latest, since the check above ensured that this one fits alone.
    while (drop < entries_.size() &&
           (entries_.size() - drop > kMaxHistoryEntries || bytes_ > kMaxHistoryBytes)) {
        bytes_ -= entries_[drop].bytes;
        ++drop;
    }
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(drop));
    if (entries_.empty())
        bytes_ = 0;
}

json SpinHistory::toJson() const {
    json list = json::array();
    for (const Kept& kept : entries_)
        list.push_back(*kept.saved);
    return list;
}

// Sets repaired to true but never clears it, so the caller must initialise it. The list is read
// oldest first, which keeps the order and lets add() drop from the right end.
SpinHistory SpinHistory::fromJson(const json& value, bool& repaired) {
    SpinHistory history;
    if (!value.is_array()) {
        repaired = true;
        return history;
    }
    for (const json& saved : value) {
        std::optional<HistoryEntry> entry = entryFromJson(saved);
        if (!entry) {
            repaired = true;
            continue;
        }
        const std::size_t before = history.size();
        history.add(std::move(*entry));  // measured as it will be saved again
        // An add that drops nothing grows the size by one. With 50 entries held it stays at 50, it
        // falls when several small entries give way to a large one, and it is unchanged when the
        // entry itself is too large to keep.
        if (history.size() <= before)
            repaired = true;  // the oldest made room
    }
    return history;
}

bool operator==(const SpinHistory& a, const SpinHistory& b) {
    return std::equal(a.entries_.begin(), a.entries_.end(), b.entries_.begin(), b.entries_.end(),
                      [](const SpinHistory::Kept& x, const SpinHistory::Kept& y) {
                          // Copies of a history share their entries, so equal pointers settle most
                          // of such a comparison without looking into the chains. The saved form
                          // and the cost follow from the entry and need no comparing.
                          return x.entry == y.entry || *x.entry == *y.entry;
                      });
}

std::string historySpinText(const HistorySpin& spin) {
    // The kind's value is the index into the names, so the enum and kHistorySpinKindNames must
    // keep the same order; historySpinFromText relies on it too.
    std::string text(kHistorySpinKindNames[static_cast<std::size_t>(spin.kind)]);
    text += kFieldSeparator;
    text += std::to_string(spin.win);
    text += kFieldSeparator;
    bool first = true;
    for (const std::string_view name : historyFeatureNames(spin.features)) {
        if (!first)
            text += kFeatureSeparator;
        text += name;
        first = false;
    }
    // All three separators are written even around empty fields, as the reader insists on four: a
    // prize of 500 without features becomes "prize;500;;".
    text += kFieldSeparator;
    text += spin.grid;
    return text;
}

std::optional<HistorySpin> historySpinFromText(std::string_view text) {
    const std::vector<std::string_view> fields = split(text, kFieldSeparator);
    if (fields.size() != 4)
        return std::nullopt;
    HistorySpin spin;
    const auto kind =
        std::find(std::begin(kHistorySpinKindNames), std::end(kHistorySpinKindNames), fields[0]);
    const auto win = parseCount(fields[1], kInt64Max);
    const auto features = parseFeatures(fields[2]);
    if (kind == std::end(kHistorySpinKindNames) || !win || !features)
        return std::nullopt;
    spin.kind = static_cast<HistorySpinKind>(kind - std::begin(kHistorySpinKindNames));
    spin.win = *win;
    spin.features = *features;
    // A prize has no grid; every spin has one.
    if (spin.kind == HistorySpinKind::prize ? !fields[3].empty() : !historyGridRows(fields[3]))
        return std::nullopt;
    // The parsed rows served only as a check; the grid is kept as its text.
    spin.grid = std::string(fields[3]);
    return spin;
}

// Splits into rows and then symbols, and gives up at the first misfit. "3 1/9 2" gives {3, 1} and
// {9, 2}, while "3 1/9" fails on its row lengths. An empty text, or two spaces together, yields an
// empty symbol, which parseCount refuses.
std::optional<std::vector<std::vector<int>>> historyGridRows(std::string_view grid) {
    std::vector<std::vector<int>> rows;
    for (const std::string_view rowText : split(grid, kRowSeparator)) {
        std::vector<int> row;
        for (const std::string_view symbol : split(rowText, kSymbolSeparator)) {
            const auto value = parseCount(symbol, kMaxHistorySymbol);
            // parseCount lets 0 through, but symbols start at 1.
            if (!value || *value < 1)
                return std::nullopt;
            row.push_back(static_cast<int>(*value));
        }
        if (row.size() > kMaxHistoryReels || (!rows.empty() && row.size() != rows.front().size()))
            return std::nullopt;
        rows.push_back(std::move(row));
        if (rows.size() > kMaxHistoryRows)
            return std::nullopt;
    }
    return rows;
}

// Joins the rows without checking them, so only rows within the bounds of historyGridRows read
// back. No rows at all give "", the grid of a prize.
std::string historyGridText(const std::vector<std::vector<int>>& rows) {
    std::string text;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0)
            text += kRowSeparator;
        for (std::size_t s = 0; s < rows[r].size(); ++s) {
            if (s > 0)
                text += kSymbolSeparator;
            text += std::to_string(rows[r][s]);
        }
    }
    return text;
}

std::vector<std::string_view> historyFeatureNames(unsigned features) {
    std::vector<std::string_view> names;
    // Walking the table fixes the order and skips bits that have no name: 36, which is 32 + 4,
    // gives "sweep" and then "levelUp".
    for (const HistoryFeatureName& f : kHistoryFeatureNames) {
        if ((features & f.feature) != 0)
            names.push_back(f.name);
    }
    return names;
}
