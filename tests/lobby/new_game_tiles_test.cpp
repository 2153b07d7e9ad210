/*
 * Tests the two lobby tiles that advertise other games: how a game is picked for each, when the
 * picks change and what a tap does. The expected picks come from picksFrom, which repeats the
 * lobby's draws on a copy of the game's random state, so that copy must be taken just before the
 * lobby draws. The tap tests read the shown game from the lobby's state and compare the report,
 * the opened link and the bonus with it.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/UtilityBasic.h"
#include "lobby/LobbyFixture.h"
#include "platform/ScrollView.h"
#include "platform/Sprite.h"

namespace {

struct NewGameTilesTest : LobbyFixture {
    // The side is "left" or "right". The result is the game's number counted from 1, as the link
    // lookups below subtract 1 from it.
    int game(const char* side) const { return lobbyState()["newGame"][side]; }
    // Both the lookup and the cast must succeed, as the result is dereferenced at once; call it
    // only while the lobby is up.
    const Sprite& tile(const std::string& id) { return *dynamic_cast<const Sprite*>(touchable(id)); }
    // The new-game tiles peek in from the edges at the start: scroll the row to bring one on screen.
    void bringOnScreen(const std::string& id) {
        // Child 2 of the lobby's view is the carousel, behind it lie the background and the frame.
        // A change in the drawing order breaks this index.
        auto& scroll = *dynamic_cast<ScrollView*>(manager.viewOf("SceneMenu")->childAt(2));
        // Offset 0 is the left end of the row. The huge negative offset asks for far more than the
        // row's length and so ends at its right end.
        scroll.scrollTo({id == "NewGame.left" ? 0.0 : -1e9, 0});
        frame();
    }
    // The picks a fresh draw from this random state gives, as the lobby makes them.
    static std::pair<int, int> picksFrom(Random random) {
        // The state is passed by value, so the game's own stream does not move. The left tile must
        // be drawn first, because each draw changes what the next one gives.
        const int left = UtilityBasic::skewedRandom(random, 9, GlobalVariable::newGameDistribution);
        const int right = UtilityBasic::skewedRandom(random, 9, GlobalVariable::newGameRightDistribution);
        return {left, right};
    }
};

}  // namespace

TEST_F(NewGameTilesTest, EachVisitPicksBothTilesFromTheGameStreamAndShowsTheirFrames) {
    defineStandInBoards();
    for (int visit = 0; visit < 3; ++visit) {
        // Taken before openLobby, which uses up these same draws while it builds the tiles.
        const auto [left, right] = picksFrom(ctx.random);
        openLobby();
        EXPECT_EQ(game("left"), left) << "visit " << visit;
        EXPECT_EQ(game("right"), right) << "visit " << visit;
        // The sprite's frame number equals the game's number, with no offset.
        EXPECT_EQ(tile("NewGame.left").sheetFrame(), left);
        EXPECT_EQ(tile("NewGame.right").sheetFrame(), right);
        EXPECT_FALSE(tile("NewGame.left").isPlaying());
        tap("SceneBoardCanyon");
        // Lets the 100 ms fade finish, so the next round opens the lobby anew and draws again.
        runtime.advance(200);
        ASSERT_EQ(manager.currentSceneName(), "SceneBoardCanyon");
    }
}

TEST_F(NewGameTilesTest, TheTilesArePickedAgainEveryTenSecondsFromTheirOwnGames) {
    openLobby();
    std::set<int> lefts, rights;
    for (int rotation = 0; rotation < 200; ++rotation) {
        const auto [left, right] = picksFrom(ctx.random);
        // Exactly one rotation. A longer step could draw twice and leave the expected picks one
        // behind.
        runtime.advance(10000);
        ASSERT_EQ(game("left"), left) << "rotation " << rotation;
        ASSERT_EQ(game("right"), right);
        EXPECT_EQ(tile("NewGame.left").sheetFrame(), left);
        EXPECT_EQ(tile("NewGame.right").sheetFrame(), right);
        lefts.insert(left);
        rights.insert(right);
    }
    // The two sets share no game, so the tiles never show the same one side by side. 200 rotations
    // give the rarer games time to turn up.
    EXPECT_EQ(lefts, (std::set<int>{2, 9}));
    EXPECT_EQ(rights, (std::set<int>{1, 3, 5, 7, 8}));
}

TEST_F(NewGameTilesTest, TheRotationStopsWhenTheLobbyHides) {
    defineStandInBoards();
    openLobby();
    tap("SceneBoardDeer");
    runtime.advance(200);
    // Copied once the board is up. The 30 seconds that follow would hold three rotations if the
    // timer still ran, and each would change the state.
    const Random before = ctx.random;
    runtime.advance(30000);
    EXPECT_EQ(ctx.random, before) << "no picks after the lobby has gone";
    EXPECT_EQ(runtime.pendingTimerCount(), 0u);
}

TEST_F(NewGameTilesTest, FollowingATilePaysOnceInTheRecordsLifeAndOpensItsLinkEveryTime) {
    openLobby();
    // Drops the reports made while the lobby opened, so the next call returns those of the tap
    // alone.
    takeEvents();
    const int left = game("left");
    bringOnScreen("NewGame.left");
    tap("NewGame.left");
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"clickCrossPromote_Game" + std::to_string(left)});
    ASSERT_EQ(device.opened.size(), 1u);
    // The links are stored from index 0, so game 9 has its link at index 8.
    EXPECT_EQ(device.opened[0], settings.newGameURL[static_cast<std::size_t>(left - 1)]);
    // The flag in the record means the bonus is still to be had; false marks it as spent, for both
    // tiles together.
    EXPECT_EQ(savedRecord()["newGameBonus"], false);
    // Gives the payment time to arrive: 300,000 + 3,000 = 303,000.
    runtime.advance(500);
    EXPECT_EQ(ctx.gameSettings.totalAmount, 303000);

    const int right = game("right");
    bringOnScreen("NewGame.right");
    tap("NewGame.right");
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"clickCrossPromote_Game" + std::to_string(right)});
    ASSERT_EQ(device.opened.size(), 2u);
    EXPECT_EQ(device.opened[1], settings.newGameURL[static_cast<std::size_t>(right - 1)]);
    runtime.advance(500);
    EXPECT_EQ(ctx.gameSettings.totalAmount, 303000) << "the bonus is paid only the first time";
}

TEST_F(NewGameTilesTest, TheGameFollowedIsTheOneShownAtTheRelease) {
    openLobby();
    bringOnScreen("NewGame.left");
    // Keeps the finger down, and its number is needed to release the same finger later.
    const int finger = press("NewGame.left");
    const Point at = centreOf(*touchable("NewGame.left"));
    // Let the tile change under the finger until it shows another game than at the press.
    const int atPress = game("left");
    // A new draw may give the same game again, and the left tile has just two to choose from, so
    // one rotation is not enough. The limit of 50 keeps the loop from running for ever.
    for (int i = 0; i < 50 && game("left") == atPress; ++i)
        runtime.advance(10000);
    ASSERT_NE(game("left"), atPress);
    // Leaves only what the release itself reports.
    takeEvents();
    stage.input().release(finger, at);
    EXPECT_EQ(takeEvents(),
              std::vector<std::string>{"clickCrossPromote_Game" + std::to_string(game("left"))});
    ASSERT_FALSE(device.opened.empty());
    EXPECT_EQ(device.opened.back(), settings.newGameURL[static_cast<std::size_t>(game("left") - 1)]);
}

TEST_F(NewGameTilesTest, ALinkThatCannotBeOpenedIsReportedOnceAndPaysNothing) {
    settings.newGameURL.fill("");
    openLobby();
    takeEvents();
    bringOnScreen("NewGame.right");
    // The capture surrounds the tap alone, so messages from opening the lobby are not counted.
    testing::internal::CaptureStderr();
    tap("NewGame.right");
    const std::string errors = testing::internal::GetCapturedStderr();
    // One line break means one message.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find("cannot open the link"), std::string::npos) << errors;
    EXPECT_TRUE(device.opened.empty());
    // The same wait after which the bonus has arrived in the test above, so an unchanged balance
    // shows that none was paid.
    runtime.advance(500);
    EXPECT_EQ(ctx.gameSettings.totalAmount, 300000);
    EXPECT_EQ(savedRecord()["newGameBonus"], true) << "the bonus waits for a link that opens";
    EXPECT_EQ(takeEvents().size(), 1u) << "the touch itself is still reported";
}
