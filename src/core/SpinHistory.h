#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The player's latest paid spins and what each brought, kept in the record under "spinHistory" so
// the history screen can show what was won and lost. An entry is made whole in the paid spin's debit
// save, from the chain the board is about to play, so a kill never leaves half an entry.
//
// Saved form: a list of entries, oldest first, each an object
//   {"time": 1766000000, "board": "SceneBoardCanyon", "totalBet": 5000, "boost": 1, "win": 1200,
//    "spins": ["paid;1200;sweep,megaWin;3 1 4 1 5/9 2 6 5 3/5 8 9 7 9"], "leftOut": 3}
// with one text per spin: kind, win, features (comma-separated names, maybe none) and grid, split by
// ";". A grid is the visible rows top first, split by "/", each the symbols of reels 1 to 5 split by
// spaces; a mini-game prize has no grid. "leftOut" is there only when the chain was cut short.

// How one item of a chain came about: the paid spin, a Deer super-spin re-spin, a free spin, or one
// pick of the Jungle mini game.
enum class HistorySpinKind { paid, respin, free, prize };

// What a spin showed, as bits of HistorySpin::features.
enum HistoryFeature : unsigned {
    kFeatureFreeSpins = 1u << 0,      // it awarded free spins
    kFeatureSuperSpin = 1u << 1,      // a Deer fire column started a super spin
    kFeatureSweep = 1u << 2,          // a Canyon sweep spread the super symbol
    kFeatureExpandingWild = 1u << 3,  // a Jungle wild expanded over reel 3
    kFeatureMiniGame = 1u << 4,       // it opened the Jungle mini game
    kFeatureLevelUp = 1u << 5,        // it reached a new level and paid its bonus
    kFeatureMegaWin = 1u << 6,        // it won 7 times the total bet or more
};

// Each feature's short name as saved and shown, in the order they are listed.
struct HistoryFeatureName {
    HistoryFeature feature;
    std::string_view name;
};
inline constexpr HistoryFeatureName kHistoryFeatureNames[] = {
    {kFeatureFreeSpins, "freeSpins"}, {kFeatureSuperSpin, "superSpin"},
    {kFeatureSweep, "sweep"},         {kFeatureExpandingWild, "expandingWild"},
    {kFeatureMiniGame, "miniGame"},   {kFeatureLevelUp, "levelUp"},
    {kFeatureMegaWin, "megaWin"},
};

// Each kind's name as saved and shown.
inline constexpr std::string_view kHistorySpinKindNames[] = {"paid", "respin", "free", "prize"};

// The bounds that keep the record small: entries kept, spins kept per chain, and bytes the whole
// history may take as saved (pretty-printed), so the record stays well under half its read cap.
inline constexpr std::size_t kMaxHistoryEntries = 50;
inline constexpr std::size_t kMaxHistoryChainSpins = 60;
inline constexpr std::size_t kMaxHistoryBytes = 128 * 1024;
// A grid's bounds: up to 4 visible rows of up to 5 reels; symbols are numbered from 1.
inline constexpr std::size_t kMaxHistoryRows = 4;
inline constexpr std::size_t kMaxHistoryReels = 5;
inline constexpr int kMaxHistorySymbol = 255;
// The boosts a paid spin can carry (useBoostNumber).
inline constexpr int kMaxHistoryBoost = 5;

// One item of a chain.
struct HistorySpin {
    HistorySpinKind kind = HistorySpinKind::paid;
    std::string grid;      // the saved grid text ("" for a prize)
    std::int64_t win = 0;  // coins it paid: its credit and level-up bonus, or the prize
    unsigned features = 0;

    friend bool operator==(const HistorySpin&, const HistorySpin&) = default;
};

// One paid spin and the chain it brought.
struct HistoryEntry {
    std::int64_t time = 0;  // wall-clock seconds since the epoch at the bet
    std::string board;      // the board's scene name
    std::int64_t totalBet = 0;
    int boost = 1;                   // useBoostNumber: 1 for none
    std::vector<HistorySpin> spins;  // the paid spin first, then the chain in order, at most the cap
    std::int64_t spinsLeftOut = 0;   // items of the chain past the cap, not kept
    std::int64_t totalWin = 0;       // all the chain paid, the items left out included

    // Adds an item to the chain: kept while the chain is under its cap, else counted as left out.
    // Its win counts in totalWin either way (saturating).
    void append(HistorySpin spin);

    friend bool operator==(const HistoryEntry&, const HistoryEntry&) = default;
};

// The history, oldest first. Entries are shared and never changed once added, so that copying the
// record (as each spin's forecast does) costs no more than the list of pointers.
class SpinHistory {
  public:
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    // Entry i, 0 the oldest.
    const HistoryEntry& at(std::size_t i) const { return *entries_[i].entry; }
    // Entry i counted from the newest, 0 the newest.
    const HistoryEntry& newest(std::size_t i) const { return *entries_[entries_.size() - 1 - i].entry; }
    // The bytes the whole history takes as saved, at most kMaxHistoryBytes.
    std::size_t savedBytes() const { return bytes_; }

    // Adds an entry as the newest, then drops the oldest until at most kMaxHistoryEntries remain and
    // they fit kMaxHistoryBytes. An entry too large to fit alone is not kept. The chain must already
    // be within kMaxHistoryChainSpins (append sees to it).
    void add(HistoryEntry entry);

    // The list saved under "spinHistory".
    nlohmann::json toJson() const;
    // The history of a saved value. A value that is not a list gives an empty history; an entry that
    // does not fit (a wrong type, a number out of range, an unknown board, a bad spin text) is dropped
    // alone; past the bounds the oldest go. repaired is set when anything was dropped.
    static SpinHistory fromJson(const nlohmann::json& value, bool& repaired);

    friend bool operator==(const SpinHistory& a, const SpinHistory& b);

  private:
    struct Kept {
        std::shared_ptr<const HistoryEntry> entry;
        std::shared_ptr<const nlohmann::json> saved;  // its saved form, made once: every save writes it
        std::size_t bytes;                            // what it adds to the saved history
    };
    void keep(Kept kept);

    std::vector<Kept> entries_;
    std::size_t bytes_ = 0;
};

// The saved text of one spin ("free;300;freeSpins;1 2 3 4 5/..."), and back: nothing when it does
// not fit the saved form.
std::string historySpinText(const HistorySpin& spin);
std::optional<HistorySpin> historySpinFromText(std::string_view text);

// The rows of a saved grid text, top first, each the symbols of reels 1 to 5: nothing when the text
// is not a grid (1 to kMaxHistoryRows rows of the same 1 to kMaxHistoryReels symbols, each 1 to
// kMaxHistorySymbol). The grid text of rows, and back.
std::optional<std::vector<std::vector<int>>> historyGridRows(std::string_view grid);
std::string historyGridText(const std::vector<std::vector<int>>& rows);

// The names of a feature set, in kHistoryFeatureNames order.
std::vector<std::string_view> historyFeatureNames(unsigned features);
