// The spin history screen through the headless driver: opened over a board from its History button
// and entered as a scene, its totals and rows read through `state`.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "SlotsRun.h"

using nlohmann::json;

namespace {

json historyOf(const SlotsRun& run, std::size_t line) {
    return run.states.at(line).at("history");
}

}  // namespace

// Two paid spins on Jungle (with this seed the second opens the mini game), then the board's History
// button: the rows are newest first, the totals are those of the record's entries and match the
// balance, the mini game's prizes are in its chain as the overlay paid them, a row opens its chain,
// Back goes from the chain to the list and from the list back to the board, which plays on.
TEST(HeadlessHistory, TheBoardsHistoryButtonListsItsSpinsNewestFirstWithTheirTotals) {
    TempDir work;
    const SlotsRun run =
        SlotsRun::run(work, work.path() / "data",
                      "scene SceneBoardJungle\nwait 300\nstate\n"
                      "tap Spin\nwait 9000\ntap Spin\nwait 9000\n"
                      "tap 1\nwait 1000\ntap 2\nwait 1000\ntap 3\nwait 1000\nstate\nwait 8000\n"
                      "tap History\nwait 200\nstate\n"
                      "tap entry.1\nwait 100\nstate\n"
                      "tap Back\nwait 100\nstate\n"
                      "tap Back\nwait 100\nstate\n"
                      "tap Spin\nwait 9000\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.states.size(), 7u);
    EXPECT_EQ(historyOf(run, 0), (json{{"count", 0}, {"shown", false}}));
    const json prizes = run.states[1]["overlayState"]["prizes"];
    ASSERT_EQ(prizes.size(), 3u) << "the mini game was played";

    const json& shown = run.states[2];
    EXPECT_EQ(shown["overlay"], "SceneHistory");
    const json list = shown["history"];
    const json saved = shown["record"]["spinHistory"];
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(list["entries"], 2);
    EXPECT_EQ(list["count"], 2);
    EXPECT_EQ(list["open"], 0);
    ASSERT_EQ(list["rows"].size(), 2u);
    std::int64_t won = 0, bet = 0;
    for (std::size_t i = 0; i < 2; ++i) {
        const json& row = list["rows"][i];
        const json& entry = saved[1 - i];  // saved oldest first, listed newest first
        EXPECT_EQ(row["time"], entry["time"]);
        EXPECT_EQ(row["board"], "SceneBoardJungle");
        EXPECT_EQ(row["totalBet"], entry["totalBet"]);
        EXPECT_EQ(row["boost"], 1);
        EXPECT_EQ(row["win"], entry["win"]);
        EXPECT_EQ(row["spins"], entry["spins"].size());
        won += row["win"].get<std::int64_t>();
        bet += row["totalBet"].get<std::int64_t>();
    }
    EXPECT_GE(list["rows"][0]["time"], list["rows"][1]["time"]);
    EXPECT_EQ(list["rows"][0]["features"], json::array({"miniGame"}));
    EXPECT_EQ(list["rows"][1]["features"], json::array({"expandingWild"})) << "a new player's first spin";
    EXPECT_EQ(list["totalWon"], won);
    EXPECT_EQ(list["totalBet"], bet);
    EXPECT_EQ(shown["record"]["totalAmount"].get<std::int64_t>(), 300000 - bet + won)
        << "the history accounts for every coin the spins moved";

    const json chain = historyOf(run, 3);
    EXPECT_EQ(chain["open"], 1);
    ASSERT_EQ(chain["chain"].size(), 4u) << "the paid spin and its three prizes";
    EXPECT_EQ(chain["chain"][0]["kind"], "paid");
    EXPECT_EQ(chain["chain"][0]["features"], json::array({"miniGame"}));
    EXPECT_FALSE(chain["chain"][0]["grid"].get<std::string>().empty());
    std::int64_t prizeSum = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(chain["chain"][k + 1]["kind"], "prize");
        EXPECT_EQ(chain["chain"][k + 1]["win"], prizes[k]["coins"]) << "prize " << k;
        EXPECT_EQ(chain["chain"][k + 1]["grid"], "");
        prizeSum += prizes[k]["coins"].get<std::int64_t>();
    }
    EXPECT_EQ(list["rows"][0]["win"], chain["chain"][0]["win"].get<std::int64_t>() + prizeSum);

    EXPECT_EQ(historyOf(run, 4)["open"], 0) << "Back from a chain shows the list";
    EXPECT_EQ(run.states[4]["overlay"], "SceneHistory");
    EXPECT_TRUE(run.states[5]["overlay"].is_null()) << "Back from the list closes the screen";
    EXPECT_EQ(run.states[5]["scene"], "SceneBoardJungle");
    EXPECT_EQ(historyOf(run, 5), (json{{"count", 2}, {"shown", false}}));
    EXPECT_EQ(historyOf(run, 6)["count"], 3) << "the board plays on and keeps recording";
}

// Entered as a scene from the lobby side: an empty history says so and shows no totals; Back goes to
// the lobby.
TEST(HeadlessHistory, EnteredAsASceneItShowsAnEmptyHistoryAndGoesBackToTheLobby) {
    TempDir work;
    const SlotsRun run = SlotsRun::run(work, work.path() / "data",
                                       "scene SceneMenu\nwait 100\nscene SceneHistory\nwait 100\nstate\n"
                                       "tap Back\nwait 100\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.states.size(), 2u);
    const json empty = historyOf(run, 0);
    EXPECT_EQ(run.states[0]["scene"], "SceneHistory");
    EXPECT_EQ(empty["entries"], 0);
    EXPECT_EQ(empty["rows"], json::array());
    EXPECT_EQ(empty["totalWon"], 0);
    EXPECT_EQ(empty["totalBet"], 0);
    EXPECT_EQ(empty["totalsText"], "");
    EXPECT_EQ(run.states[1]["scene"], "SceneMenu");
    EXPECT_EQ(historyOf(run, 1)["shown"], false);
}

// From the options screen's More page: the history opens over the lobby in the page's place, and its
// Back brings the More page back (whose own Back brings the options screen), not the lobby.
TEST(HeadlessHistory, FromTheMorePageBackReturnsToThePage) {
    TempDir work;
    const SlotsRun run = SlotsRun::run(work, work.path() / "data",
                                       "wait 3100\ntap Option\nwait 300\ntap More\nwait 300\n"
                                       "tap History\nwait 300\nstate\ntap Back\nwait 300\nstate\n"
                                       "tap Back\nwait 300\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.states.size(), 3u);
    EXPECT_EQ(run.states[0]["overlay"], "SceneHistory");
    EXPECT_EQ(historyOf(run, 0)["shown"], true);
    EXPECT_EQ(run.states[1]["overlay"], "SceneMore");
    EXPECT_EQ(run.states[2]["overlay"], "SceneOption");
    EXPECT_EQ(run.states[2]["scene"], "SceneMenu");
}

namespace {

// "HH:MM" of seconds since the epoch at offset seconds east of UTC.
std::string clockAt(std::int64_t seconds, std::int64_t offset) {
    const std::int64_t inDay = ((seconds + offset) % 86400 + 86400) % 86400;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(inDay / 3600),
                  static_cast<int>(inDay / 60 % 60));
    return text;
}

// The zone's offset from UTC at seconds, as the C library reads TZ.
std::int64_t offsetAt(std::int64_t seconds) {
    const std::time_t at = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&at, &local);
    return local.tm_gmtoff;
}

}  // namespace

// The game run in a zone east and one west of UTC: the totals' span is in that zone's clock, the net
// is what the spins won less what they staked, and an opened chain says its bet and boost.
TEST(HeadlessHistory, TheTotalsShowTheLocalSpanAndNetAndAChainItsBetAndBoost) {
    for (const char* zone : {"Asia/Kolkata", "America/New_York"}) {
        const std::optional<std::string> was =
            std::getenv("TZ") != nullptr ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
        ::setenv("TZ", zone, 1);
        ::tzset();
        TempDir work;
        const SlotsRun run = SlotsRun::run(work, work.path() / "data",
                                           "scene SceneBoardCanyon\nwait 300\ntap Spin\nwait 6000\n"
                                           "tap Spin\nwait 6000\ntap History\nwait 200\nstate\n"
                                           "tap entry.1\nwait 100\nstate\n",
                                           "--seed 3");  // two plain spins, no feature in the way
        const json list = run.states.size() == 2 ? historyOf(run, 0) : json();
        const json chain = run.states.size() == 2 ? historyOf(run, 1) : json();
        const std::int64_t first = list.is_null() ? 0 : list["rows"][1]["time"].get<std::int64_t>();
        const std::int64_t last = list.is_null() ? 0 : list["rows"][0]["time"].get<std::int64_t>();
        const std::int64_t offset = offsetAt(first);
        if (was)
            ::setenv("TZ", was->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();

        ASSERT_EQ(run.exitCode, 0) << run.errors;
        ASSERT_EQ(run.states.size(), 2u);
        ASSERT_NE(offset, 0) << zone << " is not UTC";
        std::string span = clockAt(first, offset);
        if (clockAt(last, offset) != span)
            span += "\u2013" + clockAt(last, offset);
        const std::string text = list["totalsText"];
        EXPECT_NE(text.find("2 spins \u00b7 " + span + " \u00b7 "), std::string::npos)
            << zone << ": " << text;
        const std::int64_t net = list["totalWon"].get<std::int64_t>() - list["totalBet"].get<std::int64_t>();
        EXPECT_EQ(list["net"], net);
        const std::string sign = net > 0 ? "+" : net < 0 ? "\u2212" : "";
        EXPECT_NE(text.find(" \u00b7 net " + sign), std::string::npos) << text;
        EXPECT_TRUE(list["playedAt"].is_null());

        EXPECT_EQ(chain["open"], 1);
        EXPECT_EQ(chain["playedAt"], "Bet 5,000 \u00b7 No boost") << "the first spins' bet, unboosted";
        EXPECT_EQ(list["rows"][0]["totalBet"], 5000);
    }
}
