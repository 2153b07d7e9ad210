/*
 * Keeps the moves between scenes in one table of edges and tests it from two sides. The SceneGraph
 * tests hold it against the scene catalogue in both directions: the scenes an edge names must be
 * defined, and a defined scene must occur in some edge. The SceneGraphWalk tests tap through the
 * lobby and its menus and look up the recorded requests in the same table. Group names are
 * expanded by scenesOf() during the check, so they follow the loaded boards. A new move, or a
 * changed effect or duration, needs its row in kEdges before the walk accepts it.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/BoardRegistry.h"
#include "lobby/LobbyFixture.h"

namespace {

// Every move between scenes the game makes, as the scene graph has them. "any board" and "any overlay"
// stand for each of their scenes.
struct Edge {
    // Either a scene's name or one of the group and marker names that scenesOf() knows.
    std::string from, to;
    std::string how;  // "goto", "overlay" or "hide"
    SceneEffect effect;
    // In milliseconds and compared exactly: a request with 100 does not match a row with 150.
    int time;
};
// Two scenes may have several rows: SceneMenu to SceneBuyCoins is allowed with 150 ms and with 0,
// and a request need match only one of them.
const std::vector<Edge> kEdges = {
    {"start-up", "SceneLoadingPage", "goto", SceneEffect::Fade, 0},
    {"SceneLoadingPage", "SceneMenu", "goto", SceneEffect::None, 0},
    {"SceneMenu", "SceneBoardCanyon", "goto", SceneEffect::Fade, 100},
    {"SceneMenu", "SceneBoardDeer", "goto", SceneEffect::Fade, 100},
    {"SceneMenu", "SceneBoardJungle", "goto", SceneEffect::Fade, 100},
    {"SceneMenu", "SceneBuyCoins", "overlay", SceneEffect::ZoomOutIn, 150},
    {"SceneMenu", "SceneBuyCoins", "overlay", SceneEffect::ZoomOutIn, 0},  // "Star": the buy-ad form
    {"SceneMenu", "SceneBuyGems", "overlay", SceneEffect::ZoomOutIn, 150},
    {"SceneMenu", "SceneOption", "overlay", SceneEffect::ZoomOutIn, 150},
    {"any board", "SceneMenu", "goto", SceneEffect::Fade, 100},
    {"any board", "SceneBuyCoins", "overlay", SceneEffect::ZoomOutIn, 150},
    {"any board", "SceneBuyGems", "overlay", SceneEffect::ZoomOutIn, 150},
    {"any board", "SceneOption", "overlay", SceneEffect::ZoomOutIn, 150},
    {"SceneOption", "SceneMore", "overlay", SceneEffect::ZoomOutIn, 150},  // the More page in its place
    {"SceneMore", "SceneOption", "overlay", SceneEffect::ZoomOutIn, 150},  // and back
    {"SceneBoardCanyon", "SceneInfoCanyon", "overlay", SceneEffect::ZoomOutIn, 50},
    {"SceneBoardDeer", "SceneInfoDeer", "overlay", SceneEffect::ZoomOutIn, 50},
    {"SceneBoardJungle", "SceneInfoJungle", "overlay", SceneEffect::ZoomOutIn, 50},
    {"any board", "SceneBonusFreeSpin", "overlay", SceneEffect::ZoomOutIn, 150},
    {"any board", "SceneBonusFreeSpinTotalWin", "overlay", SceneEffect::ZoomOutIn, 150},
    {"any board", "SceneBonusLevelClear", "overlay", SceneEffect::ZoomOutIn, 150},
    {"any board", "SceneBonusMegaWin", "overlay", SceneEffect::ZoomOutIn, 150},
    {"SceneBoardJungle", "SceneMiniJungle", "overlay", SceneEffect::ZoomOutIn, 150},
    {"SceneBuyCoins", "SceneBuyGems", "overlay", SceneEffect::None, 0},
    {"SceneBuyGems", "SceneBuyCoins", "overlay", SceneEffect::None, 0},
    {"any overlay", "the scene beneath", "hide", SceneEffect::None, 0},
};

// The loaded boards' scenes and their paytable overlays.
std::vector<std::string> boardScenesLoaded() {
    std::vector<std::string> names;
    for (const BoardIdentity& board : boardIdentities())
        names.push_back(board.sceneName);
    return names;
}
std::vector<std::string> overlays() {
    // Nine fixed overlays, then one info scene for each loaded board: three boards make twelve
    // names.
    std::vector<std::string> names = {"SceneBuyCoins",
                                      "SceneBuyGems",
                                      "SceneOption",
                                      "SceneBonusFreeSpin",
                                      "SceneBonusFreeSpinTotalWin",
                                      "SceneBonusLevelClear",
                                      "SceneBonusMegaWin",
                                      "SceneMiniJungle",
                                      "SceneMore"};
    for (const BoardIdentity& board : boardIdentities())
        names.push_back(board.infoSceneName);
    return names;
}

// The scenes the lobby folder defines itself: these must be in the catalogue now.
const std::set<std::string> kLobbyOwned = {"SceneLoadingPage", "SceneMenu",     "SceneOption",    "SceneMore",
                                           "SceneInfoCanyon",  "SceneInfoDeer", "SceneInfoJungle"};
std::set<std::string> catalogueNames() {
    // A set hides duplicates, so it serves for lookups only; the test for unique names gathers
    // them in a multiset.
    std::set<std::string> names;
    for (const SceneEntry& entry : sceneCatalogue())
        names.emplace(entry.name);
    return names;
}

// The scenes an end of an edge stands for.
std::vector<std::string> scenesOf(const std::string& end) {
    // "any board" becomes the list of loaded boards, while a plain name such as "SceneMenu"
    // becomes a list of just itself.
    if (end == "any board")
        return boardScenesLoaded();
    if (end == "any overlay")
        return overlays();
    // These two ends are not scenes of the catalogue. The empty list makes the loops over them do
    // nothing, so they are never looked up there.
    if (end == "start-up" || end == "the scene beneath")
        return {};
    return {end};
}

}  // namespace

TEST(SceneGraph, EveryEndOfEveryEdgeIsASceneOfTheCatalogue) {
    const auto catalogue = catalogueNames();
    for (const Edge& edge : kEdges) {
        for (const std::string& end : {edge.from, edge.to}) {
            for (const std::string& name : scenesOf(end)) {
                EXPECT_TRUE(catalogue.count(name) > 0) << edge.from << " -> " << edge.to << ": " << name;
            }
        }
    }
    // Checked apart from the table, so one of the lobby's scenes missing from the catalogue is
    // noticed even if no edge names it.
    for (const std::string& name : kLobbyOwned)
        EXPECT_TRUE(catalogue.count(name)) << name << " is the lobby's own";
}

TEST(SceneGraph, TheCatalogueNamesEachSceneOnceAndOnlyScenesOfTheGraph) {
    // A multiset keeps repeated names, so a scene defined twice has a count of 2 and fails below.
    std::multiset<std::string> names;
    for (const SceneEntry& entry : sceneCatalogue()) {
        names.emplace(entry.name);
        EXPECT_NE(entry.make, nullptr) << entry.name;
    }
    // Both ends of every edge go in, so being the source or the target of one move is enough for a
    // scene to belong to the graph.
    std::set<std::string> graph;
    for (const Edge& edge : kEdges)
        for (const std::string& end : {edge.from, edge.to})
            for (const std::string& name : scenesOf(end))
                graph.insert(name);
    for (const std::string& name : names) {
        EXPECT_EQ(names.count(name), 1u) << name;
        EXPECT_TRUE(graph.count(name)) << name << " is in no move of the graph";
    }
}

namespace {

// Walks every trigger of the lobby and its menus and checks each request against the graph.
struct SceneGraphWalk : LobbyFixture {
    // Checks the requests recorded since the list was last cleared, taking them all as made from
    // the given scene, and then clears it. Callers must therefore check after each step, before
    // the player's place changes.
    void expectEveryRequestIsAnEdge(const std::string& from) {
        const auto catalogue = catalogueNames();
        for (const auto& r : scenes.requests) {
            // A removal is no move of the player, and a goto from the lobby to itself has no row
            // in the table, so both are passed over.
            if (r.kind == "remove" || (r.kind == "goto" && r.name == "SceneMenu" && from == "SceneMenu"))
                continue;
            // A hide names no target that could be looked up, since "the scene beneath" expands to
            // nothing; only its effect is compared.
            if (r.kind == "hide") {
                EXPECT_EQ(r.effect, SceneEffect::None);
                continue;
            }
            EXPECT_TRUE(catalogue.count(r.name) > 0) << "a request for an undefined scene: " << r.name;
            bool found = false;
            for (const Edge& edge : kEdges) {
                const auto froms = scenesOf(edge.from);
                // The source is matched through its expansion, the target by its literal name, and
                // kind, effect and time must agree in the same row. From SceneMenu, a goto to
                // SceneBoardDeer with Fade and 100 matches; the same goto with 150 would not.
                found = found ||
                        (std::find(froms.begin(), froms.end(), from) != froms.end() && edge.to == r.name &&
                         edge.how == r.kind && edge.effect == r.effect && edge.time == r.time);
            }
            EXPECT_TRUE(found) << from << " -> " << r.name << " (" << r.kind << ", " << r.time
                               << " ms) is no edge";
        }
        scenes.requests.clear();
    }
    // Hides an open overlay and runs a frame to apply it. The list is cleared in either case, so
    // the hide is not taken for a request of the next button.
    void closeOverlay() {
        if (!manager.overlayName().empty()) {
            manager.hideOverlay();
            frame();
        }
        scenes.requests.clear();
    }
};

}  // namespace

TEST_F(SceneGraphWalk, EveryMoveOfTheLobbyIsAnEdgeOfTheGraph) {
    defineStandInBoards();
    openLobby();
    scenes.requests.clear();
    for (const char* button : {"Star", "Buy", "BuyCoins", "Buy2", "Option"}) {
        // The order matters: closeOverlay() clears the requests, so they are checked first, and
        // the overlay must be gone before the next button is tapped.
        tap(button);
        expectEveryRequestIsAnEdge("SceneMenu");
        closeOverlay();
    }
    // The gem shop from the two dialogs that offer it.
    tap("SceneBoardJungle");
    alerts.answer(1);  // GET MORE NOW
    frame();
    expectEveryRequestIsAnEdge("SceneMenu");
    closeOverlay();
    // Starting the bonus time now means the next bonus is not yet due, and with 3 gems the
    // dialog's first button leads to the gem shop.
    editRecord(ctx, [this](GameSettings& s) {
        s.menuBonusStartTime = now();
        s.totalGem = 3;
    });
    tap("CollectFreeCoins");
    alerts.answer(1);  // Get Gems
    frame();
    expectEveryRequestIsAnEdge("SceneMenu");
    closeOverlay();
    // Into each open world and back.
    for (const char* board : {"SceneBoardCanyon", "SceneBoardDeer"}) {
        tap(board);
        expectEveryRequestIsAnEdge("SceneMenu");
        // Longer than the 100 ms fade, so the board is the current scene when it is checked.
        runtime.advance(200);
        ASSERT_EQ(manager.currentSceneName(), board);
        // The next board needs the lobby again; the requests made by reopening it are dropped so
        // that only the coming tap is checked.
        openLobby();
        scenes.requests.clear();
    }
}

TEST_F(SceneGraphWalk, TheMenusCloseBackToTheSceneBeneath) {
    openLobby();
    for (const char* overlay : {"SceneOption", "SceneInfoCanyon", "SceneInfoDeer", "SceneInfoJungle"}) {
        SCOPED_TRACE(overlay);
        // Opened directly, so the paytables can be tested over the lobby without entering their
        // boards. The requests this makes are cleared, leaving only what Back asks for.
        openOverlay(overlay);
        scenes.requests.clear();
        tap("Back");
        // No row leads by goto from these overlays, so a Back that went to SceneMenu by name, in
        // place of hiding the overlay, would fail here.
        expectEveryRequestIsAnEdge(overlay);
        frame();
        EXPECT_EQ(manager.overlayName(), "");
        EXPECT_EQ(manager.currentSceneName(), "SceneMenu");
    }
}

TEST_F(SceneGraphWalk, TheOptionsScreenAndTheMorePageTakeEachOthersPlace) {
    openLobby();
    openOverlay("SceneOption");
    scenes.requests.clear();
    tap("More");
    expectEveryRequestIsAnEdge("SceneOption");
    // The change of overlay takes 150 ms, so 200 ms sees it finished. SceneMenu stays the current
    // scene beneath throughout, as the last check shows.
    runtime.advance(200);
    ASSERT_EQ(manager.overlayName(), "SceneMore");
    tap("Back");
    expectEveryRequestIsAnEdge("SceneMore");
    runtime.advance(200);
    EXPECT_EQ(manager.overlayName(), "SceneOption");
    EXPECT_EQ(manager.currentSceneName(), "SceneMenu");
}
