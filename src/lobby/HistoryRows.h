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

// All the listed chains paid, all their paid spins staked (coins; a boost's gems not counted), and
// when the first and the last were made.
struct Totals {
    std::int64_t won = 0;
    std::int64_t bet = 0;
    std::int64_t first = 0;  // the earliest listed spin's time, seconds since the epoch
    std::int64_t last = 0;   // the latest one's (a clock set back may list them out of order)
    std::int64_t net() const { return won - bet; }  // both lie in 0 .. max, so this cannot overflow
};
Totals totalsOf(const SpinHistory& history);

// Every feature a chain showed, in any of its items.
unsigned featuresOf(const HistoryEntry& entry);
// Items of the chain, those left out included.
std::int64_t itemCount(const HistoryEntry& entry);

// A moment of the wall clock in the system's time zone (the browser's in the web build).
struct LocalTime {
    std::int64_t year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;
    int hour = 0;
    int minute = 0;
};
// The local time of wall-clock seconds since the epoch; UTC where the zone cannot say.
LocalTime localTimeOf(std::int64_t seconds);

// "2026-12-24 14:59", local time, for wall-clock seconds since the epoch.
std::string timeText(std::int64_t seconds);
// When the listed spins were made, local time: "14:02" for one minute, "14:02–14:31" within a day,
// "Dec 31 23:50–Jan 1 00:10" across days.
std::string spanText(std::int64_t first, std::int64_t last);
// What the player came out with: "net +1,200", "net −4,300" (a minus sign), "net 0"; the coins
// abbreviated as the HUD abbreviates them when abbreviate holds.
std::string netText(std::int64_t net, bool abbreviate);
// The line over the list: "50 spins · 14:02–14:31 · Bet 50,000 · Won 45,700 · net −4,300", its
// numbers abbreviated when abbreviate holds; "" for an empty history.
std::string totalsText(const SpinHistory& history, bool abbreviate);
// "Canyon" for "SceneBoardCanyon"; the name itself for another.
std::string boardTitle(std::string_view sceneName);
// "Free spins, Mega win" ("" for none), in the order of the feature table.
std::string featureWords(unsigned features);
// "Paid spin", "Super spin", "Free spin", "Mini-game prize".
std::string_view kindWords(HistorySpinKind kind);

// A row's two lines and its win, as drawn.
struct RowTexts {
    std::string heading;  // "2026-12-24 14:59  Canyon"
    std::string details;  // "Bet 5,000  Boost x2  Free spins  12 spins"
    std::string win;      // "12,000"
};
RowTexts rowTexts(const HistoryEntry& entry);
// What an open chain was played at: "Bet 5,000 · Boost x3" or "Bet 5,000 · No boost".
std::string playedAtText(const HistoryEntry& entry);
// An item's line and its win, as drawn in an open chain.
RowTexts itemTexts(const HistorySpin& spin, std::size_t number);

// The state of one row: {time, board, totalBet, boost, win, features, spins}.
nlohmann::json rowState(const HistoryEntry& entry);
// The state of one item of a chain: {kind, win, features, grid}.
nlohmann::json itemState(const HistorySpin& spin);

}  // namespace HistoryRows
