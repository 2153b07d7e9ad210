#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "SimOptions.h"
#include "Simulator.h"

namespace {

SimOptions options(BoardId board, SimMode mode, std::int64_t spins, std::uint64_t seed = 7, int threads = 2) {
    SimOptions o;
    o.board = board;
    o.mode = mode;
    o.spins = spins;
    o.seed = seed;
    o.threads = threads;
    return o;
}

std::vector<nlohmann::json> dumpLines(const std::string& dump) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(Simulator, ReportHasEveryKeyInOrder) {
    const SimOptions o = options(BoardId::Deer, SimMode::random, 1000);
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
                                           "levelUpBonus"};
    std::vector<std::string> seen;
    for (const auto& item : report.items())
        seen.push_back(item.key());
    EXPECT_EQ(seen, keys);
    EXPECT_EQ(report["board"], "deer");
    EXPECT_EQ(report["spins"], 1000);
    std::int64_t counted = 0;
    for (const auto& bucket : report["histogram"])
        counted += bucket.get<std::int64_t>();
    EXPECT_EQ(counted, 1000);
    EXPECT_EQ(report["histogram"].size(), 8u);
    EXPECT_EQ(report["sweepRate"], 0.0);
}

TEST(Simulator, SameSeedAndThreadsGiveTheSameFigures) {
    for (SimMode mode : {SimMode::random, SimMode::player}) {
        for (BoardId board : {BoardId::Canyon, BoardId::Deer, BoardId::Jungle}) {
            const SimOptions o = options(board, mode, 3000, 42, 3);
            nlohmann::ordered_json first = simReport(o, runSimulation(o));
            nlohmann::ordered_json second = simReport(o, runSimulation(o));
            for (auto* report : {&first, &second}) {
                report->erase("seconds");
                report->erase("spinsPerSecond");
            }
            EXPECT_EQ(first, second);
            const SimOptions other = options(board, mode, 3000, 43, 3);
            EXPECT_NE(simReport(other, runSimulation(other))["coinsWon"], first["coinsWon"]);
        }
    }
}

TEST(Simulator, PlayerModeShowsTheScriptOfAFreshRecord) {
    std::string dump;
    SimOptions o = options(BoardId::Jungle, SimMode::player, 6, 1, 1);
    runSimulation(o, nullptr, &dump);
    std::vector<nlohmann::json> paid;
    for (const auto& line : dumpLines(dump)) {
        if (line["kind"] != "free")
            paid.push_back(line);
    }
    ASSERT_EQ(paid.size(), 6u);
    EXPECT_EQ(paid[0]["step"], "forceSymbolOnReels");
    EXPECT_TRUE(paid[0]["wildOnReelThree"]);
    EXPECT_EQ(paid[0]["grid"][2], (nlohmann::json{12, 12, 12, 12})) << "reel 3 expanded";
    EXPECT_NE(paid[0]["generated"], paid[0]["grid"]);
    EXPECT_TRUE(paid[3]["bonusGameTriggered"]);
    EXPECT_TRUE(paid[5]["freeSpinsAwarded"] || paid[5]["bonusGameTriggered"]);

    dump.clear();
    o = options(BoardId::Deer, SimMode::player, 5, 1, 1);
    const SimResult deer = runSimulation(o, nullptr, &dump);
    const std::vector<nlohmann::json> lines = dumpLines(dump);
    EXPECT_EQ(lines.front()["kind"], "respin") << "the first paid spin is a super spin";
    EXPECT_EQ(lines.front()["step"], "forceBigWin");
    EXPECT_EQ(deer.tally.superSpins >= 1, true);
    int freeSpins = 0;
    for (const auto& line : lines)
        freeSpins += line["kind"] == "free";
    EXPECT_GE(freeSpins, 8) << "the fifth paid spin awards free spins, played out";

    dump.clear();
    o = options(BoardId::Canyon, SimMode::player, 21, 1, 1);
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

TEST(SimOptions, BadArgumentsNameTheOption) {
    struct Case {
        std::vector<std::string_view> arguments;
        std::string startsWith;
    };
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
        {{"--board", "deer", "--mode", "random", "--spins", "10", "--colour", "red"},
         "unknown option '--colour'"},
    };
    for (const Case& c : cases) {
        const auto parsed = parseSimOptions(c.arguments);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.startsWith;
        const std::string& error = std::get<std::string>(parsed);
        EXPECT_EQ(error.rfind(c.startsWith, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(SimOptions, GoodArgumentsInBothSpellings) {
    const std::vector<std::string_view> arguments = {
        "--board=jungle",    "--mode", "player",   "--spins", "12", "--seed=9", "--threads", "3",
        "--line-multiplier", "1000",   "--boost=2"};
    const auto parsed = parseSimOptions(arguments);
    ASSERT_TRUE(std::holds_alternative<SimOptions>(parsed)) << std::get<std::string>(parsed);
    const SimOptions& o = std::get<SimOptions>(parsed);
    EXPECT_EQ(o.board, BoardId::Jungle);
    EXPECT_EQ(o.mode, SimMode::player);
    EXPECT_EQ(o.spins, 12);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.threads, 3);
    EXPECT_EQ(o.lineMultiplier, 1000);
    EXPECT_EQ(o.boost, 2);
}

}  // namespace
