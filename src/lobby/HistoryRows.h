#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/SpinHistory.h"

// What the history screen says of the record's spin history, without a screen: the totals over the
// list and the words of each row and each item of a chain. The screen draws these; the headless
// state reports them.
namespace HistoryRows {

// All the listed chains paid, and all their paid spins staked (coins; a boost's gems not counted).
struct Totals {
    std::int64_t won = 0;
    std::int64_t bet = 0;
};
Totals totalsOf(const SpinHistory& history);

// Every feature a chain showed, in any of its items.
unsigned featuresOf(const HistoryEntry& entry);
// Items of the chain, those left out included.
std::int64_t itemCount(const HistoryEntry& entry);

// "2026-12-24 14:59 UTC" for wall-clock seconds since the epoch.
std::string timeText(std::int64_t seconds);
// "Canyon" for "SceneBoardCanyon"; the name itself for another.
std::string boardTitle(std::string_view sceneName);
// "Free spins, Mega win" ("" for none), in the order of the feature table.
std::string featureWords(unsigned features);
// "Paid spin", "Super spin", "Free spin", "Mini-game prize".
std::string_view kindWords(HistorySpinKind kind);

// A row's two lines and its win, as drawn.
struct RowTexts {
    std::string heading;  // "2026-12-24 14:59 UTC  Canyon"
    std::string details;  // "Bet 5,000  Boost x2  Free spins  12 spins"
    std::string win;      // "12,000"
};
RowTexts rowTexts(const HistoryEntry& entry);
// An item's line and its win, as drawn in an open chain.
RowTexts itemTexts(const HistorySpin& spin, std::size_t number);

// The state of one row: {time, board, totalBet, boost, win, features, spins}.
nlohmann::json rowState(const HistoryEntry& entry);
// The state of one item of a chain: {kind, win, features, grid}.
nlohmann::json itemState(const HistorySpin& spin);

}  // namespace HistoryRows
