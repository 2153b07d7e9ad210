/*
 * Turns spin-history entries into display strings and JSON, keeping no state between calls. Stored
 * times pass through localTimeOf before they are printed, and a chain's feature bits are merged by
 * featuresOf before they become words or names. Coin sums and item counts use a saturating add, so
 * very large values stop at the limit instead of wrapping. Row texts and row state share the same
 * helpers, so both report the same features and item count.
 */
#include "lobby/HistoryRows.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <limits>

#include "core/BoardRegistry.h"
#include "core/UtilityBasic.h"
#include "ui/TextFit.h"

namespace {

using HistoryRows::LocalTime;

// The words of each feature on screen, in the order of kHistoryFeatureNames.
struct FeatureWords {
    HistoryFeature feature;
    std::string_view words;
};
// featureWords walks this table from the top, so the order here is the order of the words on
// screen.
constexpr FeatureWords kFeatureWords[] = {
    {kFeatureFreeSpins, "Free spins"}, {kFeatureSuperSpin, "Super spin"},
    {kFeatureSweep, "Sweep"},          {kFeatureExpandingWild, "Expanding wild"},
    {kFeatureMiniGame, "Mini game"},   {kFeatureLevelUp, "Level up"},
    {kFeatureMegaWin, "Mega win"},
};
constexpr std::array<std::string_view, 12> kMonthWords = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::string_view kSeparator = " \u00b7 ";  // a middle dot between the totals' parts
constexpr std::string_view kMinus = "\u2212";
constexpr std::string_view kSpanDash = "\u2013";
// Indexed by the numeric value of HistorySpinKind, so the order must follow that enum.
constexpr std::array<std::string_view, 4> kKindWords = {"Paid spin", "Super spin", "Free spin",
                                                        "Mini-game prize"};

// Days since 1970-01-01 to a civil date (proleptic Gregorian), after Howard Hinnant's days_from_civil.
struct CivilDate {
    std::int64_t year;
    int month;
    int day;
};
// Counts in 400-year eras of 146097 days, with years that begin in March so that the leap day
// comes last. Day 0 gives era 4, year of era 369, day of year 306 and month index 10, which is 1
// January 1970.
CivilDate civilFromDays(std::int64_t days) {
    days += 719468;
    // Division truncates toward zero, so negative days are shifted first to round down to the era
    // before.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February close the March-based year, so they belong to the next calendar year.
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

LocalTime utcTimeOf(std::int64_t seconds) {
    constexpr std::int64_t kDay = 86400;
    // Rounds down for times before 1970 too: -1 second gives day -1 and second 86399 of it, 23:59,
    // not a negative clock time.
    const std::int64_t days = seconds >= 0 ? seconds / kDay : (seconds - kDay + 1) / kDay;
    const std::int64_t inDay = seconds - days * kDay;
    const CivilDate date = civilFromDays(days);
    return {date.year, date.month, date.day, static_cast<int>(inDay / 3600),
            static_cast<int>(inDay / 60 % 60)};
}

std::string clockText(const LocalTime& t) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", t.hour, t.minute);
    return text;
}

std::string dayAndClockText(const LocalTime& t) {
    // The month must be 1 to 12, as it indexes the table unchecked.
    return std::string(kMonthWords[static_cast<std::size_t>(t.month - 1)]) + " " + std::to_string(t.day) +
           " " + clockText(t);
}

std::string coinsText(std::int64_t coins, bool abbreviate) {
    const std::string full = UtilityBasic::comma(coins);
    return abbreviate ? TextFit::abbreviated(full) : full;
}

}  // namespace

namespace HistoryRows {

LocalTime localTimeOf(std::int64_t seconds) {
    // Where time_t is narrower than 64 bits, the cast below would change the value, so such times
    // are worked out in UTC.
    if (seconds < std::numeric_limits<std::time_t>::min() ||
        seconds > std::numeric_limits<std::time_t>::max())
        return utcTimeOf(seconds);
    const std::time_t at = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&at, &local) == nullptr)
        return utcTimeOf(seconds);
    // tm_year counts from 1900 and tm_mon from 0. The year is widened before the addition so that
    // it cannot overflow an int.
    return {static_cast<std::int64_t>(local.tm_year) + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
            local.tm_min};
}

Totals totalsOf(const SpinHistory& history) {
    Totals totals;
    // The range starts from a real entry: left at 0, first would stay 0 for every later time. An
    // empty history keeps all zeros.
    if (history.size() > 0)
        totals.first = totals.last = history.at(0).time;
    for (std::size_t i = 0; i < history.size(); ++i) {
        totals.first = std::min(totals.first, history.at(i).time);
        totals.last = std::max(totals.last, history.at(i).time);
        totals.won = UtilityBasic::saturatingAdd(totals.won, history.at(i).totalWin);
        totals.bet = UtilityBasic::saturatingAdd(totals.bet, history.at(i).totalBet);
    }
    return totals;
}

unsigned featuresOf(const HistoryEntry& entry) {
    unsigned features = 0;
    // Features are bits, so one shown by several items still counts once.
    for (const HistorySpin& spin : entry.spins)
        features |= spin.features;
    return features;
}

std::int64_t itemCount(const HistoryEntry& entry) {
    return UtilityBasic::saturatingAdd(static_cast<std::int64_t>(entry.spins.size()), entry.spinsLeftOut);
}

std::string timeText(std::int64_t seconds) {
    const LocalTime t = localTimeOf(seconds);
    char text[48];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d %02d:%02d", static_cast<long long>(t.year), t.month,
                  t.day, t.hour, t.minute);
    return text;
}

std::string spanText(std::int64_t first, std::int64_t last) {
    const LocalTime from = localTimeOf(first);
    const LocalTime to = localTimeOf(last);
    // The whole date is compared, so equal clock times on different days don't collapse into a
    // single time.
    const bool sameDay = from.year == to.year && from.month == to.month && from.day == to.day;
    if (sameDay && from.hour == to.hour && from.minute == to.minute)
        return clockText(from);
    if (sameDay)
        return clockText(from) + std::string(kSpanDash) + clockText(to);
    return dayAndClockText(from) + std::string(kSpanDash) + dayAndClockText(to);
}

std::string netText(std::int64_t net, bool abbreviate) {
    if (net == 0)
        return "net 0";
    // The magnitude of the most negative net would not fit; the totals never reach it.
    const std::int64_t magnitude =
        net > 0 ? net
                : (net == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max()
                                                                   : -net);
    // The sign is written apart from the magnitude, so grouping and abbreviation only see a
    // positive number: -4300 becomes the minus sign and "4,300".
    return "net " + std::string(net > 0 ? "+" : kMinus) + coinsText(magnitude, abbreviate);
}

std::string totalsText(const SpinHistory& history, bool abbreviate) {
    // Without this an empty history would show a span made from time 0.
    if (history.size() == 0)
        return "";
    const Totals totals = totalsOf(history);
    const std::string sep(kSeparator);
    return std::to_string(history.size()) + (history.size() == 1 ? " spin" : " spins") + sep +
           spanText(totals.first, totals.last) + sep + "Bet " + coinsText(totals.bet, abbreviate) + sep +
           "Won " + coinsText(totals.won, abbreviate) + sep + netText(totals.net(), abbreviate);
}

std::string boardTitle(std::string_view sceneName) {
    // A scene with no registered board, or one with an empty key, shows its scene name; the check
    // also guarantees that title[0] below exists.
    const BoardIdentity* board = boardIdentityForScene(sceneName);
    if (board == nullptr || board->key.empty())
        return std::string(sceneName);
    std::string title = board->key;
    // toupper is undefined for negative values other than EOF, hence the cast through unsigned
    // char.
    title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
    return title;
}

std::string featureWords(unsigned features) {
    std::string words;
    for (const FeatureWords& f : kFeatureWords) {
        // Bits with no entry in the table add no words.
        if ((features & f.feature) == 0)
            continue;
        if (!words.empty())
            words += ", ";
        words += f.words;
    }
    return words;
}

std::string_view kindWords(HistorySpinKind kind) {
    return kKindWords[static_cast<std::size_t>(kind)];
}

// Optional parts are left out whole, each bringing its own leading spaces. Bet 5000, boost 2 and
// 12 items with free spins give "Bet 5,000  Boost x2  Free spins  12 in the chain"; a plain single
// spin gives only its bet.
RowTexts rowTexts(const HistoryEntry& entry) {
    RowTexts texts;
    texts.heading = timeText(entry.time) + "  " + boardTitle(entry.board);
    texts.details = "Bet " + UtilityBasic::comma(entry.totalBet);
    if (entry.boost > 1)
        texts.details += "  Boost x" + std::to_string(entry.boost);
    const std::string features = featureWords(featuresOf(entry));
    if (!features.empty())
        texts.details += "  " + features;
    const std::int64_t items = itemCount(entry);
    if (items > 1)
        texts.details += "  " + std::to_string(items) + " in the chain";
    texts.win = UtilityBasic::comma(entry.totalWin);
    return texts;
}

std::string playedAtText(const HistoryEntry& entry) {
    // Unlike a row, which omits a boost of 1 or less, this line says so in words.
    return "Bet " + UtilityBasic::comma(entry.totalBet) + std::string(kSeparator) +
           (entry.boost > 1 ? "Boost x" + std::to_string(entry.boost) : std::string("No boost"));
}

// The number is printed as given, so the caller decides where counting starts. Details hold this
// item's own features, not the chain's, and are empty when it has none.
RowTexts itemTexts(const HistorySpin& spin, std::size_t number) {
    RowTexts texts;
    texts.heading = std::to_string(number) + ". " + std::string(kindWords(spin.kind));
    texts.details = featureWords(spin.features);
    texts.win = UtilityBasic::comma(spin.win);
    return texts;
}

// Values stay raw here: time in epoch seconds, coins ungrouped, and the board as its scene name
// rather than its title.
nlohmann::json rowState(const HistoryEntry& entry) {
    nlohmann::json features = nlohmann::json::array();
    for (const std::string_view name : historyFeatureNames(featuresOf(entry)))
        features.push_back(name);
    return {{"time", entry.time},       {"board", entry.board},  {"totalBet", entry.totalBet},
            {"boost", entry.boost},     {"win", entry.totalWin}, {"features", std::move(features)},
            {"spins", itemCount(entry)}};
}

nlohmann::json itemState(const HistorySpin& spin) {
    nlohmann::json features = nlohmann::json::array();
    for (const std::string_view name : historyFeatureNames(spin.features))
        features.push_back(name);
    // The kind's value indexes the name table unchecked, so that table must keep the enum's order
    // too.
    return {{"kind", kHistorySpinKindNames[static_cast<std::size_t>(spin.kind)]},
            {"win", spin.win},
            {"features", std::move(features)},
            {"grid", spin.grid}};
}

}  // namespace HistoryRows
