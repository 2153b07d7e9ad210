/*
 * Tests the simulator from its command line to its merged report. A typical test fills a
 * SimOptions, plays it with runSimulation and reads the outcome from simReport, the tally or a
 * dump. A run is fixed by its options and seed, which lets the tests demand exact equality when
 * the same run is spread over other threads, cut into shards or dumped through a sink. Others
 * check what mergeReports refuses, the progress line, and the parsing of arguments.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Progress.h"
#include "SimOptions.h"
#include "SimReport.h"
#include "Simulator.h"
#include "support/TempDir.h"

namespace {

// Leaves chunkSpins, boost and the shard fields at their own defaults; a test that depends on them
// sets them on the result.
SimOptions options(const BoardModel& board, SimMode mode, std::int64_t spins, std::uint64_t seed = 7,
                   int threads = 2) {
    SimOptions o;
    o.board = board;
    o.mode = mode;
    o.spins = spins;
    o.seed = seed;
    o.threads = threads;
    return o;
}

// Parses a dump of one JSON object a line, keeping the dump's order. A line that isn't valid JSON
// throws and so fails the test.
std::vector<nlohmann::json> dumpLines(const std::string& dump) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// A report without what depends on how the run was spread: its threads, times and shards.
nlohmann::json figures(nlohmann::json report) {
    // The parameter is a copy, so the caller's report keeps these keys, and erasing a key that is
    // absent does no harm.
    for (const char* key : {"threads", "seconds", "spinsPerSecond", "shardCount", "shards"})
        report.erase(key);
    return report;
}

// Merges reports that ought to fit together. A refusal is recorded as a failure without ending the
// test, and the null returned then shows up in the comparisons that follow.
nlohmann::json merged(const std::vector<nlohmann::json>& reports) {
    const std::vector<std::string> names;
    auto result = mergeReports(reports, names);
    if (const auto* error = std::get_if<std::string>(&result)) {
        ADD_FAILURE() << *error;
        return {};
    }
    // The conversion from ordered_json to json sorts the keys, so later comparisons don't depend
    // on their order.
    return std::get<nlohmann::ordered_json>(result);
}

TEST(Simulator, ReportHasEveryKeyInOrder) {
    const SimOptions o = options(deerBoard(), SimMode::random, 1000);
    // The type matters here: ordered_json keeps the order of insertion, while plain json would
    // sort the keys and make the check on their order worthless.
    const nlohmann::ordered_json report = simReport(o, runSimulation(o));
    const std::vector<std::string> keys = {"board",
                                           "mode",
                                           "spins",
                                           "seed",
                                           "threads",
                                           "rtp",
                                           "rtpStdErr",
                                           "hitFrequency",
                                           "freeSpinsAwardedRate",
                                           "bonusGameRate",
                                           "superSpinRate",
                                           "sweepRate",
                                           "expandingWildRate",
                                           "bigWinRate",
                                           "stdDev",
                                           "maxWinX",
                                           "histogram",
                                           "seconds",
                                           "spinsPerSecond",
                                           "lineMultiplier",
                                           "boost",
                                           "coinsBet",
                                           "coinsWon",
                                           "levelUpBonus",
                                           "runSpins",
                                           "chunkSpins",
                                           "shardCount",
                                           "shards",
                                           "record",
                                           "tally"};
    std::vector<std::string> seen;
    for (const auto& item : report.items())
        seen.push_back(item.key());
    EXPECT_EQ(seen, keys);
    EXPECT_EQ(report["board"], "deer");
    EXPECT_EQ(report["spins"], 1000);
    // A paid spin falls into exactly one bucket, so the eight buckets add up to the 1000 spins.
    std::int64_t counted = 0;
    for (const auto& bucket : report["histogram"])
        counted += bucket.get<std::int64_t>();
    EXPECT_EQ(counted, 1000);
    EXPECT_EQ(report["histogram"].size(), 8u);
    // A feature that never came still has its key, with a rate of 0.
    EXPECT_EQ(report["sweepRate"], 0.0);
    EXPECT_EQ(report["record"], "none");
    EXPECT_EQ(report["tally"]["paidSpins"], 1000);
}

// The chunks of a run are fixed by the seed and the chunk size: the same run on one thread, on
// three, and as two shards merged gives the same figures to the last bit.
TEST(Simulator, ThreadsAndShardsNeverChangeTheFigures) {
    for (SimMode mode : {SimMode::random, SimMode::player}) {
        for (const BoardModel* loaded : allBoards()) {
            const BoardModel& board = *loaded;
            SCOPED_TRACE(std::string(boardName(board)) + (mode == SimMode::random ? " random" : " player"));
            SimOptions o = options(board, mode, 3000, 42, 1);
            o.chunkSpins = 700;  // five chunks, the last one short
            o.boost = 2;
            const nlohmann::json whole = simReport(o, runSimulation(o));
            o.threads = 3;
            EXPECT_EQ(figures(simReport(o, runSimulation(o))), figures(whole));

            std::vector<nlohmann::json> shards;
            // Five chunks can't be shared equally by three shards. They are played in the order 2,
            // 0, 1 on three, one and two threads, so the merge can rely neither on the order of
            // its reports nor on equal thread counts.
            o.shardCount = 3;
            for (int shard : {2, 0, 1}) {
                o.shardIndex = shard;
                o.threads = shard + 1;
                shards.push_back(simReport(o, runSimulation(o)));
                EXPECT_LT(shards.back()["spins"].get<std::int64_t>(), 3000);
            }
            const nlohmann::json all = merged(shards);
            EXPECT_EQ(figures(all), figures(whole));
            // The merged list is ascending although the reports were given as 2, 0, 1.
            EXPECT_EQ(all["shards"], (nlohmann::json{0, 1, 2}));
            // The vector follows the order of play: shards[0] is shard 2, shards[2] is shard 1 and
            // shards[1] is shard 0. The inner merge therefore covers shards 1 and 2 without shard
            // 0, and such a partial merge must itself be accepted as a report.
            EXPECT_EQ(figures(merged({merged({shards[0], shards[2]}), shards[1]})), figures(all))
                << "merges of merges";

            // Guards against figures that would agree whatever was played: only the seed differs
            // here, 43 instead of 42, and the tally has to change.
            SimOptions other = options(board, mode, 3000, 43, 1);
            other.chunkSpins = 700;
            other.boost = 2;
            // One json type on both sides: clang finds the mixed comparison ambiguous.
            const nlohmann::json otherTally = simReport(other, runSimulation(other))["tally"];
            EXPECT_NE(otherTally, whole["tally"]);
        }
    }
}

// A shard with more shards than chunks plays nothing, and still merges.
TEST(Simulator, AShardWithoutChunksPlaysNothing) {
    // Ten spins don't reach the sixth of six shards, whose index is 5 as shards count from 0.
    SimOptions o = options(jungleBoard(), SimMode::random, 10, 3, 4);
    o.shardIndex = 5;
    o.shardCount = 6;
    const nlohmann::json report = simReport(o, runSimulation(o));
    EXPECT_EQ(report["spins"], 0);
    // No spins means nothing to divide by, so the return is reported as 0 and not as NaN, which
    // JSON can't hold.
    EXPECT_EQ(report["rtp"], 0.0);
    // shardSpins gets the count from the options alone, without playing.
    EXPECT_EQ(shardSpins(o), 0);
}

TEST(Simulator, MergeRefusesReportsOfAnotherRun) {
    // The two reports are the halves of one run, 2000 spins in chunks of 500, and differ in
    // shardIndex, which starts at 0. Only the change made in the loop below may set them apart.
    SimOptions o = options(deerBoard(), SimMode::random, 2000);
    o.chunkSpins = 500;
    o.shardCount = 2;
    const nlohmann::json first = simReport(o, runSimulation(o));
    o.shardIndex = 1;
    const nlohmann::json second = simReport(o, runSimulation(o));

    // One key of the second report, the value put in its place, and the text that the error must
    // then contain.
    struct Case {
        const char* what;
        const char* key;
        nlohmann::json value;
        const char* message;
    };
    // The values are chosen against the run above: seed 8 where options() gives 7, a length of
    // 3000 against 2000, chunks of 400 against 500. Shard 0 is already covered by the first
    // report, and with a count of 2 the only shards are 0 and 1, so shard 2 is out of range.
    const Case cases[] = {
        {"another board", "board", "jungle", "board"},
        {"another mode", "mode", "player", "mode"},
        {"another seed", "seed", 8, "seed"},
        {"another length", "runSpins", 3000, "runSpins"},
        {"other chunks", "chunkSpins", 400, "chunkSpins"},
        {"other shards", "shardCount", 4, "shardCount"},
        {"another bet", "lineMultiplier", 200, "lineMultiplier"},
        {"another boost", "boost", 3, "boost"},
        {"another player", "record", "fresh", "record"},
        {"the same shard twice", "shards", nlohmann::json{0}, "shard 0"},
        {"a shard out of range", "shards", nlohmann::json{2}, "shard 2"},
        {"no tally", "tally", nullptr, "tally"},
        {"spins not its tally's", "spins", 17, "spins"},
    };
    for (const Case& c : cases) {
        // A fresh copy in each round, so that a report carries one change and the error can have
        // no other cause.
        nlohmann::json changed = second;
        changed[c.key] = c.value;
        const std::vector<nlohmann::json> reports = {first, changed};
        const std::vector<std::string> names = {"a.json", "b.json"};
        const auto result = mergeReports(reports, names);
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.what;
        const std::string& error = std::get<std::string>(result);
        // The changed report comes second, so the error has to name b.json for the user to find
        // the file at fault.
        EXPECT_NE(error.find("'b.json'"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
    // An array in place of a report, and no reports at all, must come back as an error string and
    // not as an exception, even with no names to quote.
    const std::vector<nlohmann::json> notReports = {first, nlohmann::json::array()};
    EXPECT_TRUE(std::holds_alternative<std::string>(mergeReports(notReports, {})));
    EXPECT_TRUE(std::holds_alternative<std::string>(mergeReports({}, {})));
}

// The player mode builds no winning lists unless a dump or a digest reads them; its figures are the
// same either way.
TEST(Simulator, PlayerModeFiguresAreTheSameWithoutTheWinningLists) {
    for (const BoardModel* loaded : allBoards()) {
        const BoardModel& board = *loaded;
        SimOptions o = options(board, SimMode::player, 4000, 5, 1);
        o.boost = 2;
        o.lineMultiplier = 1000;
        // Asking for the digest is what turns the winning lists on; its value isn't checked.
        std::uint64_t digest = 0;
        const SimTally withLists = runSimulation(o, nullptr, nullptr, &digest).tally;
        const SimTally totalsOnly = runSimulation(o).tally;
        EXPECT_EQ(withLists, totalsOnly) << boardName(board);
        // Without free spins in the run, the equality above would say nothing about how they are
        // tallied.
        EXPECT_GT(totalsOnly.freeSpinAwards, 0) << boardName(board);
    }
}

TEST(Simulator, PlayerModeShowsTheScriptOfAFreshRecord) {
    std::string dump;
    // Six paid spins in a single chunk belong to one new player, so the steps of the script fall
    // on known paid spins and can be checked by their place in the list.
    SimOptions o = options(jungleBoard(), SimMode::player, 6, 1, 1);
    runSimulation(o, nullptr, &dump);
    std::vector<nlohmann::json> paid;
    for (const auto& line : dumpLines(dump)) {
        // Free spins are left out, so paid[n] is paid spin n + 1 however many free spins came
        // between. Respins stay in, unlike in the canyon check below, which takes only lines of
        // kind "paid".
        if (line["kind"] != "free")
            paid.push_back(line);
    }
    ASSERT_EQ(paid.size(), 6u);
    EXPECT_EQ(paid[0]["step"], "forceSymbolOnReels");
    EXPECT_TRUE(paid[0]["wildOnReelThree"]);
    // Reels count from 0, so grid[2] is reel 3; its four rows all show symbol 12 once the wild has
    // expanded.
    EXPECT_EQ(paid[0]["grid"][2], (nlohmann::json{12, 12, 12, 12})) << "reel 3 expanded";
    EXPECT_NE(paid[0]["generated"], paid[0]["grid"]);
    EXPECT_TRUE(paid[3]["bonusGameTriggered"]);
    EXPECT_TRUE(paid[5]["freeSpinsAwarded"] || paid[5]["bonusGameTriggered"]);

    // Clears out the jungle lines before the deer run uses the same string.
    dump.clear();
    o = options(deerBoard(), SimMode::player, 5, 1, 1);
    const SimResult deer = runSimulation(o, nullptr, &dump);
    const std::vector<nlohmann::json> lines = dumpLines(dump);
    EXPECT_EQ(lines.front()["kind"], "respin") << "the first paid spin is a super spin";
    EXPECT_EQ(lines.front()["step"], "forceBigWin");
    EXPECT_EQ(deer.tally.superSpins >= 1, true);
    int freeSpins = 0;
    // The comparison yields 0 or 1, so the sum counts the free spins.
    for (const auto& line : lines)
        freeSpins += line["kind"] == "free";
    EXPECT_GE(freeSpins, 8) << "the fifth paid spin awards free spins, played out";

    dump.clear();
    // 21 spins reach just far enough for the last step checked, at index 20.
    o = options(canyonBoard(), SimMode::player, 21, 1, 1);
    runSimulation(o, nullptr, &dump);
    std::vector<nlohmann::json> canyonPaid;
    for (const auto& line : dumpLines(dump)) {
        if (line["kind"] == "paid")
            canyonPaid.push_back(line);
    }
    ASSERT_EQ(canyonPaid.size(), 21u);
    EXPECT_EQ(canyonPaid[0]["step"], "forceBigWin");
    EXPECT_EQ(canyonPaid[20]["step"], "forceScatterOnLine");
}

// The dump handed on as the run goes is the dump held whole, byte for byte, whatever the threads:
// chunks long enough to hand on several blocks, played ahead of one another, wait their turn.
TEST(Simulator, AStreamedDumpIsTheDumpHeldWhole) {
    struct Case {
        SimMode mode;
        std::int64_t spins, chunkSpins;
    };
    // The random run has chunks of 7000, 7000, 7000 and 3000 spins, the player run three of 250
    // and one of 150. On three threads a later chunk can be done before an earlier one and has to
    // be held back.
    for (const Case& c : {Case{SimMode::random, 24000, 7000}, Case{SimMode::player, 900, 250}}) {
        SCOPED_TRACE(c.mode == SimMode::random ? "random" : "player");
        SimOptions o = options(deerBoard(), c.mode, c.spins, 5, 1);
        o.chunkSpins = c.chunkSpins;
        std::string whole;
        // The dump and tally from one thread, with the text held in a string, are what the
        // streamed runs are measured against.
        const SimResult held = runSimulation(o, nullptr, &whole);
        for (int threads : {1, 3}) {
            o.threads = threads;
            std::string streamed;
            std::size_t handOns = 0;
            // The text comes as a view, so the sink copies it before it returns. It appends
            // without a lock and so counts on being called by one thread at a time. Returning true
            // lets the run go on.
            const DumpSink sink = [&](std::string_view text) {
                streamed.append(text);
                ++handOns;
                return true;
            };
            const SimResult result = runSimulation(o, nullptr, nullptr, nullptr, nullptr, nullptr, &sink);
            EXPECT_EQ(result.tally, held.tally);
            EXPECT_FALSE(result.dumpFailed);
            EXPECT_EQ(streamed, whole) << threads << " threads";
            // The random run has four chunks, so more than four calls mean that at least one chunk
            // was handed on in pieces.
            if (c.mode == SimMode::random)
                EXPECT_GT(handOns, 4u) << "blocks handed on within a chunk";
        }
        // A sink that refuses ends the run after the chunks under way, and says so.
        o.threads = 2;
        // Refuses the very first piece. runSimulation still returns normally, and dumpFailed is
        // how the caller learns that the dump is incomplete.
        const DumpSink full = [](std::string_view) { return false; };
        const SimResult refused = runSimulation(o, nullptr, nullptr, nullptr, nullptr, nullptr, &full);
        EXPECT_TRUE(refused.dumpFailed);
    }
}

// Each chunk of the player mode is a new player: a run of two chunks shows the script twice.
TEST(Simulator, EveryChunkOfThePlayerModeIsAFreshPlayer) {
    std::string dump;
    SimOptions o = options(canyonBoard(), SimMode::player, 10, 1, 2);
    // Ten spins in chunks of five are two players, played on two threads.
    o.chunkSpins = 5;
    runSimulation(o, nullptr, &dump);
    std::vector<nlohmann::json> paid;
    for (const auto& line : dumpLines(dump)) {
        if (line["kind"] == "paid")
            paid.push_back(line);
    }
    ASSERT_EQ(paid.size(), 10u);
    EXPECT_EQ(paid[0]["spin"], 1);
    // paid[5] opens the second chunk: the spin number runs on across the border while the script
    // begins again.
    EXPECT_EQ(paid[5]["spin"], 6) << "the dump goes in the run's order whatever the threads";
    EXPECT_EQ(paid[0]["step"], "forceBigWin");
    EXPECT_EQ(paid[5]["step"], "forceBigWin");
}

TEST(SimReport, SummaryGivesTheInterval) {
    SimOptions o = options(jungleBoard(), SimMode::random, 20000, 9, 1);
    const nlohmann::json report = simReport(o, runSimulation(o));
    const std::string summary = reportSummary(report);
    const double rtp = report["rtp"];
    const double stdErr = report["rtpStdErr"];
    char interval[80];
    // 1.96 standard errors to either side hold 95 % of a normal distribution. The expected text is
    // built from the report's own figures, so the summary has to use the same factor and six
    // decimals.
    std::snprintf(interval, sizeof interval, "(95 %% interval %.6f to %.6f)", rtp - 1.96 * stdErr,
                  rtp + 1.96 * stdErr);
    EXPECT_NE(summary.find("jungle, random mode: 20,000 paid spins"), std::string::npos) << summary;
    EXPECT_NE(summary.find(interval), std::string::npos) << summary;
    EXPECT_NE(summary.find("hit rate"), std::string::npos) << summary;
    EXPECT_NE(summary.find("bonus game 1 in"), std::string::npos) << summary;
    EXPECT_EQ(summary.find("sweep"), std::string::npos) << "no rate of a feature that never came";
}

TEST(Progress, LineShowsShareRateAndTimeLeft) {
    struct Case {
        std::int64_t done, total;
        double seconds;
        std::string line;
    };
    // In the second row 50,000,000 spins in 2 s are 25.0 M a second, the other half needs 2 s
    // more, and 10 of the 20 cells are filled. In the third, 999,000,000 spins remain at 100,000 a
    // second: 9,990 s, cut to 2 h 46 min. With no time passed, the first row has no rate to show
    // and ends after the share.
    const Case cases[] = {
        {0, 100, 0, "[                    ]   0%"},
        {50'000'000, 100'000'000, 2, "[##########          ]  50%  25.0 M spins/s  2 s left"},
        {1'000'000, 1'000'000'000, 10, "[                    ]   0%  0.1 M spins/s  2 h 46 min left"},
        {100, 100, 1, "[####################] 100%  0.0 M spins/s  0 s left"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(progressLine(c.done, c.total, c.seconds), c.line);
    // Between a minute and an hour the seconds are kept: 125 s is 2 * 60 + 5.
    EXPECT_EQ(durationText(125), "2 min 5 s");
}

TEST(SimOptions, BadArgumentsNameTheOption) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string startsWith;
    };
    // Several rows sit just past a bound: zero spins or threads, shard 4/4 where the last index is
    // 3, a shard count of 0. Others pair an option with a mode that doesn't take it, as --record
    // with random, leave out a required option or a value, or give an empty path. The error has to
    // begin with the option concerned.
    const Case cases[] = {
        {{"--board", "moon", "--mode", "random", "--spins", "10"}, "--board:"},
        {{"--board", "deer", "--mode", "fast", "--spins", "10"}, "--mode:"},
        {{"--board", "deer", "--mode", "random", "--spins", "0"}, "--spins:"},
        {{"--board", "deer", "--mode", "random", "--spins", "ten"}, "--spins:"},
        {{"--board", "deer", "--mode", "random"}, "--spins:"},
        {{"--mode", "random", "--spins", "10"}, "--board:"},
        {{"--board", "deer", "--mode", "random", "--spins", "10", "--threads", "0"}, "--threads:"},
        {{"--board", "deer", "--mode", "random", "--spins", "10", "--boost", "6"}, "--boost:"},
        {{"--board", "deer", "--mode", "random", "--spins", "10", "--line-multiplier", "150"},
         "--line-multiplier:"},
        {{"--board", "deer", "--mode", "random", "--spins", "10", "--seed", "-1"}, "--seed:"},
        {{"--board", "deer", "--mode", "random", "--spins", "10", "--seed"}, "--seed:"},
        {{"--board", "deer", "--mode", "random", "--spins", "10", "--record", "x.json"}, "--record:"},
        {{"--board", "deer", "--mode", "player", "--spins", "10", "--record", "/nonexistent/x.json"},
         "--record:"},
        {{"--board", "deer", "--mode", "random", "--spins", "10", "--chunk", "0"}, "--chunk:"},
        {{"--board", "deer", "--mode", "random", "--spins", "10", "--shard", "3"}, "--shard:"},
        {{"--board", "deer", "--mode", "random", "--spins", "10", "--shard", "4/4"}, "--shard:"},
        {{"--board", "deer", "--mode", "random", "--spins", "10", "--shard", "-1/4"}, "--shard:"},
        {{"--board", "deer", "--mode", "random", "--spins", "10", "--shard", "0/0"}, "--shard:"},
        {{"--board", "deer", "--mode", "random", "--spins", "10", "--shard", "1/2/3"}, "--shard:"},
        {{"--board", "deer", "--mode", "random", "--spins", "10", "--output="}, "--output:"},
        {{"--board", "deer", "--mode", "random", "--spins", "10", "--plot", "run.jpg"}, "--plot:"},
        {{"--board", "deer", "--mode", "random", "--spins", "10", "--plot="}, "--plot:"},
        {{"--board", "deer", "--mode", "random", "--spins", "10", "--colour", "red"},
         "unknown option '--colour'"},
        // Given twice, in either spelling: refused by name, not as a missing value.
        {{"--board", "deer", "--mode", "random", "--spins", "10", "--spins", "20"},
         "--spins: given more than once"},
        {{"--board", "deer", "--mode", "random", "--spins", "10", "--seed=1", "--seed", "2"},
         "--seed: given more than once"},
        {{"--board", "deer", "--mode", "random", "--spins", "10", "--quiet", "--quiet"},
         "--quiet: given more than once"},
    };
    for (const Case& c : cases) {
        const auto parsed = parseSimOptions(c.arguments);
        // The parser returns either the options or an error string, so holding a string means that
        // the arguments were refused.
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.startsWith;
        const std::string& error = std::get<std::string>(parsed);
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for a prefix.
        EXPECT_EQ(error.rfind(c.startsWith, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(SimOptions, AShardWithinTheDumpAndPlotBoundsIsTaken) {
    // The run is 1000 chunks of 1000 spins, but shard 0/10 plays only a tenth of it. The limits on
    // a dump and a plot have to be measured on that share and not on the whole million.
    const std::vector<std::string_view> arguments = {"--board", "deer",    "--mode", "random",  "--spins",
                                                     "1000000", "--chunk", "1000",   "--shard", "0/10",
                                                     "--dump",  "d.jsonl", "--plot", "p.svg"};
    const auto parsed = parseSimOptions(arguments);
    // The streamed std::get is evaluated only when the check fails, which is when the variant does
    // hold the error; otherwise it would throw.
    EXPECT_TRUE(std::holds_alternative<SimOptions>(parsed)) << std::get<std::string>(parsed);
}

TEST(SimOptions, GoodArgumentsInBothSpellings) {
    // Mixes "--name=value" with a name and value in two arguments, and ends with --quiet, which
    // takes no value.
    const std::vector<std::string_view> arguments = {
        "--board=jungle", "--mode",    "player", "--spins",           "12",
        "--seed=9",       "--threads", "3",      "--line-multiplier", "1000",
        "--boost=2",      "--chunk",   "5",      "--shard=3/8",       "--output",
        "r.json",         "--quiet"};
    const auto parsed = parseSimOptions(arguments);
    ASSERT_TRUE(std::holds_alternative<SimOptions>(parsed)) << std::get<std::string>(parsed);
    const SimOptions& o = std::get<SimOptions>(parsed);
    // The options hold the board as a SimBoard, so the expected board is wrapped in one before the
    // two are compared.
    EXPECT_EQ(o.board, SimBoard(jungleBoard()));
    EXPECT_EQ(o.mode, SimMode::player);
    EXPECT_EQ(o.spins, 12);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.threads, 3);
    EXPECT_EQ(o.lineMultiplier, 1000);
    EXPECT_EQ(o.boost, 2);
    EXPECT_EQ(o.chunkSpins, 5);
    // 3/8 is read as index and count: the fourth of eight shards.
    EXPECT_EQ(o.shardIndex, 3);
    EXPECT_EQ(o.shardCount, 8);
    EXPECT_EQ(o.outputPath, "r.json");
    EXPECT_TRUE(o.quiet);
}

}  // namespace

TEST(SimOptions, ARecordThatIsNotARegularFileOrNestsTooDeepIsRefused) {
    TempDir dir;
    const std::string deep = (dir.path() / "deep.json").string();
    // The brackets balance, so this is well-formed JSON and only its depth of 100,000 can be the
    // reason to refuse it. A reader that recursed into each level could run out of stack.
    dir.write("deep.json", "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
    // /dev/zero opens like a file but never ends, so it has to be refused before it is read to its
    // end; the last path is a folder.
    for (const std::string& record : {deep, std::string("/dev/zero"), dir.path().string()}) {
        // The view of record stays valid because the list of the range-based loop lives until the
        // loop is over.
        const std::vector<std::string_view> arguments = {"--board", "deer", "--mode",   "player",
                                                         "--spins", "10",   "--record", record};
        const auto parsed = parseSimOptions(arguments);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << record;
        EXPECT_EQ(std::get<std::string>(parsed).rfind("--record:", 0), 0u) << std::get<std::string>(parsed);
    }
}
