/*
 * Builds the lobby on a test stage and checks what it draws, what its buttons ask for and how it
 * follows the player's record while it is up. The tests change the record, let a frame or more
 * pass, and read the outcome from the view's children, from lobbyState() or from the recorded
 * sounds, scene requests, events and ads. Balances and the sound switch take effect within a
 * frame, but the level is fixed when the lobby is built, so edits meant for the build must come
 * before openLobby(). The events and ads gather until taken, so a test takes them once before the
 * step it wants to check. Several tests find the carousel and the texts by their place in the
 * drawing order, so reordering the view's children affects more than the test of that order.
 */
#include <gtest/gtest.h>

#include "lobby/LobbyFixture.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ScrollView.h"
#include "platform/Spinner.h"
#include "platform/Text.h"
#include "support/RecordEdit.h"
#include "ui/TextFit.h"

namespace {

struct SceneMenuTest : LobbyFixture {
    // Valid only while the lobby is built. Leaving for a board destroys the view, so references
    // and child pointers taken from it must not be used after that.
    Group& view() { return *manager.viewOf("SceneMenu"); }
    // Every text of the lobby's view, in drawing order.
    std::vector<const Text*> texts() {
        std::vector<const Text*> out;
        // Only the view's direct children are searched, not what lies inside the carousel or the
        // snow. The tests index the result: 0 coins, 1 gems, 2 level, 3 countdown.
        for (std::size_t i = 0; i < view().numChildren(); ++i)
            if (const auto* t = dynamic_cast<const Text*>(view().childAt(i)))
                out.push_back(t);
        return out;
    }
    // Counts starts, so the number stays up after the music stops; whether it is sounding now is
    // asked of the channel instead.
    int musicPlays() const { return audio.countPlays("assets/sound/menubackground.wav"); }
};

}  // namespace

TEST_F(SceneMenuTest, TheScreenIsDrawnBackToFront) {
    openLobby();
    Group& v = view();
    // The fixed indexes 0 to 3 are read below, so the test must stop here if the view has fewer
    // children.
    ASSERT_GE(v.numChildren(), 4u);
    EXPECT_EQ(dynamic_cast<const Image*>(v.childAt(0))->file(), "assets/menupage/background.png");
    EXPECT_EQ(dynamic_cast<const Image*>(v.childAt(1))->file(), "assets/menupage/lobbyFrame.png");
    EXPECT_NE(dynamic_cast<const ScrollView*>(v.childAt(2)), nullptr) << "then the carousel";
    // The snow (45 flakes) over the tiles, behind the bars.
    const auto* snow = dynamic_cast<const Group*>(v.childAt(3));
    ASSERT_NE(snow, nullptr);
    EXPECT_EQ(snow->numChildren(), 45u);

    // Then the top bar and the bottom row, left to right, and the countdown over the bonus button.
    std::vector<std::string> buttons;
    // Starts past the four layers checked above; bar images, texts and the spinner fail the cast
    // and are passed over.
    for (std::size_t i = 4; i < v.numChildren(); ++i) {
        if (const auto* b = dynamic_cast<const Button*>(v.childAt(i)))
            buttons.push_back(b->id);
    }
    EXPECT_EQ(buttons, (std::vector<std::string>{"Star", "Buy", "Buy2", "Option", "BuyCoins", "FreeCoins",
                                                 "CollectFreeCoins", "NextWorld", "MoreGames"}));
    const auto all = texts();
    ASSERT_EQ(all.size(), 4u) << "coins, gems, level, countdown";
    // A new record's balances: 300,000 coins and 10 gems. Other tests here add to the same
    // starting figures.
    EXPECT_EQ(all[0]->text(), "300,000");
    EXPECT_EQ(all[1]->text(), "10");
    EXPECT_EQ(all[2]->text(), "1");
    EXPECT_EQ(all[3]->text(), "now!");
    const DisplayObject& collect = *touchable("CollectFreeCoins");
    EXPECT_LT(all[3]->y, collect.y) << "the countdown sits just above its button";
    EXPECT_NEAR(all[3]->x, collect.x, 1e-9);

    // Last the spinner, hidden.
    const auto* spinner = dynamic_cast<const Spinner*>(v.childAt(v.numChildren() - 1));
    // Being the last child, it is drawn over everything else in the lobby once it is made visible.
    ASSERT_NE(spinner, nullptr);
    EXPECT_FALSE(spinner->isVisible);
    EXPECT_NEAR(spinner->x, ctx.globals.xCenter, 1e-9);
}

TEST_F(SceneMenuTest, TheLevelBarShowsTheLevelOfTheBuildAndNeverLessThanATenth) {
    editRecord(ctx, [](GameSettings& s) { s.totalScore = 250; });  // level 3, half way
    openLobby();
    EXPECT_EQ(texts()[2]->text(), "3");
    EXPECT_EQ(lobbyState()["level"], 3);
    const Image* fill = nullptr;
    const Image* background = nullptr;
    // The bar's two images have no fixed index, so they are found by their file names.
    for (std::size_t i = 0; i < view().numChildren(); ++i) {
        if (const auto* image = dynamic_cast<const Image*>(view().childAt(i))) {
            if (image->file() == "assets/graphics/levelBar.png")
                fill = image;
            if (image->file() == "assets/graphics/levelBarBackground.png")
                background = image;
        }
    }
    ASSERT_TRUE(fill && background);
    // The fill keeps a tenth of the bar and spreads progress over the other nine tenths: 0.1 at
    // the start of a level, 0.9 * 0.5 + 0.1 = 0.55 half way, 1.0 when full.
    EXPECT_NEAR(fill->xScale / background->xScale, 0.9 * 0.5 + 0.1, 1e-9);
    EXPECT_NEAR(background->width() * background->xScale, 1.7 * 80 * ctx.globals.xScale, 1e-9);
    EXPECT_DOUBLE_EQ(fill->x, background->x);

    // The score now belongs to a higher level, yet a second of running frames must leave the text
    // alone; only a newly built lobby works the level out again.
    editRecord(ctx, [](GameSettings& s) { s.totalScore = 2000; });
    runtime.advance(1000);
    EXPECT_EQ(texts()[2]->text(), "3") << "the level is the one the lobby was built with";
}

TEST_F(SceneMenuTest, BalancesShowAnyCreditWithinOneFrame) {
    openLobby();
    ctx.player.credit(1234567, 5);
    frame();
    // 300,000 + 1,234,567 coins, and 10 + 5 gems on the next line.
    EXPECT_EQ(texts()[0]->text(), "1,534,567");
    EXPECT_EQ(texts()[1]->text(), "15");
}

// At the largest balances the record holds each balance is abbreviated and stays before its BUY
// button; a small one keeps the design size.
TEST_F(SceneMenuTest, BalancesStayBeforeTheirBuyButtonsAtAnySize) {
    editRecord(ctx, [](GameSettings& s) {
        // The largest 64-bit value, 9,223,372,036,854,775,807, is the longest balance the text can
        // be given; in short form it reads 9.22Qi.
        s.totalAmount = s.totalGem = std::numeric_limits<std::int64_t>::max();
        s.totalScore = 1e11;
    });
    openLobby();
    frame();
    // Looks through the view's children by id rather than asking for a touchable, as only the
    // button's edges are needed.
    const auto button = [&](const char* id) {
        for (std::size_t i = 0; i < view().numChildren(); ++i) {
            if (view().childAt(i)->id == id)
                return view().childAt(i);
        }
        // The cast gives both returns the same type, without which the lambda's return type could
        // not be deduced.
        return static_cast<DisplayObject*>(nullptr);
    };
    for (const auto& [text, buy] : {std::pair{texts()[0], "Buy"}, std::pair{texts()[1], "Buy2"}}) {
        ASSERT_NE(button(buy), nullptr);
        EXPECT_EQ(text->text(), "9.22Qi") << "too long to stay readable whole";
        EXPECT_LE(TextFit::rightEdge(*text), TextFit::leftEdge(*button(buy))) << buy;
    }
    EXPECT_LE(texts()[2]->width(), 104 * ctx.globals.xScale) << "the level on its bar";

    // Only the coins shrink, in the lobby already built, so the text that held the longest balance
    // must be at the design size again after one frame.
    editRecord(ctx, [](GameSettings& s) { s.totalAmount = 500; });
    frame();
    EXPECT_EQ(texts()[0]->fontSize(), 14) << "a short balance keeps the design size";
}

// What every button of the lobby asks for: an overlay, analytics reports, ad requests.
TEST_F(SceneMenuTest, EachButtonOpensItsOverlayOrAdWithItsReports) {
    // What one button should cause. The time and params are those of the overlay request, and are
    // not compared when overlay is empty.
    struct Case {
        std::string button;
        std::string overlay;  // "" when none
        int time;
        nlohmann::json params;
        std::vector<std::string> events;
        std::vector<std::string> ads;
    };
    // Star and Buy open the same shop but differ in the request: Star has no transition time and
    // passes showBuyAd. NextWorld and MoreGames ask for the same ad and are told apart only by
    // their event.
    const std::vector<Case> cases = {
        {"Star", "SceneBuyCoins", 0, {{"showBuyAd", true}}, {"openAdPage_MenuBuyAdStar"}, {}},
        {"Buy", "SceneBuyCoins", 150, nlohmann::json::object(), {}, {}},
        {"BuyCoins", "SceneBuyCoins", 150, nlohmann::json::object(), {}, {}},
        {"Buy2", "SceneBuyGems", 150, nlohmann::json::object(), {}, {}},
        {"Option", "SceneOption", 150, nlohmann::json::object(), {}, {}},
        {"NextWorld", "", 0, nullptr, {"openAdPage_MenuNextWorld"}, {"interstitial MenuMoreGames"}},
        {"MoreGames", "", 0, nullptr, {"openAdPage_MenuMoreGames"}, {"interstitial MenuMoreGames"}},
    };
    openLobby();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Reports of building the lobby, or of the case before, are dropped so that the lists hold
        // this button's alone.
        takeEvents();
        takeAds();
        scenes.requests.clear();
        // The lobby's own reports come with the release; the overlay (and its reports) a frame later.
        const Point at = centreOf(*touchable(c.button));
        // Press and release are sent by hand so that the events and ads can be read before any
        // frame runs; the overlay's own reports would otherwise be mixed in.
        stage.input().press(1, at);
        stage.input().release(1, at);
        EXPECT_EQ(takeEvents(), c.events);
        EXPECT_EQ(takeAds(), c.ads);
        frame();
        if (c.overlay.empty()) {
            EXPECT_TRUE(scenes.requests.empty());
            continue;
        }
        ASSERT_FALSE(scenes.requests.empty());
        // The requests were cleared before the press, so the first one is the button's own.
        const auto& r = scenes.requests.front();
        EXPECT_EQ(r.kind, "overlay");
        EXPECT_EQ(r.name, c.overlay);
        EXPECT_EQ(r.effect, SceneEffect::ZoomOutIn);
        EXPECT_EQ(r.time, c.time);
        EXPECT_EQ(r.params, c.params);
        // An overlay left up is modal and would keep the next case's button from being touched.
        if (!manager.overlayName().empty()) {  // the shops are the shop folder's; the options are ours
            manager.hideOverlay();
            frame();
        }
    }
}

TEST_F(SceneMenuTest, AComingSoonTileAsksForTheRewardedVideoOrPaysAtOnceInTheSimulator) {
    openLobby();
    // The coming-soon tiles lie to the right: scroll the row to its far end.
    dynamic_cast<ScrollView*>(view().childAt(2))->scrollTo({-1e9, 0});
    // The tile's position is read from the scrolled row, so a frame passes before the tap.
    frame();
    takeAds();
    takeEvents();
    tap("ComingSoon.1");
    EXPECT_EQ(takeAds(), std::vector<std::string>{"rewarded MenuComingSoon"});
    EXPECT_TRUE(takeEvents().empty()) << "no stage opening for a tile that is no world";
    EXPECT_FALSE(lobbyState()["entering"]);

    // Switched on with the lobby already built, so the tile has to look at the device when it is
    // tapped and not when it is made.
    device.simulator = true;
    scenes.requests.clear();
    const Point at = centreOf(*touchable("ComingSoon.1"));
    stage.input().press(1, at);
    stage.input().release(1, at);
    EXPECT_EQ(takeAds(), std::vector<std::string>{"bonus"});
    // The ad request is there on release, while the coins are looked for only after half a second:
    // 300,000 + 3,000 = 303,000.
    runtime.advance(500);
    EXPECT_EQ(ctx.gameSettings.totalAmount, 303000);
}

TEST_F(SceneMenuTest, TheMusicFollowsTheSoundSwitchWithinAFrame) {
    openLobby();
    ASSERT_EQ(musicPlays(), 1);
    EXPECT_EQ(audio.plays.back().channel, 1);
    EXPECT_EQ(audio.plays.back().loops, -1);
    runtime.advance(1000);
    EXPECT_EQ(musicPlays(), 1) << "started once while it plays";

    ctx.player.update([](GameSettings& s) { s.soundOn = false; });
    // One frame is all the lobby gets to notice the switch, in this direction and back.
    frame();
    EXPECT_FALSE(audio.isChannelPlaying(1));
    runtime.advance(1000);
    EXPECT_EQ(musicPlays(), 1);

    ctx.player.update([](GameSettings& s) { s.soundOn = true; });
    frame();
    // Switching on again starts the track anew, which adds a second play, rather than resuming the
    // first.
    EXPECT_EQ(musicPlays(), 2);
    EXPECT_TRUE(audio.isChannelPlaying(1));
}

TEST_F(SceneMenuTest, WithTheSoundOffNoMusicEverStarts) {
    // Must come before openLobby(), since a lobby built with the sound on starts its music
    // straight away.
    editRecord(ctx, [](GameSettings& s) { s.soundOn = false; });
    openLobby();
    runtime.advance(2000);
    EXPECT_EQ(musicPlays(), 0);
}

TEST_F(SceneMenuTest, TheInterstitialShowsOnlyOnceMoreThan60SecondsHavePassedSinceTheFirstStart) {
    defineStandInBoards();
    // The limit itself does not count: at 60 seconds nothing shows, at 61 the ad does.
    for (const auto [since, shown] : {std::pair{3, false}, std::pair{60, false}, std::pair{61, true}}) {
        SCOPED_TRACE(since);
        // The copy since = since is needed because a lambda cannot capture a structured binding by
        // name before C++20.
        editRecord(ctx, [this, since = since](GameSettings& s) { s.firstStartTime = now() - since; });
        takeEvents();
        takeAds();
        openLobby();
        EXPECT_EQ(takeEvents(), shown ? std::vector<std::string>{"openAdPage_MenuInterstitial"}
                                      : std::vector<std::string>{});
        EXPECT_EQ(takeAds(),
                  shown ? std::vector<std::string>{"interstitial Bootup"} : std::vector<std::string>{});
        // Leaves the lobby for a board, so that the next pass builds a new one and the elapsed
        // time is judged again.
        tap("SceneBoardDeer");
        runtime.advance(200);
    }
}

TEST_F(SceneMenuTest, LeavingStopsEverythingAndComingBackBuildsTheLobbyAfresh) {
    defineStandInBoards();
    openLobby();
    auto& scroll = *dynamic_cast<ScrollView*>(view().childAt(2));
    // Moves the row off its starting place, so that finding it at the start offset after the
    // return proves it was set afresh and not kept.
    scroll.scrollTo({-150, 0});
    frame();
    // Points into the lobby being left. It may be read after applyRequests(), while the scene is
    // still going, but not after the clock has run and the lobby is destroyed.
    const DisplayObject* firstDeer = touchable("SceneBoardDeer");

    const Point deer = centreOf(*firstDeer);
    stage.input().press(1, deer);
    stage.input().release(1, deer);
    // Hide, when starting: the world tiles no longer take touches, every task ends, all audio stops.
    const int stops = audio.stopAllCount;
    manager.applyRequests();
    EXPECT_EQ(audio.stopAllCount, stops + 1);
    // A second tap during the transition can therefore not enter a world again.
    EXPECT_FALSE(firstDeer->takesTouches());
    runtime.advance(200);
    EXPECT_EQ(manager.currentSceneName(), "SceneBoardDeer");
    EXPECT_FALSE(manager.isBuilt("SceneMenu"));
    EXPECT_TRUE(lobbyState().is_null());
    // Counted after the lobby has gone; twenty seconds on, a task that had survived and restarted
    // the music would have raised it.
    const int plays = musicPlays();
    runtime.advance(20000);
    EXPECT_EQ(musicPlays(), plays) << "no lobby task runs on the board";

    // Back from the board: a new lobby, Deer centred, the level computed anew.
    editRecord(ctx, [](GameSettings& s) { s.totalScore = 450; });
    scenes.gotoScene("SceneMenu", SceneEffect::Fade, 100, nlohmann::json::object());
    runtime.advance(200);
    EXPECT_EQ(manager.currentSceneName(), "SceneMenu");
    EXPECT_EQ(lobbyState()["level"], 5);
    // The place is compared with the lobby's own start offset, which for a player coming back from
    // Deer is the one that centres Deer.
    EXPECT_DOUBLE_EQ(lobbyState()["carouselOffset"].get<double>(), lobbyState()["startOffset"].get<double>());
    EXPECT_NEAR(centreOf(*touchable("SceneBoardDeer")).x, ctx.globals.xCenter, 1e-9);
    EXPECT_FALSE(lobbyState()["entering"]);
}

TEST_F(SceneMenuTest, AnOverlayDoesNotHideTheLobby) {
    openLobby();
    tap("Option");
    ASSERT_EQ(manager.overlayName(), "SceneOption");
    const int plays = musicPlays();
    ctx.player.credit(1000);
    frame();
    // 300,000 + 1,000, credited while the options cover the lobby.
    EXPECT_EQ(texts()[0]->text(), "301,000") << "the balance beneath still refreshes";
    EXPECT_EQ(musicPlays(), plays);
    EXPECT_TRUE(audio.isChannelPlaying(1));
    // The tile still exists beneath; the search for touchables just does not reach past a modal
    // overlay.
    EXPECT_EQ(stage.findTouchable("SceneBoardDeer"), nullptr) << "the overlay is modal";
}
