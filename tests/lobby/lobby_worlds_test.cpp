#include <gtest/gtest.h>

#include <map>

#include "HeldPackages.h"
#include "core/BoardRegistry.h"
#include "lobby/BoardPackageWait.h"
#include "lobby/LobbyFixture.h"
#include "lobby/LobbyWorlds.h"
#include "platform/AssetPackages.h"
#include "platform/Spinner.h"
#include "platform/Text.h"

namespace {

struct LobbyWorldsTest : LobbyFixture {
    // The level follows from the score: 1401 is level 15, where Jungle opens, while a score of 1
    // stays below it.
    void setPlayer(double score, std::int64_t gems) {
        editRecord(ctx, [score, gems](GameSettings& s) {
            s.totalScore = score;
            s.totalGem = gems;
        });
    }
    // Whether the lobby shows a "LOCKED" badge (only Jungle can be locked), and its caption.
    static const Text* findText(const DisplayObject& o, const std::string& start) {
        // With position 0, rfind can match only at the very start, so this is a prefix test:
        // "LOCKED" finds a text that begins with it, not one that has it further on.
        if (const auto* t = dynamic_cast<const Text*>(&o); t != nullptr && t->text().rfind(start, 0) == 0)
            return t;
        // Depth first: the first match in child order wins, and nullptr means that no text below
        // this object fits.
        for (std::size_t i = 0; i < o.childCount(); ++i) {
            if (const Text* t = findText(*o.childAt(i), start))
                return t;
        }
        return nullptr;
    }
    // A label counts as shown only if it and every object above it are visible, so one inside a
    // hidden group gives false. When no text matches, the loop is skipped and the answer is false
    // as well.
    bool showsLocked(const std::string& text = "LOCKED") const {
        const Text* label = findText(*manager.viewOf("SceneMenu"), text);
        for (const DisplayObject* o = label; o != nullptr; o = o->parent()) {
            if (!o->isVisible)
                return false;
        }
        return label != nullptr;
    }
    // The goto requests made since the lobby was opened.
    std::vector<RecordingNavigator::Request> gotos() const {
        // Gotos to SceneMenu and the other kinds, such as overlays, are left out, so the counts in
        // the tests concern moves out of the lobby alone.
        std::vector<RecordingNavigator::Request> out;
        for (const auto& r : scenes.requests)
            if (r.kind == "goto" && r.name != "SceneMenu")
                out.push_back(r);
        return out;
    }
};

}  // namespace

TEST(LobbyWorlds, AWorldIsOpenAtItsLevelOrOnceBoughtWithGems) {
    GameSettings s = GameSettings::createDefault(0);
    struct Case {
        const char* board;
        int level;
        bool bought;
        bool open;
    };
    // All rows share one record, so the Jungle purchase is written anew for each. Jungle turns
    // from closed to open between levels 14 and 15, or opens at level 1 once bought. Canyon and
    // Deer open at level 1 with nothing bought, and "ComingSoon" stays closed even at level 99.
    for (const Case c :
         {Case{"SceneBoardCanyon", 1, false, true}, Case{"SceneBoardDeer", 1, false, true},
          Case{"SceneBoardJungle", 1, false, false}, Case{"SceneBoardJungle", 14, false, false},
          Case{"SceneBoardJungle", 15, false, true}, Case{"SceneBoardJungle", 1, true, true},
          Case{"ComingSoon", 99, false, false}}) {
        (*s.unlockStage.forBoard("SceneBoardJungle")) = c.bought;
        EXPECT_EQ(LobbyWorlds::isOpen(s, c.level, c.board), c.open) << c.board << " at level " << c.level;
    }
}

TEST_F(LobbyWorldsTest, AFreshPlayerIsRefusedJungleAndOfferedGems) {
    openLobby();
    // Empties the event list, so that the comparison after the tap sees the tap's own event and
    // none from opening the lobby.
    takeEvents();
    tap("SceneBoardJungle");
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"openStage_SceneBoardJungle"});
    ASSERT_EQ(alerts.open.size(), 1u);
    EXPECT_EQ(alerts.open[0].title, "Unlock New World");
    EXPECT_EQ(alerts.open[0].message,
              "Unlock at Level 15  OR  Access now for 20 gems! Get more gems right now!");
    EXPECT_EQ(alerts.open[0].buttons, (std::vector<std::string>{"GET MORE NOW", "UNLOCK LATER"}));

    // Kept from before any answer: both buttons, GET MORE NOW and UNLOCK LATER, must leave the
    // saved record equal to this one.
    const nlohmann::json before = savedRecord();
    alerts.answer(1);
    const auto& shop = scenes.requests.back();
    EXPECT_EQ(shop.kind, "overlay");
    EXPECT_EQ(shop.name, "SceneBuyGems");
    EXPECT_EQ(shop.effect, SceneEffect::ZoomOutIn);
    EXPECT_EQ(shop.time, 150);
    EXPECT_EQ(savedRecord(), before) << "nothing is charged";
    EXPECT_TRUE(gotos().empty());

    tap("SceneBoardJungle");
    alerts.answer(2);  // UNLOCK LATER
    EXPECT_EQ(savedRecord(), before);
    EXPECT_EQ(scenes.requests.back().name, "SceneBuyGems") << "no new request";
}

TEST_F(LobbyWorldsTest, TwentyGemsUnlockJungleAndTheNextReleaseEntersIt) {
    setPlayer(1, 20);
    defineStandInBoards();
    openLobby();
    takeEvents();
    tap("SceneBoardJungle");
    ASSERT_EQ(alerts.open.size(), 1u);
    EXPECT_EQ(alerts.open[0].message, "Unlock at Level 15  OR  Access now for 20 gems!");
    EXPECT_EQ(alerts.open[0].buttons, (std::vector<std::string>{"UNLOCK NOW", "UNLOCK LATER"}));

    EXPECT_TRUE(showsLocked()) << "the tile says it is locked";
    EXPECT_TRUE(showsLocked("LEVEL 15 OR 20 GEMS")) << "and what opens it";
    int saves = 0;
    // The hook counts the writes through a reference to the local counter. Gems and unlock saved
    // one after the other would give 2 and fail the test.
    ctx.player.file().interruptWrite = [&saves] { return ++saves > 0; };
    alerts.answer(1);
    EXPECT_EQ(saves, 1) << "the gems and the unlock in one save: a kill cannot part them";
    // Taken out again at once, so that later saves neither reach the counter nor use it after the
    // test has ended.
    ctx.player.file().interruptWrite = nullptr;
    frame();
    EXPECT_FALSE(showsLocked()) << "bought: open at once";
    EXPECT_EQ(ctx.gameSettings.totalGem, 0);
    EXPECT_EQ(savedRecord()["totalGem"], 0);
    EXPECT_EQ(savedRecord()["unlockStage"]["SceneBoardJungle"], true);
    EXPECT_EQ(takeEvents(),
              (std::vector<std::string>{"openStage_SceneBoardJungle", "openStage_SceneBoardJungleUseGem"}));
    // Buying only unlocks: even after another frame no move has begun, and it takes a second tap
    // to enter the board.
    frame();
    EXPECT_EQ(manager.currentSceneName(), "SceneMenu") << "the player stays in the lobby";

    tap("SceneBoardJungle");
    EXPECT_TRUE(alerts.open.empty());
    ASSERT_EQ(gotos().size(), 1u);
    EXPECT_EQ(gotos()[0].name, "SceneBoardJungle");
    EXPECT_EQ(gotos()[0].effect, SceneEffect::Fade);
    EXPECT_EQ(gotos()[0].time, 100);
}

TEST_F(LobbyWorldsTest, UnlockNowWhenTheGemsAreNoLongerThereDoesNothing) {
    setPlayer(1, 20);
    openLobby();
    tap("SceneBoardJungle");
    // The dialog was opened with 20 gems and offered UNLOCK NOW. With 19 left by the time of the
    // answer, the price has to be checked again then, not just when the dialog opens.
    editRecord(ctx, [](GameSettings& s) { s.totalGem = 19; });
    // Saved before the copy is taken, so the comparison starts from a file that already holds 19
    // gems.
    ctx.saveSettings();
    const nlohmann::json before = savedRecord();
    takeEvents();
    alerts.answer(1);
    EXPECT_EQ(savedRecord(), before);
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(LobbyWorldsTest, AtLevel15JungleEntersWithoutADialogWhateverTheGems) {
    setPlayer(1401, 0);  // level 15
    openLobby();
    EXPECT_FALSE(showsLocked()) << "every world open: no badge";
    tap("SceneBoardJungle");
    EXPECT_TRUE(alerts.titles.empty());
    ASSERT_EQ(gotos().size(), 1u);
    EXPECT_EQ(gotos()[0].name, "SceneBoardJungle");
}

TEST_F(LobbyWorldsTest, EnteringAWorldStartsTheSpinnerAndIgnoresFurtherReleases) {
    defineStandInBoards();
    openLobby();
    EXPECT_FALSE(lobbyState()["entering"]);
    takeEvents();
    // Two releases before the board takes over: one request.
    const Point deer = centreOf(*touchable("SceneBoardDeer"));
    // Pressed and released straight on the stage's input, with no frame or time step between the
    // two, so the second release arrives while the first request is still waiting to be applied.
    stage.input().press(1, deer);
    stage.input().release(1, deer);
    stage.input().press(2, deer);
    stage.input().release(2, deer);
    EXPECT_TRUE(lobbyState()["entering"]);
    Group* view = manager.viewOf("SceneMenu");
    // The spinner is looked up as the last child of the lobby's view; a child added after it would
    // make the cast give nullptr.
    const auto* spinner = dynamic_cast<const Spinner*>(view->childAt(view->numChildren() - 1));
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isVisible && spinner->isRunning());
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"openStage_SceneBoardDeer"});
    ASSERT_EQ(gotos().size(), 1u);
    EXPECT_EQ(gotos()[0].name, "SceneBoardDeer");

    frame();
    // 200 ms outlasts the 100 ms fade, so the board has taken over by the next check.
    runtime.advance(200);
    EXPECT_EQ(manager.currentSceneName(), "SceneBoardDeer");
    EXPECT_FALSE(manager.isBuilt("SceneMenu")) << "the lobby is removed once hidden";
}

namespace {

struct BoardPackageTest : LobbyWorldsTest {
    HeldPackages packages;
    // Set in the constructor, so the lobby finds these packages from the moment it is opened.
    BoardPackageTest() { ctx.packages = &packages; }
    // Needs a built lobby whose last child is the spinner.
    const Spinner& lobbySpinner() {
        Group* view = manager.viewOf("SceneMenu");
        return *dynamic_cast<const Spinner*>(view->childAt(view->numChildren() - 1));
    }
};

}  // namespace

TEST_F(BoardPackageTest, TheLobbyFetchesEveryBoardInTheBackgroundOnceShown) {
    openLobby();
    frame();
    std::vector<std::string> keys;
    for (const BoardIdentity& board : boardIdentities())
        keys.push_back(board.key);
    // Compares the whole list, so a missing board, a second fetch of the same one or another order
    // would each fail.
    EXPECT_EQ(packages.fetches, keys) << "every loaded board, in board order";
}

TEST_F(BoardPackageTest, ABoardTappedBeforeItsPackageWaitsWithTheSpinnerThenOpens) {
    defineStandInBoards();
    openLobby();
    frame();
    tap("SceneBoardDeer");
    EXPECT_TRUE(gotos().empty()) << "no board before its pictures";
    EXPECT_TRUE(lobbySpinner().isVisible && lobbySpinner().isRunning()) << "the wait shows";
    tap("SceneBoardCanyon");
    // No package is ready yet, so neither the waiting Deer nor the ignored Canyon may move however
    // long this lasts.
    runtime.advance(1000);
    EXPECT_TRUE(gotos().empty()) << "a second tile is ignored while one waits";
    packages.states["deer"] = PackageState::ready;
    // One check interval is enough for the wait to notice the new state and ask for the board.
    runtime.advance(BoardPackageWait::kCheckMs);
    ASSERT_EQ(gotos().size(), 1u);
    EXPECT_EQ(gotos()[0].name, "SceneBoardDeer");
    EXPECT_EQ(gotos()[0].time, 100);
    // Lets the fade finish and gives a wait that was still running time to ask a second time,
    // which the count of 1 would reveal.
    runtime.advance(1000);
    EXPECT_EQ(manager.currentSceneName(), "SceneBoardDeer");
    EXPECT_EQ(gotos().size(), 1u) << "the board is asked for once";
}

TEST_F(BoardPackageTest, APackageThatCannotComeSaysSoAndTheLobbyTakesTapsAgain) {
    defineStandInBoards();
    openLobby();
    frame();
    tap("SceneBoardCanyon");
    packages.states["canyon"] = PackageState::failed;
    // A failed package ends the wait at the next check: the player gets an alert in place of a
    // move, and the lobby is free for taps again.
    runtime.advance(BoardPackageWait::kCheckMs);
    ASSERT_EQ(alerts.open.size(), 1u);
    EXPECT_EQ(alerts.open[0].title, "No Connection");
    EXPECT_TRUE(gotos().empty());
    EXPECT_FALSE(lobbyState()["entering"]);
    EXPECT_FALSE(lobbySpinner().isVisible);
    alerts.answer(1);

    // Online again: the next tap fetches it anew and enters once it is in.
    const std::size_t before = packages.fetches.size();
    tap("SceneBoardCanyon");
    // Counted as a difference because the list already holds the background fetches made when the
    // lobby was shown.
    EXPECT_EQ(packages.fetches.size(), before + 1);
    packages.states["canyon"] = PackageState::ready;
    runtime.advance(BoardPackageWait::kCheckMs);
    ASSERT_EQ(gotos().size(), 1u);
    EXPECT_EQ(gotos()[0].name, "SceneBoardCanyon");
}

TEST_F(BoardPackageTest, AWaitEndsWithoutAMoveWhenTheLobbyIsLeft) {
    defineStandInBoards();
    openLobby();
    frame();
    tap("SceneBoardDeer");
    // This move goes to the manager itself, not through the recording navigator, so gotos() must
    // still be empty at the end.
    manager.gotoScene("SceneOption", SceneEffect::None, 0);
    runtime.advance(500);
    packages.states["deer"] = PackageState::ready;
    // The package comes in only after the lobby has been left; a wait that had outlived it would
    // now have time to pull the player onto Deer.
    runtime.advance(500);
    EXPECT_TRUE(gotos().empty());
    EXPECT_NE(manager.currentSceneName(), "SceneBoardDeer");
}
