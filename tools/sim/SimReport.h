#pragma once

#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <variant>

#include "SimOptions.h"
#include "Simulator.h"

// The JSON report of a run or shard. Keys, in order: board, mode, spins (paid spins in this report),
// seed, threads, rtp, rtpStdErr, hitFrequency, the feature rates, stdDev, maxWinX, histogram, seconds,
// spinsPerSecond, lineMultiplier, boost, coinsBet, coinsWon, levelUpBonus; then what a merge needs:
// runSpins, chunkSpins, shardCount, shards (the shard numbers it holds), record ("none" in random mode,
// "fresh" or the digest of the starting record in player mode) and tally (the exact counts and sums).
// Every figure is computed from the tally alone.
nlohmann::ordered_json simReport(const SimOptions& options, const SimResult& result);

// The report of several reports of one run, each given with its name for the messages: the tallies
// added, the shard lists joined, every figure computed again from the sum, threads and seconds added
// up. With all shards of the run it is the report of the run played in one piece, but for threads,
// seconds, spinsPerSecond, shardCount and shards. Refuses (a one-line message) reports of different
// boards, modes, seeds, spins, chunks, shard counts, bets, boosts or records, a shard given twice,
// anything that is not a report, and a report no run writes: a value out of its range, paid spins not
// those of its shards, a tally that contradicts itself (tallyContradiction), sums past their range.
std::variant<nlohmann::ordered_json, std::string> mergeReports(std::span<const nlohmann::json> reports,
                                                               std::span<const std::string> names);

// A few lines for people: the run, RTP with its 95 % interval, hit rate, largest win and the rates
// of the features that came up. Takes a report of simReport or mergeReports.
std::string reportSummary(const nlohmann::json& report);
