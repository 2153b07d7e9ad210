// The spin history screen on a stage that draws nothing: its rows newest first, scrolling through a
// long list, a chain opened by a tap and not by a drag, Back as a scene, and the words of its rows.

#include <gtest/gtest.h>

#include "lobby/HistoryRows.h"
#include "lobby/LobbyFixture.h"

namespace {

struct SceneHistoryTest : LobbyFixture {
    // A record with count paid spins, one a minute, alternating Canyon and Deer, the k-th winning k coins.
    void recordSpins(int count) {
        ctx.player.update([count](GameSettings& s) {
            for (int k = 1; k <= count; ++k) {
                HistoryEntry e;
                e.time = 1'800'000'000 + 60 * k;
                e.board = k % 2 == 0 ? "SceneBoardDeer" : "SceneBoardCanyon";
                e.totalBet = 1000;
                e.append({HistorySpinKind::paid, k % 2 == 0 ? "1 2 3 4 5/1 2 3 4 5/1 2 3 4 5" : "1 2 3 4 5",
                          k, 0});
                s.spinHistory.add(std::move(e));
            }
        });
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
    EXPECT_EQ(HistoryRows::timeText(0), "1970-01-01 00:00 UTC");
    EXPECT_EQ(HistoryRows::timeText(951'782'400 + 86'399), "2000-02-29 23:59 UTC");
    EXPECT_EQ(HistoryRows::timeText(1'798'125'644), "2026-12-24 15:20 UTC");
    EXPECT_EQ(HistoryRows::boardTitle("SceneBoardJungle"), "Jungle");

    HistoryEntry e;
    e.time = 0;
    e.board = "SceneBoardCanyon";
    e.totalBet = 5000;
    e.boost = 3;
    e.append({HistorySpinKind::paid, "1 2 3 4 5", 0, kFeatureFreeSpins});
    e.append({HistorySpinKind::free, "1 2 3 4 5", 1200, kFeatureMegaWin | kFeatureSweep});
    const HistoryRows::RowTexts row = HistoryRows::rowTexts(e);
    EXPECT_EQ(row.heading, "1970-01-01 00:00 UTC  Canyon");
    EXPECT_EQ(row.details, "Bet 5,000  Boost x3  Free spins, Sweep, Mega win  2 in the chain");
    EXPECT_EQ(row.win, "1,200");
    EXPECT_EQ(HistoryRows::itemTexts(e.spins[1], 2).heading, "2. Free spin");
    EXPECT_EQ(HistoryRows::rowState(e)["features"], (nlohmann::json{"freeSpins", "sweep", "megaWin"}));
}
