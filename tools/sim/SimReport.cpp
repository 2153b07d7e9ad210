#include "SimReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace {

// What a report says about the run it belongs to, besides its tally.
struct ReportHead {
    BoardId board = BoardId::Canyon;
    std::string mode;
    std::uint64_t seed = 0;
    std::int64_t threads = 0;
    std::int64_t lineMultiplier = 0;
    std::int64_t boost = 1;
    std::int64_t runSpins = 0;
    std::int64_t chunkSpins = 0;
    std::int64_t shardCount = 1;
    std::vector<std::int64_t> shards;
    std::string record;
    double seconds = 0;
};

// The identity of a starting record: "fresh", or the FNV-1a digest of its JSON in hex.
std::string recordIdentity(const SimOptions& options) {
    if (options.mode == SimMode::random)
        return "none";
    if (!options.record)
        return "fresh";
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char byte : options.record->toJson().dump()) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

const char* const kHistogramLabels[kHistogramBuckets] = {"0",      "(0,1)",   "[1,2)",   "[2,5)",
                                                         "[5,10)", "[10,20)", "[20,50)", "[50,inf)"};

nlohmann::ordered_json reportOf(const ReportHead& head, const SimTally& tally) {
    const BoardModel& board = boardModel(head.board);
    const std::int64_t totalBet = board.totalBet(head.lineMultiplier);
    const auto n = static_cast<double>(tally.paidSpins);
    const auto perSpin = [&](std::int64_t count) { return n > 0 ? static_cast<double>(count) / n : 0.0; };
    const double coinsBet = n * static_cast<double>(totalBet);
    // The variance of win / total bet from the exact sums, in long double: the two terms are close.
    const auto sum = static_cast<long double>(tally.coinsWon);
    const auto squares = static_cast<long double>(tally.coinsWonSquared);
    const long double bet = totalBet;
    const long double variance =
        n > 1 ? std::max(0.0L, (squares - sum * sum / n) / (n - 1) / (bet * bet)) : 0.0L;
    const auto stdDev = static_cast<double>(std::sqrt(variance));

    nlohmann::ordered_json report;
    report["board"] = boardName(head.board);
    report["mode"] = head.mode;
    report["spins"] = tally.paidSpins;
    report["seed"] = head.seed;
    report["threads"] = head.threads;
    report["rtp"] = coinsBet > 0 ? static_cast<double>(tally.coinsWon) / coinsBet : 0;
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
    report["coinsWon"] = static_cast<double>(tally.coinsWon);
    report["levelUpBonus"] = static_cast<double>(tally.levelUpBonus);
    report["runSpins"] = head.runSpins;
    report["chunkSpins"] = head.chunkSpins;
    report["shardCount"] = head.shardCount;
    report["shards"] = head.shards;
    report["record"] = head.record;
    report["tally"] = tallyJson(tally);
    return report;
}

// The keys two reports of one run agree on.
constexpr const char* kRunKeys[] = {"board",      "mode",           "seed",  "runSpins", "chunkSpins",
                                    "shardCount", "lineMultiplier", "boost", "record"};

// The head of a parsed report, or a message saying what is wrong with it.
std::variant<ReportHead, std::string> headOf(const nlohmann::json& report) {
    if (!report.is_object())
        return std::string("not a slots-sim report");
    for (const char* key : kRunKeys) {
        if (!report.contains(key))
            return std::string("not a slots-sim report of this version (no '") + key + "')";
    }
    for (const char* key : {"threads", "seconds", "shards", "spins", "tally"}) {
        if (!report.contains(key))
            return std::string("not a slots-sim report of this version (no '") + key + "')";
    }
    ReportHead head;
    try {
        const std::string board = report["board"].get<std::string>();
        const auto found = std::find_if(allBoards().begin(), allBoards().end(),
                                        [&](const BoardModel* model) { return model->worldName == board; });
        if (found == allBoards().end())
            return "unknown board '" + board + "'";
        head.board = (*found)->id;
        head.mode = report["mode"].get<std::string>();
        head.seed = report["seed"].get<std::uint64_t>();
        head.threads = report["threads"].get<std::int64_t>();
        head.lineMultiplier = report["lineMultiplier"].get<std::int64_t>();
        head.boost = report["boost"].get<std::int64_t>();
        head.runSpins = report["runSpins"].get<std::int64_t>();
        head.chunkSpins = report["chunkSpins"].get<std::int64_t>();
        head.shardCount = report["shardCount"].get<std::int64_t>();
        head.shards = report["shards"].get<std::vector<std::int64_t>>();
        head.record = report["record"].get<std::string>();
        head.seconds = report["seconds"].get<double>();
    } catch (const nlohmann::json::exception&) {
        return std::string("a key of the report has the wrong type");
    }
    if (head.lineMultiplier < 1 || head.shardCount < 1)
        return std::string("a key of the report is out of range");
    for (std::int64_t shard : head.shards) {
        if (shard < 0 || shard >= head.shardCount)
            return "shard " + std::to_string(shard) + " is not one of " + std::to_string(head.shardCount);
    }
    return head;
}

std::string inQuotes(const std::string& text) {
    return "'" + text + "'";
}

// 1234567 as "1,234,567".
std::string withCommas(std::int64_t number) {
    const std::string digits = std::to_string(number);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

std::string printed(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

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
    std::vector<std::string> holder;  // holder[shard]: the report that brought it
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const nlohmann::json& report = reports[i];
        const std::string name = inQuotes(i < names.size() ? names[i] : "report " + std::to_string(i + 1));
        auto parsed = headOf(report);
        if (const auto* error = std::get_if<std::string>(&parsed))
            return name + ": " + *error;
        const ReportHead& head = std::get<ReportHead>(parsed);
        const auto part = tallyFromJson(report["tally"]);
        if (!part)
            return name + ": its tally is not whole numbers";
        if (!report["spins"].is_number_integer() || report["spins"].get<std::int64_t>() != part->paidSpins)
            return name + ": its spins and its tally disagree";
        if (i == 0) {
            merged = head;
            merged.threads = 0;
            merged.seconds = 0;
            merged.shards.clear();
        } else {
            for (const char* key : kRunKeys) {
                if (report[key] != reports[0][key]) {
                    return name + " is not of the same run as " +
                           inQuotes(names.empty() ? "report 1" : names[0]) + ": " + key + " " +
                           report[key].dump() + " against " + reports[0][key].dump();
                }
            }
        }
        for (std::int64_t shard : head.shards) {
            if (!shards.insert(shard).second)
                return name + ": shard " + std::to_string(shard) + " of " + std::to_string(head.shardCount) +
                       " is in an earlier report too";
        }
        merged.threads += head.threads;
        merged.seconds += head.seconds;
        tally.merge(*part);
    }
    merged.shards.assign(shards.begin(), shards.end());
    if (static_cast<std::int64_t>(shards.size()) == merged.shardCount && tally.paidSpins != merged.runSpins) {
        return "the shards hold " + std::to_string(tally.paidSpins) + " paid spins, not the run's " +
               std::to_string(merged.runSpins);
    }
    return reportOf(merged, tally);
}

std::string reportSummary(const nlohmann::json& report) {
    const std::int64_t spins = report.value("spins", std::int64_t{0});
    const double seconds = report.value("seconds", 0.0);
    const double rtp = report.value("rtp", 0.0);
    const double stdErr = report.value("rtpStdErr", 0.0);
    std::string text = report.value("board", std::string()) + ", " + report.value("mode", std::string()) +
                       " mode: " + withCommas(spins) + " paid spins";
    const std::int64_t shardCount = report.value("shardCount", std::int64_t{1});
    if (shardCount > 1) {
        const std::size_t held = report.contains("shards") ? report["shards"].size() : 0;
        text += held == static_cast<std::size_t>(shardCount)
                    ? " (all " + std::to_string(shardCount) + " shards)"
                    : " (" + std::to_string(held) + " of " + std::to_string(shardCount) + " shards)";
    }
    // A merge's seconds are its shards' added up.
    text += printed(shardCount > 1 ? " in %.1f s of shard time" : " in %.1f s", seconds);
    if (seconds > 0)
        text += printed(" (%.1f M spins/s)", static_cast<double>(spins) / seconds / 1e6);
    text += "\n";
    text += printed("RTP %.6f", rtp) + printed(" +- %.6f", stdErr) +
            printed(" (95 %% interval %.6f", rtp - 1.96 * stdErr) +
            printed(" to %.6f)\n", rtp + 1.96 * stdErr);
    text += printed("hit rate %.2f %%", 100 * report.value("hitFrequency", 0.0)) +
            printed(", largest win %.1f x the bet\n", report.value("maxWinX", 0.0));
    struct Feature {
        const char* key;
        const char* name;
    };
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
        if (rate <= 0)
            continue;
        rates += (rates.empty() ? "" : ", ") + std::string(feature.name) + printed(" 1 in %.1f", 1 / rate);
    }
    if (!rates.empty())
        text += rates + "\n";
    return text;
}
