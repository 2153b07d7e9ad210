/*
 * Turns a run's tally into a JSON report, joins reports of one run into one, and prints a report
 * as a few lines of text. A fresh run and a merge both fill a ReportHead and a SimTally and pass
 * them to the same builder, so both get their figures by the same formulas. A merge takes its
 * counts from the exact tally inside each report and not from the rounded figures beside it. Each
 * report passes its checks in a fixed order, keys first, then values, then counts, because later
 * checks read what earlier ones have established. The first problem ends the merge with a message.
 */
#include "SimReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <set>

#include "ChunkPlan.h"
#include "core/GlobalVariable.h"

namespace {

// What a report says about the run it belongs to, besides its tally.
struct ReportHead {
    SimBoard board;
    std::string mode;
    std::uint64_t seed = 0;
    // 64 bits wide because a merge adds up the threads of its reports here.
    std::int64_t threads = 0;
    std::int64_t lineMultiplier = 0;
    std::int64_t boost = 1;
    std::int64_t runSpins = 0;
    std::int64_t chunkSpins = 0;
    std::int64_t shardCount = 1;
    // Ascending and without repeats: headOf refuses any other list, and a merge fills it from a
    // std::set.
    std::vector<std::int64_t> shards;
    std::string record;
    double seconds = 0;
};

// The identity of a starting record: "fresh", or the FNV-1a digest of its JSON in hex.
std::string recordIdentity(const SimOptions& options) {
    // Random mode answers before the record is looked at, so a record given with it leaves no
    // trace in the report; headOf accepts nothing but "none" for that mode.
    if (options.mode == SimMode::random)
        return "none";
    if (!options.record)
        return "fresh";
    // The digest covers the text of the JSON, so a change in how toJson writes the same record
    // changes the identity, and shards played before and after such a change no longer merge.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char byte : options.record->toJson().dump()) {
        // Without the cast a byte above 127 could be sign-extended where char is signed, flipping
        // the upper bits of the hash and making the digest depend on the platform.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ULL;
    }
    // 16 hex digits and the closing zero. The format pads with zeros, so the text has the full
    // length headOf checks for.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// In the order of WinBuckets::of. With a total bet of 100, a win of 250 scores 1 for being above 0
// and 1 each for the floors 100 and 200, which makes bucket 3, "[2,5)".
const char* const kHistogramLabels[kHistogramBuckets] = {"0",      "(0,1)",   "[1,2)",   "[2,5)",
                                                         "[5,10)", "[10,20)", "[20,50)", "[50,inf)"};

// Rates are never averaged over reports: a merge passes the summed tally, which weighs each shard
// by its spins. The total bet is a divisor below, so it must not be 0.
nlohmann::ordered_json reportOf(const ReportHead& head, const SimTally& tally) {
    const BoardModel& board = boardModel(head.board);
    const std::int64_t totalBet = board.totalBet(head.lineMultiplier);
    const auto n = static_cast<double>(tally.paidSpins);
    // With no paid spins each rate is 0 instead of 0/0, a NaN that JSON has no number for.
    const auto perSpin = [&](std::int64_t count) { return n > 0 ? static_cast<double>(count) / n : 0.0; };
    // Multiplied as doubles, since spins x bet may pass 64 bits.
    const double coinsBet = n * static_cast<double>(totalBet);
    // The variance of win / total bet from the exact sums, in long double: the two terms are close.
    const auto sum = static_cast<long double>(tally.coinsWon);
    const auto squares = static_cast<long double>(tally.coinsWonSquared);
    const long double bet = totalBet;
    // The sample variance, dividing by n - 1, hence 0 below two spins. Wins of 0 and 200 at a bet
    // of 100 give (40000 - 200 x 200 / 2) / 1 / 10000 = 2. Rounding can push the difference
    // slightly below zero when wins barely vary; the max keeps the square root from returning NaN.
    const long double variance =
        n > 1 ? std::max(0.0L, (squares - sum * sum / n) / (n - 1) / (bet * bet)) : 0.0L;
    const auto stdDev = static_cast<double>(std::sqrt(variance));

    nlohmann::ordered_json report;
    report["board"] = boardModel(head.board).worldName;
    report["mode"] = head.mode;
    report["spins"] = tally.paidSpins;
    report["seed"] = head.seed;
    report["threads"] = head.threads;
    report["rtp"] = coinsBet > 0 ? static_cast<double>(tally.coinsWon) / coinsBet : 0;
    // The standard error of the mean: for the two wins above, sqrt(2) / sqrt(2) = 1, beside an RTP
    // of 200 / 200 = 1.
    report["rtpStdErr"] = n > 0 ? stdDev / std::sqrt(n) : 0;
    report["hitFrequency"] = perSpin(tally.hits);
    report["freeSpinsAwardedRate"] = perSpin(tally.freeSpinAwards);
    report["bonusGameRate"] = perSpin(tally.bonusGames);
    report["superSpinRate"] = perSpin(tally.superSpins);
    report["sweepRate"] = perSpin(tally.sweeps);
    report["expandingWildRate"] = perSpin(tally.expandingWilds);
    report["bigWinRate"] = perSpin(tally.bigWins);
    report["stdDev"] = stdDev;
    report["maxWinX"] = static_cast<double>(tally.maxWin) / static_cast<double>(totalBet);
    nlohmann::ordered_json histogram;
    for (int bucket = 0; bucket < kHistogramBuckets; ++bucket)
        histogram[kHistogramLabels[bucket]] = tally.histogram[static_cast<std::size_t>(bucket)];
    report["histogram"] = histogram;
    report["seconds"] = head.seconds;
    report["spinsPerSecond"] = head.seconds > 0 ? n / head.seconds : 0;
    report["lineMultiplier"] = head.lineMultiplier;
    report["boost"] = head.boost;
    report["coinsBet"] = coinsBet;
    // Rounded to a double for readers; beyond 2^53 it may differ from the exact digits under
    // "tally".
    report["coinsWon"] = static_cast<double>(tally.coinsWon);
    report["levelUpBonus"] = static_cast<double>(tally.levelUpBonus);
    report["runSpins"] = head.runSpins;
    report["chunkSpins"] = head.chunkSpins;
    report["shardCount"] = head.shardCount;
    report["shards"] = head.shards;
    report["record"] = head.record;
    // A merge reads its sums back from here, so what tallyJson writes and tallyFromJson reads must
    // stay in step.
    report["tally"] = tallyJson(tally);
    return report;
}

// The keys two reports of one run agree on.
constexpr const char* kRunKeys[] = {"board",      "mode",           "seed",  "runSpins", "chunkSpins",
                                    "shardCount", "lineMultiplier", "boost", "record"};

// A value of a report as a message shows it: its JSON on one line, cut short when it is long.
std::string shown(const nlohmann::json& value) {
    constexpr std::size_t kShown = 40;
    // The replace handler matters for reports from outside: by default dump throws on invalid
    // UTF-8, and a message about a bad value would end in an exception.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kShown)
        text = text.substr(0, kShown) + "...";
    return text;
}

// A whole number of the report from minimum to maximum, or nothing (a fraction, a string, out of
// range). Fractions are never converted: a double past 64 bits does not fit one.
std::optional<std::int64_t> wholeNumber(const nlohmann::json& value, std::int64_t minimum,
                                        std::int64_t maximum) {
    // Tested first because is_number_integer is true for unsigned values too. Read as signed,
    // 18446744073709551615 would become -1; here it is compared unsigned and found above the
    // maximum. The maximum must therefore not be negative, and the minimum is cast only when it is
    // above 0.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(maximum) ||
            (minimum > 0 && number < static_cast<std::uint64_t>(minimum)))
            return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    // A number written as 5.0 is stored as floating point and is refused, although its value is
    // whole.
    if (!value.is_number_integer())
        return std::nullopt;
    const auto number = value.get<std::int64_t>();
    if (number < minimum || number > maximum)
        return std::nullopt;
    return number;
}

// The most shards a run has, as --shard allows.
constexpr std::int64_t kMaxShards = 1'000'000;
// Threads of one slots-sim process, as --threads allows.
constexpr std::int64_t kMaxThreads = 1024;
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

// Why a value is not a report at all (not an object, a key missing), or nothing.
std::optional<std::string> notAReport(const nlohmann::json& report) {
    if (!report.is_object())
        return "not a slots-sim report";
    // Indexing a const JSON object with a key it lacks is undefined behaviour, so headOf and
    // mergeReports may use report[key] only after these two loops. A key they come to need belongs
    // in one of the lists.
    for (const char* key : kRunKeys) {
        if (!report.contains(key))
            return std::string("not a slots-sim report of this version (no '") + key + "')";
    }
    for (const char* key : {"threads", "seconds", "shards", "spins", "tally"}) {
        if (!report.contains(key))
            return std::string("not a slots-sim report of this version (no '") + key + "')";
    }
    return std::nullopt;
}

// The head of a report that has every key (notAReport), or a message saying what is wrong with it.
std::variant<ReportHead, std::string> headOf(const nlohmann::json& report) {
    const auto outOfRange = [&](const char* key) {
        return std::string("its ") + key + " " + shown(report[key]) + " is out of range";
    };
    ReportHead head;
    // A value that is not a string simply equals no name, so it needs no type check of its own.
    const auto found = std::find_if(allBoards().begin(), allBoards().end(), [&](const BoardModel* model) {
        return report["board"] == model->worldName;
    });
    if (found == allBoards().end())
        return "unknown board " + shown(report["board"]);
    head.board = **found;
    if (report["mode"] != "random" && report["mode"] != "player")
        return "unknown mode " + shown(report["mode"]);
    head.mode = report["mode"].get<std::string>();
    // Not read through wholeNumber, whose results end at the signed 64-bit maximum: a seed may use
    // all 64 unsigned bits.
    if (!report["seed"].is_number_unsigned() && !(report["seed"].is_number_integer() && report["seed"] >= 0))
        return outOfRange("seed");
    head.seed = report["seed"].get<std::uint64_t>();

    // Each row points at the field of head it fills, so the loop below checks and stores in one
    // pass.
    struct Whole {
        const char* key;
        std::int64_t& field;
        std::int64_t minimum, maximum;
    };
    // shardCount has to be settled here, before the shard list is checked against it. The threads
    // get only a lower bound for now, as their real limit depends on how many shards the report
    // holds.
    const Whole wholes[] = {
        {"boost", head.boost, 1, 5},
        {"runSpins", head.runSpins, 1, kInt64Max},
        {"chunkSpins", head.chunkSpins, 1, kInt64Max},
        {"shardCount", head.shardCount, 1, kMaxShards},
        {"threads", head.threads, 1, kInt64Max},
        {"lineMultiplier", head.lineMultiplier, 1, kInt64Max},
    };
    for (const Whole& whole : wholes) {
        const auto value = wholeNumber(report[whole.key], whole.minimum, whole.maximum);
        if (!value)
            return outOfRange(whole.key);
        whole.field = *value;
    }
    const auto& grid = GlobalVariable::LineMultiplierGrid;
    if (std::find(grid.begin(), grid.end(), head.lineMultiplier) == grid.end())
        return "its lineMultiplier " + shown(report["lineMultiplier"]) + " is not a bet step";

    // The shards it holds, each once: a list in order, as slots-sim and merge write it.
    if (!report["shards"].is_array() || report["shards"].empty())
        return std::string("its shards are not a list of shard numbers");
    for (const nlohmann::json& shard : report["shards"]) {
        const auto number = wholeNumber(shard, 0, head.shardCount - 1);
        if (!number)
            return "shard " + shown(shard) + " is not one of " + std::to_string(head.shardCount);
        // Strictly rising numbers rule out repeats as well: 0, 2, 2 stops at the second 2. The
        // list is thus no longer than shardCount, which keeps the thread limit computed from its
        // size well within 64 bits.
        if (!head.shards.empty() && *number <= head.shards.back())
            return "its shards are not in order, each once, at " + std::to_string(*number);
        head.shards.push_back(*number);
    }
    // Each process adds its threads, so a report has at least one per shard and at most the most
    // --threads allows.
    if (head.threads < static_cast<std::int64_t>(head.shards.size()) ||
        head.threads > kMaxThreads * static_cast<std::int64_t>(head.shards.size()))
        return outOfRange("threads");

    if (!report["record"].is_string())
        return outOfRange("record");
    head.record = report["record"].get<std::string>();
    // The form recordIdentity writes: exactly 16 digits, lowercase.
    const bool digest =
        head.record.size() == 16 && head.record.find_first_not_of("0123456789abcdef") == std::string::npos;
    if (head.mode == "random" ? head.record != "none" : head.record != "fresh" && !digest)
        return "its record " + shown(report["record"]) + " is not one of a " + head.mode + " run";

    // Written as "not >= 0" so that NaN, for which every such comparison is false, is refused too.
    if (!report["seconds"].is_number() || !(report["seconds"].get<double>() >= 0) ||
        !std::isfinite(report["seconds"].get<double>()))
        return outOfRange("seconds");
    head.seconds = report["seconds"].get<double>();
    return head;
}

std::string inQuotes(const std::string& text) {
    return "'" + text + "'";
}

// 1234567 as "1,234,567".
std::string withCommas(std::int64_t number) {
    // A comma goes before each digit that has a multiple of three digits left, itself included: in
    // 1234567 before the 2 (6 left) and the 5 (3 left). A minus sign would count as a digit, so
    // the number must be 0 or more.
    const std::string digits = std::to_string(number);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

// The format must take exactly one double; text beyond 63 characters is cut.
std::string printed(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

// The head always names one shard. An unsplit run is shard 0 of 1, so its report has the same form
// as a shard's.
nlohmann::ordered_json simReport(const SimOptions& options, const SimResult& result) {
    ReportHead head;
    head.board = options.board;
    head.mode = options.mode == SimMode::random ? "random" : "player";
    head.seed = options.seed;
    head.threads = options.threads;
    head.lineMultiplier = options.lineMultiplier;
    head.boost = options.boost;
    head.runSpins = options.spins;
    head.chunkSpins = options.chunkSpins;
    head.shardCount = options.shardCount;
    head.shards = {options.shardIndex};
    head.record = recordIdentity(options);
    head.seconds = result.seconds;
    return reportOf(head, result.tally);
}

std::variant<nlohmann::ordered_json, std::string> mergeReports(std::span<const nlohmann::json> reports,
                                                               std::span<const std::string> names) {
    if (reports.empty())
        return std::string("no reports to merge");
    ReportHead merged;
    SimTally tally;
    std::set<std::int64_t> shards;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const nlohmann::json& report = reports[i];
        // Names may be fewer than the reports; those left over are called by position, counted
        // from 1.
        const std::string name = inQuotes(i < names.size() ? names[i] : "report " + std::to_string(i + 1));
        if (const auto problem = notAReport(report))
            return name + ": " + *problem;
        // Another run is named as such before anything else is looked at.
        for (const char* key : kRunKeys) {
            // Comparing each report with the first is enough for all to agree. JSON equality lets
            // 1000 match 1000.0; headOf refuses the second form afterwards.
            if (i > 0 && report[key] != reports[0][key]) {
                return name + " is not of the same run as " +
                       inQuotes(names.empty() ? "report 1" : names[0]) + ": " + key + " " +
                       shown(report[key]) + " against " + shown(reports[0][key]);
            }
        }
        auto parsed = headOf(report);
        if (const auto* error = std::get_if<std::string>(&parsed))
            return name + ": " + *error;
        const ReportHead& head = std::get<ReportHead>(parsed);
        // An optional key, so its absence counts as a complete run.
        if (report.contains("partial") && report["partial"] == true)
            return name + ": a run cut short by a signal, which no merge can make whole";
        const auto part = tallyFromJson(report["tally"]);
        if (!part)
            return name + ": its tally is not whole numbers";
        if (!report["spins"].is_number_integer() || report["spins"].get<std::int64_t>() != part->paidSpins)
            return name + ": its spins and its tally disagree";
        // Needs the real total bet, so it has to follow headOf, which settles the board and the
        // bet step.
        if (const auto contradiction =
                tallyContradiction(*part, boardModel(head.board).totalBet(head.lineMultiplier)))
            return name + ": " + *contradiction;
        // The first report lends the fields all reports share. What is summed or joined starts
        // empty, because the steps below add the first report like any other and would otherwise
        // count it twice.
        if (i == 0) {
            merged = head;
            merged.threads = 0;
            merged.seconds = 0;
            merged.shards.clear();
        }
        // Its shards play a known number of the run's spins; never more than the run, so no overflow.
        std::int64_t shardsSpins = 0;
        // shardsSpins is the exact number this report must hold, so one that falls short is
        // refused even without a "partial" mark.
        for (std::int64_t shard : head.shards)
            shardsSpins += spinsOfShard(head.runSpins, head.chunkSpins, head.shardCount, shard);
        if (part->paidSpins != shardsSpins)
            return name + ": its " + std::to_string(part->paidSpins) + " paid spins are not the " +
                   std::to_string(shardsSpins) + " its shards play";
        for (std::int64_t shard : head.shards) {
            // headOf has ruled out repeats within one report; this finds the same shard in two
            // reports, whose spins would be counted twice.
            if (!shards.insert(shard).second)
                return name + ": shard " + std::to_string(shard) + " of " + std::to_string(head.shardCount) +
                       " is in an earlier report too";
        }
        // The shards are distinct from here on, so the tallies add up to at most the run's.
        if (__builtin_add_overflow(merged.threads, head.threads, &merged.threads) ||
            !tally.mergeChecked(*part))
            return name + ": its counts added to the others' pass their range";
        merged.seconds += head.seconds;
        // Two finite doubles can still add up to infinity, which JSON cannot hold.
        if (!std::isfinite(merged.seconds))
            return name + ": its seconds added to the others' pass their range";
    }
    // The set yields its numbers in ascending order whatever order the reports came in, as headOf
    // demands, so a merged report can itself be merged again.
    merged.shards.assign(shards.begin(), shards.end());
    // All shards are distinct and below shardCount, so an equal count means none is missing. With
    // fewer, the merge still succeeds and its report lists the shards it holds.
    if (static_cast<std::int64_t>(shards.size()) == merged.shardCount && tally.paidSpins != merged.runSpins) {
        return "the shards hold " + std::to_string(tally.paidSpins) + " paid spins, not the run's " +
               std::to_string(merged.runSpins);
    }
    return reportOf(merged, tally);
}

// Missing keys fall back to defaults, but value() throws when the report is not an object or a key
// holds another type.
std::string reportSummary(const nlohmann::json& report) {
    const std::int64_t spins = report.value("spins", std::int64_t{0});
    const double seconds = report.value("seconds", 0.0);
    const double rtp = report.value("rtp", 0.0);
    const double stdErr = report.value("rtpStdErr", 0.0);
    std::string text = report.value("board", std::string()) + ", " + report.value("mode", std::string()) +
                       " mode: " + withCommas(spins) + " paid spins";
    const std::int64_t shardCount = report.value("shardCount", std::int64_t{1});
    if (shardCount > 1) {
        // The shard list decides between "all" and "n of m", so a merge of some shards shows as
        // incomplete.
        const std::size_t held = report.contains("shards") ? report["shards"].size() : 0;
        text += held == static_cast<std::size_t>(shardCount)
                    ? " (all " + std::to_string(shardCount) + " shards)"
                    : " (" + std::to_string(held) + " of " + std::to_string(shardCount) + " shards)";
    }
    // A merge's seconds are its shards' added up.
    text += printed(shardCount > 1 ? " in %.1f s of shard time" : " in %.1f s", seconds);
    // Skipped at 0 seconds, where the speed would divide by zero. 50,000,000 spins in 20 s print
    // as 2.5 M spins/s.
    if (seconds > 0)
        text += printed(" (%.1f M spins/s)", static_cast<double>(spins) / seconds / 1e6);
    text += "\n";
    // The interval reaches 1.96 standard errors to each side: an RTP of 0.95 with an error of
    // 0.001 gives 0.948040 to 0.951960.
    text += printed("RTP %.6f", rtp) + printed(" +- %.6f", stdErr) +
            printed(" (95 %% interval %.6f", rtp - 1.96 * stdErr) +
            printed(" to %.6f)\n", rtp + 1.96 * stdErr);
    text += printed("hit rate %.2f %%", 100 * report.value("hitFrequency", 0.0)) +
            printed(", largest win %.1f x the bet\n", report.value("maxWinX", 0.0));
    struct Feature {
        const char* key;
        const char* name;
    };
    // The superSpins count means something else in random mode, so its rate is printed under
    // another name.
    const bool random = report.value("mode", std::string()) == "random";
    const Feature features[] = {{"freeSpinsAwardedRate", "free spins"},
                                {"bonusGameRate", "bonus game"},
                                {"superSpinRate", random ? "fire column" : "super spin"},
                                {"sweepRate", "sweep"},
                                {"expandingWildRate", "expanding wild"},
                                {"bigWinRate", "big win"}};
    std::string rates;
    for (const Feature& feature : features) {
        const double rate = report.value(feature.key, 0.0);
        // A feature that never came up has no "1 in" figure, since 1 / rate would divide by zero.
        // A rate of 0.004 prints as 1 in 250.0.
        if (rate <= 0)
            continue;
        rates += (rates.empty() ? "" : ", ") + std::string(feature.name) + printed(" 1 in %.1f", 1 / rate);
    }
    if (!rates.empty())
        text += rates + "\n";
    return text;
}
