// The spin history screen on a stage that draws nothing: its rows newest first, scrolling through a
// long list, a chain opened by a tap and not by a drag, Back as a scene, and the words of its rows.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "lobby/HistoryRows.h"
#include "lobby/LobbyFixture.h"

namespace {

// Shows times in zone (a TZ value) until it goes, then in the zone the test run had.
class ZoneScope {
  public:
    explicit ZoneScope(const char* zone) {
        if (const char* was = std::getenv("TZ"))
            was_ = was;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneScope() {
        if (was_)
            ::setenv("TZ", was_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    ZoneScope(const ZoneScope&) = delete;
    ZoneScope& operator=(const ZoneScope&) = delete;

  private:
    std::optional<std::string> was_;
};

struct SceneHistoryTest : LobbyFixture {
    // A record with count paid spins, one a minute, alternating Canyon and Deer, the k-th winning k coins.
    void recordSpins(int count, int boost = 1) {
        ctx.player.update([count, boost](GameSettings& s) {
            for (int k = 1; k <= count; ++k) {
                HistoryEntry e;
                e.time = 1'800'000'000 + 60 * k;
                e.board = k % 2 == 0 ? "SceneBoardDeer" : "SceneBoardCanyon";
                e.totalBet = 1000;
                e.boost = boost;
                e.append({HistorySpinKind::paid, k % 2 == 0 ? "1 2 3 4 5/1 2 3 4 5/1 2 3 4 5" : "1 2 3 4 5",
                          k, 0});
                s.spinHistory.add(std::move(e));
            }
        });
    }
    // Drags the list up by a long way from the row id and lets the fling settle.
    void dragListUp(const std::string& id) {
        const Point at = centreOf(*touchable(id));
        stage.input().press(1, at);
        stage.input().move(1, {at.x, at.y - 6});
        frame();
        stage.input().move(1, {at.x, at.y - 600});
        frame();
        stage.input().release(1, {at.x, at.y - 600});
        frame();
        for (int k = 0; k < 60; ++k)
            frame();
    }
    nlohmann::json history() const { return nlohmann::json::parse(fields.line())["history"]; }
    bool shown(const std::string& id) const { return stage.findTouchable(id) != nullptr; }
    // The rows' visible area: a row whose centre lies outside it cannot be tapped.
    bool insideList(const std::string& id) {
        const DisplayObject* list = touchable("entry.1")->parent()->parent()->parent();
        const Point c = centreOf(*touchable(id));
        const Quad q = list->localQuad(false);
        const Point top = list->contentTransform().apply(q[0]);
        const Point bottom = list->contentTransform().apply(q[2]);
        return c.y > top.y && c.y < bottom.y;
    }
};

}  // namespace

TEST_F(SceneHistoryTest, ALongListScrollsAndOnlyATapOpensAChain) {
    recordSpins(12);
    openLobby();
    openOverlay("SceneHistory");
    const nlohmann::json state = history();
    ASSERT_EQ(state["entries"], 12);
    EXPECT_EQ(state["rows"][0]["win"], 12) << "newest first";
    EXPECT_EQ(state["rows"][11]["win"], 1);
    EXPECT_EQ(state["totalWon"], 78);
    EXPECT_EQ(state["totalBet"], 12000);
    EXPECT_TRUE(insideList("entry.1"));
    EXPECT_FALSE(insideList("entry.12")) << "the oldest lies below the visible rows";

    // A finger that drags a row up scrolls the list and opens nothing.
    const Point at = centreOf(*touchable("entry.2"));
    stage.input().press(1, at);
    stage.input().move(1, {at.x, at.y - 6});
    frame();
    stage.input().move(1, {at.x, at.y - 600});
    frame();
    stage.input().release(1, {at.x, at.y - 600});
    frame();
    EXPECT_EQ(history()["open"], 0);
    for (int k = 0; k < 60; ++k)
        frame();  // the fling settles
    EXPECT_TRUE(insideList("entry.12"));

    tap("entry.12");
    EXPECT_EQ(history()["open"], 12);
    ASSERT_EQ(history()["chain"].size(), 1u);
    EXPECT_EQ(history()["chain"][0]["grid"], "1 2 3 4 5");
    tap("Back");
    EXPECT_EQ(history()["open"], 0);
    EXPECT_EQ(manager.overlayName(), "SceneHistory");
    tap("Back");
    EXPECT_EQ(manager.overlayName(), "");
    EXPECT_EQ(history(), (nlohmann::json{{"count", 12}, {"shown", false}}));
}

// A chain opened from far down the list says what it was played at; Back finds the list where it
// was left, and a new opening starts at the top again.
TEST_F(SceneHistoryTest, BackFromAChainKeepsTheScrollPlaceAndTheChainSaysItsBetAndBoost) {
    recordSpins(12, 4);
    openLobby();
    openOverlay("SceneHistory");
    EXPECT_EQ(history()["scrolled"], 0.0);
    EXPECT_TRUE(history()["playedAt"].is_null());
    dragListUp("entry.2");
    const double scrolled = history()["scrolled"];
    ASSERT_GT(scrolled, 0.0);
    ASSERT_TRUE(insideList("entry.11"));

    tap("entry.11");
    ASSERT_EQ(history()["open"], 11);
    EXPECT_EQ(history()["playedAt"], "Bet 1,000 \u00b7 Boost x4");
    EXPECT_EQ(history()["scrolled"], 0.0) << "a chain starts at its top";
    tap("Back");
    EXPECT_EQ(history()["open"], 0);
    EXPECT_EQ(history()["scrolled"], scrolled);
    EXPECT_TRUE(insideList("entry.11"));
    EXPECT_TRUE(history()["playedAt"].is_null());

    tap("Back");
    openOverlay("SceneHistory");
    EXPECT_EQ(history()["scrolled"], 0.0);
}

// Totals too long for the panel's line at a readable size are abbreviated, as the HUD's numbers are.
TEST_F(SceneHistoryTest, TotalsTooLongToReadAreAbbreviated) {
    ctx.player.update([](GameSettings& s) {
        for (int k = 0; k < 50; ++k) {
            HistoryEntry e;
            e.time = 1'798'000'000 + 7200 * k;
            e.board = "SceneBoardCanyon";
            e.totalBet = 123'456'789'012'345;
            e.append({HistorySpinKind::paid, "1 2 3 4 5", 987'654'321'098'765, 0});
            s.spinHistory.add(std::move(e));
        }
    });
    openLobby();
    openOverlay("SceneHistory");
    const std::string text = history()["totalsText"];
    EXPECT_NE(text.find("Bet 6.17Qa"), std::string::npos) << text;
    EXPECT_NE(text.find("net +43.2Qa"), std::string::npos) << text;
}

// Entered as a scene, Back goes to the board named in "from", or to the lobby for any other name.
TEST_F(SceneHistoryTest, BackAsASceneGoesToTheBoardItCameFromOrElseTheLobby) {
    defineStandInBoards();
    for (const auto& [from, expected] :
         std::vector<std::pair<nlohmann::json, std::string>>{{"SceneBoardDeer", "SceneBoardDeer"},
                                                             {"SceneLoadingPage", "SceneMenu"},
                                                             {42, "SceneMenu"},
                                                             {nullptr, "SceneMenu"}}) {
        openLobby();
        nlohmann::json params = nlohmann::json::object();
        if (!from.is_null())
            params["from"] = from;
        scenes.gotoScene("SceneHistory", SceneEffect::None, 0, params);
        manager.applyRequests();
        frame();
        ASSERT_EQ(manager.currentSceneName(), "SceneHistory");
        tap("Back");
        manager.applyRequests();
        EXPECT_EQ(manager.currentSceneName(), expected) << from;
    }
}

TEST(HistoryRows, RowsSayWhenWhereAndWhatEachChainPaid) {
    const ZoneScope utc("UTC");
    EXPECT_EQ(HistoryRows::timeText(0), "1970-01-01 00:00");
    EXPECT_EQ(HistoryRows::timeText(951'782'400 + 86'399), "2000-02-29 23:59");
    EXPECT_EQ(HistoryRows::boardTitle("SceneBoardJungle"), "Jungle");

    HistoryEntry e;
    e.time = 0;
    e.board = "SceneBoardCanyon";
    e.totalBet = 5000;
    e.boost = 3;
    e.append({HistorySpinKind::paid, "1 2 3 4 5", 0, kFeatureFreeSpins});
    e.append({HistorySpinKind::free, "1 2 3 4 5", 1200, kFeatureMegaWin | kFeatureSweep});
    const HistoryRows::RowTexts row = HistoryRows::rowTexts(e);
    EXPECT_EQ(row.heading, "1970-01-01 00:00  Canyon");
    EXPECT_EQ(row.details, "Bet 5,000  Boost x3  Free spins, Sweep, Mega win  2 in the chain");
    EXPECT_EQ(row.win, "1,200");
    EXPECT_EQ(HistoryRows::itemTexts(e.spins[1], 2).heading, "2. Free spin");
    EXPECT_EQ(HistoryRows::rowState(e)["features"], (nlohmann::json{"freeSpins", "sweep", "megaWin"}));
    EXPECT_EQ(HistoryRows::playedAtText(e), "Bet 5,000 \u00b7 Boost x3");
    e.boost = 1;
    EXPECT_EQ(HistoryRows::playedAtText(e), "Bet 5,000 \u00b7 No boost");
}

// Times are stored in UTC seconds and shown in the player's own zone, summer time included; the
// span of the listed spins names the days once it crosses a local midnight.
TEST(HistoryRows, TimesAndSpansAreShownInTheLocalZone) {
    constexpr std::int64_t kChristmasEve = 1'798'125'644;          // 2026-12-24 15:20:44 UTC
    constexpr std::int64_t kJuly = 1'782'900'000;                  // 2026-07-01 10:00:00 UTC
    constexpr std::int64_t kBeforeIndianMidnight = 1'798'136'700;  // 18:25 UTC, 23:55 in Kolkata
    constexpr std::int64_t kAfterIndianMidnight = 1'798'137'600;   // 18:40 UTC, 00:10 in Kolkata
    struct Case {
        const char* zone;
        std::string christmasEve, july, minute, sameDay, overMidnight;
    };
    const Case cases[] = {
        {"UTC", "2026-12-24 15:20", "2026-07-01 10:00", "15:20", "15:20\u201315:50", "18:25\u201318:40"},
        {"Asia/Kolkata", "2026-12-24 20:50", "2026-07-01 15:30", "20:50", "20:50\u201321:20",
         "Dec 24 23:55\u2013Dec 25 00:10"},
        {"America/New_York", "2026-12-24 10:20", "2026-07-01 06:00", "10:20", "10:20\u201310:50",
         "13:25\u201313:40"},
        {"IST-5:30", "2026-12-24 20:50", "2026-07-01 15:30", "20:50", "20:50\u201321:20",
         "Dec 24 23:55\u2013Dec 25 00:10"},
    };
    for (const Case& c : cases) {
        const ZoneScope zone(c.zone);
        EXPECT_EQ(HistoryRows::timeText(kChristmasEve), c.christmasEve) << c.zone;
        EXPECT_EQ(HistoryRows::timeText(kJuly), c.july) << c.zone << ": summer time";
        EXPECT_EQ(HistoryRows::spanText(kChristmasEve, kChristmasEve + 10), c.minute) << c.zone;
        EXPECT_EQ(HistoryRows::spanText(kChristmasEve, kChristmasEve + 1800), c.sameDay) << c.zone;
        EXPECT_EQ(HistoryRows::spanText(kBeforeIndianMidnight, kAfterIndianMidnight), c.overMidnight)
            << c.zone;
    }
    const ZoneScope utc("UTC");
    EXPECT_EQ(HistoryRows::spanText(1'798'761'000, 1'798'762'200), "Dec 31 23:50\u2013Jan 1 00:10")
        << "over a new year";
}

// The totals line: the count, the span, what was staked and won, and the net with its sign (a true
// minus), abbreviated as the HUD abbreviates when asked; an empty history says nothing.
TEST(HistoryRows, TheTotalsLineSaysTheSpanAndTheNetResult) {
    struct NetCase {
        std::int64_t net;
        bool abbreviate;
        std::string text;
    };
    for (const NetCase& c : std::vector<NetCase>{
             {1200, false, "net +1,200"},
             {-4300, false, "net \u22124,300"},
             {0, false, "net 0"},
             {-12'500'000, true, "net \u221212.5M"},
             {-12'500'000, false, "net \u221212,500,000"},
             {4'000'300'000, true, "net +4B"},
             {std::numeric_limits<std::int64_t>::min(), false, "net \u22129,223,372,036,854,775,807"}})
        EXPECT_EQ(HistoryRows::netText(c.net, c.abbreviate), c.text) << c.net;

    const ZoneScope zone("Asia/Kolkata");
    SpinHistory history;
    EXPECT_EQ(HistoryRows::totalsText(history, false), "");
    const auto add = [&history](std::int64_t time, std::int64_t bet, std::int64_t win) {
        HistoryEntry e;
        e.time = time;
        e.board = "SceneBoardCanyon";
        e.totalBet = bet;
        e.append({HistorySpinKind::paid, "1 2 3 4 5", win, 0});
        history.add(std::move(e));
    };
    add(1'798'125'644, 1000, 0);
    EXPECT_EQ(HistoryRows::totalsText(history, false),
              "1 spin \u00b7 20:50 \u00b7 Bet 1,000 \u00b7 Won 0 \u00b7 net \u22121,000");
    add(1'798'125'644 + 1740, 20'000'000, 25'300'000);
    add(1'798'125'644 - 120, 1000, 5000);  // a clock set back: the span still runs earliest to latest
    EXPECT_EQ(
        HistoryRows::totalsText(history, false),
        "3 spins \u00b7 20:48\u201321:19 \u00b7 Bet 20,002,000 \u00b7 Won 25,305,000 \u00b7 net +5,303,000");
    EXPECT_EQ(HistoryRows::totalsText(history, true),
              "3 spins \u00b7 20:48\u201321:19 \u00b7 Bet 20M \u00b7 Won 25.3M \u00b7 net +5.3M");
}
