/*
 * Plays the jungle mini game in two layers: first the rules of a round on their own, then the
 * overlay driven by touches on the fixture's stage. A game goes from the title, through the open
 * tiles 1000 ms later, to the total-win screen 1000 ms after the last pick and the close 3000 ms
 * after it. Prizes come from the context's random stream, one draw per accepted pick, so a test
 * foretells them by drawing from a copy before it taps. The coins reach the balance by a count-up,
 * which is why balances are read 450 ms or more after a tap.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "bonus/BonusFixture.h"
#include "bonus/MiniJungleLayout.h"
#include "bonus/OverlayParams.h"
#include "bonus/SceneMiniJungle.h"
#include "core/UtilityBasic.h"
#include "platform/Image.h"
#include "platform/Shapes.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "slots/MiniGame.h"
#include "slots/MiniJungleRound.h"

namespace {

constexpr const char* kMini = "SceneMiniJungle";
constexpr const char* kOpenSound = "assets/sound/openSoundJungle.wav";
constexpr const char* kPickSound = "assets/sound/winLineSound.wav";
constexpr const char* kTotalSound = "assets/sound/megaWinSound.wav";

Point at(Point design) {
    return {240 + 0.75 * design.x, 160 + 0.75 * design.y};
}

// The prizes the game's outcome stream will give, drawn from a copy of it.
std::vector<std::int64_t> nextPrizes(const Random& random, int n, int maxMultiplier, std::int64_t minBonus) {
    // Works on a copy, so looking ahead does not move the real stream. Call it before the picks it
    // foretells; each pick made earlier would shift the list by one.
    Random copy = random;
    std::vector<std::int64_t> prizes;
    for (int i = 0; i < n; ++i)
        prizes.push_back(miniGamePrize(copy, maxMultiplier, minBonus));
    return prizes;
}

struct MiniJungle : BonusTest {
    // The usual game: three picks, each worth 1000 times 1 to 5, or the flat 100 that the prize
    // rule can also give. A test changes it before opening the scene.
    nlohmann::json params = {{"miniGameMaxMultiplier", 5}, {"miniGameMinBonus", 1000}, {"miniGameClick", 3}};

    // Valid only while the overlay is built; once it has closed there is no view to refer to.
    Group& view() { return *scenes.viewOf(kMini); }
    template <class T>
    T& child(std::size_t i) {
        auto* o = dynamic_cast<T*>(view().childAt(i));
        EXPECT_NE(o, nullptr) << "child " << i;
        return *o;
    }
    // Children in build order: dim, 6 tiles, 6 open stones, 4 labels, 6 prize texts, picks left,
    // total, 6 effects, title, total-win picture, its shadow, its amount.
    Image& tile(int k) { return child<Image>(static_cast<std::size_t>(k)); }
    Image& openTile(int k) { return child<Image>(6 + static_cast<std::size_t>(k)); }
    Image& label(int i) { return child<Image>(13 + static_cast<std::size_t>(i)); }
    Text& prizeText(int k) { return child<Text>(16 + static_cast<std::size_t>(k)); }
    Text& picksLeft() { return child<Text>(23); }
    Text& total() { return child<Text>(24); }
    Sprite& effect(int k) { return child<Sprite>(24 + static_cast<std::size_t>(k)); }
    Image& title() { return child<Image>(31); }
    Image& totalWinPicture() { return child<Image>(32); }
    Text& totalWinShadow() { return child<Text>(33); }
    Text& totalWin() { return child<Text>(34); }

    // Fully shown, then the 1000 ms until the tiles come.
    double openTiles() {
        const double shown = open(kMini, params);
        until(shown + 1000);
        return shown;
    }
    // The result tells whether something on the stage took the release, which is not the same as a
    // pick being made.
    bool releaseAt(Point p, int finger = 1) {
        stage.input().press(finger, p);
        return stage.input().release(finger, p);
    }
};

}  // namespace

TEST(MiniJungleRound, TakesEachTileOnceAndNoMorePicksThanItHas) {
    struct Case {
        const char* name;
        int clicks;
        std::vector<int> taps;
        std::vector<int> picked;
    };
    const Case cases[] = {
        {"three different tiles", 3, {4, 1, 6}, {4, 1, 6}},
        {"a tile twice", 3, {2, 2, 5, 2, 3}, {2, 5, 3}},
        {"tapping every tile", 3, {1, 2, 3, 4, 5, 6}, {1, 2, 3}},
        {"tiles that do not exist", 3, {0, 7, -1, 3}, {3}},
        {"one pick", 1, {6, 5}, {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MiniJungleRules rules;
        rules.clicks = c.clicks;
        rules.minBonus = 1000;
        MiniJungleRound round(rules);
        Random random(5);
        // The round has to be opened first. This refused pick comes before the expected prizes are
        // drawn, so it has no part in them.
        EXPECT_FALSE(round.pick(1, random).ok) << "nothing can be picked before the tiles are open";
        round.open();
        // The multiplier 5 is not set on the rules above, so it has to agree with their default.
        const auto expected = nextPrizes(random, static_cast<int>(c.picked.size()), 5, 1000);
        std::vector<int> picked;
        std::int64_t sum = 0;
        for (const int tile : c.taps) {
            const auto pick = round.pick(tile, random);
            if (pick.ok) {
                picked.push_back(tile);
                // The index counts accepted picks, so a refused tap must not draw from the stream.
                // For the taps 2, 2, 5 the second is refused and tile 5 must still get
                // expected[1].
                EXPECT_EQ(pick.coins, expected[picked.size() - 1])
                    << "the shared prize rule on the outcome stream";
                sum += pick.coins;
            }
        }
        EXPECT_EQ(picked, c.picked);
        EXPECT_EQ(round.totalBonusAmount(), sum);
        EXPECT_EQ(round.picksLeft(), c.clicks - static_cast<int>(picked.size()));
        // The case with three tiles that do not exist makes one pick of its three, so its round is
        // still going and this check is passed over.
        if (round.isOver()) {
            for (int k = 1; k <= 6; ++k)
                EXPECT_FALSE(round.isPickable(k)) << "no tile is pickable once every pick is made";
        }
    }
}

// A minimum prize near the top of the 64-bit range: every prize and the total stop at it.
TEST(MiniJungleRound, TheTotalOfHugePrizesSaturates) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    MiniJungleRules rules;
    rules.minBonus = kMax / 2;
    bool saturated = false;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        MiniJungleRound round(rules);
        round.open();
        Random random(seed);
        // Three prizes near the 64-bit limit overflow a 64-bit sum, so the true sum is kept in 128
        // bits and cut to the limit only for the comparison.
        __int128 sum = 0;
        for (int tile = 1; tile <= rules.clicks; ++tile) {
            const std::int64_t coins = round.pick(tile, random).coins;
            EXPECT_GT(coins, 0);
            sum += coins;
        }
        EXPECT_EQ(round.totalBonusAmount(), sum > kMax ? kMax : static_cast<std::int64_t>(sum));
        // Remembers whether some seed really went past the limit. With a minimum of half the range
        // two single prizes still fit and a third does not, and a prize of 100 can keep a round
        // below it.
        saturated |= sum > kMax;
    }
    EXPECT_TRUE(saturated) << "some round passes the range";
}

TEST(MiniJungleRound, ParametersThatCannotMakeAGameAreBroughtIntoRange) {
    struct Case {
        int maxMultiplier;
        std::int64_t minBonus;
        int clicks;
        MiniJungleRules rules;
    };
    // The multiplier is at least 1, the minimum bonus at least 0, and the picks lie between 1 and
    // the number of tiles, so 0 picks become 1 and 9 become 6.
    const Case cases[] = {
        {5, 1000, 3, {5, 1000, 3}},
        {0, 1000, 0, {1, 1000, 1}},
        {-7, -50, 9, {1, 0, 6}},
    };
    for (const Case& c : cases) {
        OverlayParams params;
        params.miniGameMaxMultiplier = c.maxMultiplier;
        params.miniGameMinBonus = c.minBonus;
        params.miniGameClick = c.clicks;
        const MiniJungleRules rules = MiniJungleRules::from(params.miniGameMaxMultiplier,
                                                            params.miniGameMinBonus, params.miniGameClick);
        EXPECT_EQ(rules.maxMultiplier, c.rules.maxMultiplier);
        EXPECT_EQ(rules.minBonus, c.rules.minBonus);
        EXPECT_EQ(rules.clicks, c.rules.clicks);
    }
}

TEST_F(MiniJungle, LaysOutItsObjectsOnTheBoardFrame) {
    open(kMini, params);
    ASSERT_EQ(view().numChildren(), 35u);
    const Rect& dim = child<Rect>(0);
    EXPECT_DOUBLE_EQ(dim.alpha, 0.9);
    EXPECT_DOUBLE_EQ(dim.width(), 480);
    // The view begins at 25, half of the 320 - 270 left over, and the strip takes 25 * 0.75 =
    // 18.75 more. The layer therefore runs from 43.75 to 295.
    EXPECT_DOUBLE_EQ(dim.y - dim.height() / 2, 25 + 25 * 0.75)
        << "a 25-unit strip along the top stays bright";
    EXPECT_DOUBLE_EQ(dim.y + dim.height() / 2, 25 + 270) << "down to the screen's bottom, not past it";

    // The tiles are numbered down each column before the next one: 1 above 2, then 3 above 4.
    // Columns are 640 / 3 design units apart and rows 126, so tile 1 has its centre at (80,
    // 153.25) and tile 2 at (80, 247.75).
    const Point centres[] = {{-213.333333333333, -9}, {-213.333333333333, 117}, {0, -9}, {0, 117},
                             {213.333333333333, -9},  {213.333333333333, 117}};
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        const Point c = at(centres[k - 1]);
        EXPECT_EQ(tile(k).id, std::to_string(k));
        EXPECT_EQ(tile(k).file(), "assets/jungle/bonus.png");
        EXPECT_NEAR(tile(k).x, c.x, 1e-9);
        EXPECT_NEAR(tile(k).y, c.y, 1e-9);
        EXPECT_NEAR(tile(k).xScale, 0.75 / 1.3, 1e-12);
        // The stones are in place from the start but fully transparent under the title; it is
        // their alpha that changes later, not their position.
        EXPECT_EQ(tile(k).alpha, 0);
        EXPECT_EQ(openTile(k).file(), "assets/jungle/bonusOpen.png");
        EXPECT_NEAR(openTile(k).x, c.x, 1e-9);
        EXPECT_EQ(openTile(k).alpha, 0);
        EXPECT_EQ(prizeText(k).text(), "");
        // The prize stands 50.4 design units above the centre of its stone, 37.8 on the content:
        // for tile 1 at 153.25 - 37.8 = 115.45.
        EXPECT_NEAR(prizeText(k).y, c.y - 0.75 * 50.4, 1e-9);
        EXPECT_EQ(prizeText(k).fontSize(), 15);
        EXPECT_NEAR(effect(k).x, c.x, 1e-9);
        // A cell is 160 by 94.5 on the content and the effect is taken as 96 square, so it is
        // stretched by about 1.667 across and 0.984 down.
        EXPECT_NEAR(effect(k).xScale * 96, 0.75 * 640 / 3, 1e-9) << "an effect fills its cell";
        EXPECT_NEAR(effect(k).yScale * 96, 0.75 * 126, 1e-9);
        EXPECT_EQ(effect(k).alpha, 0);
        EXPECT_EQ(effect(k).sheet().numFrames, 40);
    }
    // The third entry labels the total and the fourth labels the picks left, though the fourth
    // stands further left on the screen.
    const std::pair<const char*, Point> labels[] = {{"assets/jungle/bonus1.png", {0, -139.5}},
                                                    {"assets/jungle/bonus2.png", {0, -117}},
                                                    {"assets/jungle/bonus3.png", {80, -94.5}},
                                                    {"assets/jungle/bonus4.png", {-160, -94.5}}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(label(i).file(), labels[i].first);
        EXPECT_NEAR(label(i).y, at(labels[i].second).y, 1e-9);
        EXPECT_NEAR(label(i).x, at(labels[i].second).x, 1e-9);
        EXPECT_FALSE(label(i).isVisible);
    }
    EXPECT_NEAR(picksLeft().x, at({-56, -94.5}).x, 1e-9);
    const Image& totalLabel = label(2);
    // The total is placed from the right edge of its label plus 4.5, and its anchor at 0 makes x
    // the left edge of the text. A longer amount therefore grows to the right and does not run
    // back over the label.
    EXPECT_NEAR(total().x, totalLabel.x + totalLabel.width() * totalLabel.xScale / 2 + 0.75 * 6, 1e-9)
        << "the total stands just after its label";
    EXPECT_EQ(total().anchorX, 0);
    EXPECT_NEAR(total().y, at({240, -94.5}).y, 1e-9);
    EXPECT_FALSE(picksLeft().isVisible);
    EXPECT_FALSE(total().isVisible);
    EXPECT_EQ(title().file(), "assets/graphics/bonusGame.png");
    EXPECT_TRUE(title().isVisible);
    EXPECT_NEAR(title().xScale, 0.375, 1e-12);
    EXPECT_EQ(totalWinPicture().file(), "assets/graphics/freeSpinsWon.png");
    EXPECT_FALSE(totalWinPicture().isVisible);
    EXPECT_NEAR(totalWinShadow().y, at({2, 24.5}).y, 1e-9);
    EXPECT_NEAR(totalWin().y, at({0, 22.5}).y, 1e-9);
    EXPECT_FALSE(totalWin().isVisible || totalWinShadow().isVisible);
}

TEST_F(MiniJungle, AGameFromTheTitleToTheClose) {
    int freespin = 0;
    boardTimers.freespinTimerId = runtime.performWithDelay(700, [&freespin] { ++freespin; });
    runtime.pause(boardTimers.freespinTimerId);
    // Drawn before the overlay opens, so the test also holds that opening and showing the title
    // take nothing from the stream.
    const auto prizes = nextPrizes(ctx.random, 3, 5, 1000);
    const std::int64_t before = coins();

    const double shown = open(kMini, params);
    ASSERT_EQ(audio.plays.size(), 1u);
    EXPECT_EQ(audio.plays[0].file, kOpenSound);
    EXPECT_EQ(audio.plays[0].channel, 4);
    EXPECT_EQ(state()["phase"], "title");

    until(shown + 999);
    // The refused release is made one millisecond before the tiles open, and picksMade further
    // down shows that it was not kept for later.
    EXPECT_FALSE(releaseAt(at(MiniJungleLayout::tileCentre(1)))) << "no tile takes a touch under the title";
    EXPECT_EQ(stage.findTouchable("1"), nullptr);
    until(shown + 1000);
    EXPECT_FALSE(title().isVisible);
    EXPECT_EQ(picksLeft().text(), "3");
    EXPECT_EQ(total().text(), "0");
    EXPECT_TRUE(picksLeft().isVisible && total().isVisible && label(0).isVisible && label(3).isVisible);
    EXPECT_EQ(state()["pickable"], (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(state()["picksMade"], 0) << "the early touch picked nothing";

    // Pick 1: tile 4.
    ASSERT_TRUE(tap("4"));
    // A tap does not move the clock, so this is the exact moment of the pick, and the fade and the
    // effect are measured from it.
    const double first = runtime.msSinceStart();
    EXPECT_EQ(audio.plays.back().file, kPickSound);
    EXPECT_EQ(audio.plays.back().channel, 4);
    EXPECT_EQ(prizeText(4).text(), "+" + UtilityBasic::comma(prizes[0]));
    EXPECT_EQ(prizeText(4).alpha, 1);
    EXPECT_EQ(picksLeft().text(), "2");
    EXPECT_EQ(total().text(), UtilityBasic::comma(prizes[0]));
    EXPECT_EQ(effect(4).alpha, 1);
    EXPECT_TRUE(effect(4).isPlaying());
    EXPECT_EQ(effect(4).frame(), 1);
    runtime.advance(500);
    // The fades move once a frame, so halfway through their 1000 ms the alpha is only near 0.5.
    EXPECT_NEAR(tile(4).alpha, 0.5, 0.04) << "the stone opens over 1000 ms";
    EXPECT_NEAR(openTile(4).alpha, 0.5, 0.04);
    EXPECT_EQ(coins(), before + prizes[0]) << "credited within 450 ms";
    until(first + 1000);
    EXPECT_EQ(effect(4).alpha, 0);
    EXPECT_EQ(tile(4).alpha, 0);
    EXPECT_EQ(openTile(4).alpha, 1);
    // With picks left there is no time limit: five seconds on, the game still waits and the first
    // stone has not closed.
    until(first + 5000);
    EXPECT_EQ(openTile(4).alpha, 1) << "the picked stone stays open";
    EXPECT_EQ(prizeText(4).alpha, 1) << "with its prize";
    EXPECT_TRUE(prizeText(4).isVisible);

    // The last two picks fall in the same moment, so the close is counted from a moment they
    // share.
    ASSERT_TRUE(tap("1"));
    EXPECT_EQ(state()["picksLeft"], 1);
    ASSERT_TRUE(tap("6"));
    const double last = runtime.msSinceStart();
    EXPECT_EQ(picksLeft().text(), "0");
    const std::int64_t sum = prizes[0] + prizes[1] + prizes[2];
    EXPECT_EQ(total().text(), UtilityBasic::comma(sum));
    EXPECT_TRUE(state()["pickable"].empty());
    // The close is set by the last pick, not by the total-win screen, which comes 1000 ms later
    // and so stays up for 2000 ms.
    EXPECT_DOUBLE_EQ(state()["closesInSeconds"].get<double>(), 3.0);
    EXPECT_EQ(tile(2).alpha, 1) << "the tiles not picked stay until the total-win screen";

    until(last + 999);
    EXPECT_FALSE(totalWin().isVisible);
    EXPECT_EQ(picksLeft().text(), "0");
    EXPECT_TRUE(picksLeft().isVisible);
    until(last + 1000);
    EXPECT_EQ(audio.plays.back().file, kTotalSound);
    EXPECT_EQ(audio.plays.back().channel, 4);
    // The picked and the unpicked tiles go together here, to leave the picture and the amount
    // alone on the screen.
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(tile(k).alpha, 0) << k;
        EXPECT_EQ(openTile(k).alpha, 0) << k;
        EXPECT_FALSE(prizeText(k).isVisible) << k;
    }
    EXPECT_FALSE(picksLeft().isVisible || total().isVisible || label(1).isVisible);
    EXPECT_TRUE(totalWinPicture().isVisible && totalWin().isVisible && totalWinShadow().isVisible);
    EXPECT_EQ(totalWin().text(), UtilityBasic::comma(sum));
    EXPECT_EQ(state()["totalWinText"], UtilityBasic::comma(sum));
    EXPECT_EQ(coins(), before + sum) << "the balance has risen by exactly the total shown";

    until(last + 2999);
    EXPECT_EQ(scenes.overlayName(), kMini);
    EXPECT_EQ(freespin, 0);
    until(last + 3000);
    EXPECT_EQ(scenes.overlayName(), "");
    EXPECT_FALSE(scenes.isBuilt(kMini));
    // The free spin was paused with 700 ms left and goes on at the close, so it is due at 3000 +
    // 700.
    until(last + 3700);
    EXPECT_EQ(freespin, 1) << "the board's free spin goes on after the game";
    EXPECT_EQ(coins(), before + sum);
    EXPECT_EQ(runtime.pendingTimerCount(), 0u);
}

TEST_F(MiniJungle, FastTapsCreditExactlyThePrizesRevealedAndSaveThem) {
    params["miniGameMinBonus"] = 100'000'000;  // a bet of 10,000,000 per line
    const auto prizes = nextPrizes(ctx.random, 3, 5, 100'000'000);
    const std::int64_t before = coins();
    openTiles();
    // Two fingers at once, then every tile in one frame, twice over.
    stage.input().setMultitouch(true);
    // Tile 2 is pressed first but tile 5 is released first. The release picks, so the prizes must
    // come in the order 5, 2.
    stage.input().press(1, at(MiniJungleLayout::tileCentre(2)));
    stage.input().press(2, at(MiniJungleLayout::tileCentre(5)));
    stage.input().release(2, at(MiniJungleLayout::tileCentre(5)));
    stage.input().release(1, at(MiniJungleLayout::tileCentre(2)));
    // One pick is left when this begins: tile 1 takes it and the other taps must change nothing. A
    // tile that takes no more touches makes tap() return false, which is expected here and so not
    // checked.
    for (int round = 0; round < 2; ++round) {
        for (int k = 1; k <= 6; ++k)
            tap(std::to_string(k));
    }
    const nlohmann::json s = state();
    ASSERT_EQ(s["picksMade"], 3);
    EXPECT_EQ(s["prizes"][0]["tile"], 5);
    EXPECT_EQ(s["prizes"][1]["tile"], 2);
    EXPECT_EQ(s["prizes"][2]["tile"], 1);
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(s["prizes"][i]["coins"], prizes[i]);
        const std::int64_t p = prizes[i];
        // A prize is either the flat 100 or the minimum bonus times a whole number from 1 to 5.
        EXPECT_TRUE(p == 100 || (p % 100'000'000 == 0 && p >= 100'000'000 && p <= 500'000'000)) << p;
        sum += p;
    }
    EXPECT_EQ(s["totalBonusAmount"], sum);
    // The picks were all made at one moment, so their three count-ups run side by side. If one of
    // them wrote a balance worked out at its start, it would wipe out what the others had added.
    runtime.advance(450);
    EXPECT_EQ(coins(), before + sum) << "overlapping count-ups each add only their own prize";
    // Read after the count-up, so the saved amount has to be the full one and not a value from
    // halfway.
    std::ifstream file(dir.path() / "gamesettings.json");
    EXPECT_EQ(nlohmann::json::parse(file)["totalAmount"], before + sum) << "saved";
    runtime.advance(5000);
    EXPECT_EQ(coins(), before + sum);
}

TEST_F(MiniJungle, OnlyAReleaseOverAPickableTilePicks) {
    openTiles();
    const Point centre = at(MiniJungleLayout::tileCentre(3));
    stage.input().press(1, centre);
    runtime.advance(500);
    EXPECT_EQ(state()["picksMade"], 0) << "the press does nothing";
    // The lower row ends at 117 + 63 = 180 design units, so 200 lies below every tile and still on
    // the content.
    const Point belowGrid = at({0, 200});
    stage.input().move(1, belowGrid);
    stage.input().release(1, belowGrid);
    EXPECT_EQ(state()["picksMade"], 0) << "released away from every tile";
    stage.input().press(1, centre);
    // A cancelled touch must also let go of the tile, or the tap that follows could not pick it.
    stage.input().cancel(1);
    EXPECT_EQ(state()["picksMade"], 0) << "a cancelled touch";
    ASSERT_TRUE(tap("3"));
    runtime.advance(100);
    // The release is taken, so it does not fall through to what lies beneath, and yet it makes no
    // pick.
    EXPECT_TRUE(releaseAt(centre)) << "the fading tile still holds the finger...";
    EXPECT_EQ(state()["picksMade"], 1) << "...but a second touch while it fades picks nothing";
    EXPECT_EQ(audio.countPlays(kPickSound), 1);
}

// A tap that slides from one tile onto another picks the tile under the release; sliding onto a
// tile already picked picks nothing.
TEST_F(MiniJungle, ASlidingTapPicksTheTileItIsReleasedOver) {
    openTiles();
    stage.input().press(1, at(MiniJungleLayout::tileCentre(1)));
    stage.input().move(1, at(MiniJungleLayout::tileCentre(3)));
    stage.input().release(1, at(MiniJungleLayout::tileCentre(3)));
    nlohmann::json s = state();
    ASSERT_EQ(s["picksMade"], 1);
    EXPECT_EQ(s["prizes"][0]["tile"], 3);

    // No move is sent this time, so the place of the release alone must decide. Tile 2, where the
    // finger went down, must not be picked in its stead.
    stage.input().press(1, at(MiniJungleLayout::tileCentre(2)));
    stage.input().release(1, at(MiniJungleLayout::tileCentre(3)));
    s = state();
    EXPECT_EQ(s["picksMade"], 1) << "released over the tile already picked";
    EXPECT_EQ(audio.countPlays(kPickSound), 1);
}

// Prizes of the top bet stay within their open stones, and the total after its label, short of the
// screen's right edge; the picks left between the labels; the total-win screen's amount fits its
// picture.
TEST_F(MiniJungle, LargePrizesStayInsideTheirRooms) {
    // With the multiplier up to 5 a single prize can reach 500,000,000,000,000, so the texts have
    // to be made to fit.
    params["miniGameMinBonus"] = 100'000'000'000'000;
    const double shown = openTiles();
    for (const char* id : {"1", "3", "5"})
        ASSERT_TRUE(tap(id));
    // The screen ends at 320 design units, so 312 keeps a margin of 8, or 6 on the content: the
    // total must end by 474.
    const double right = at({312, 0}).x;
    EXPECT_GE(total().x, label(2).x + label(2).width() * label(2).xScale / 2) << "after its label";
    EXPECT_LE(total().x + total().width(), right + 1e-9) << total().text();
    for (int k : {1, 3, 5}) {
        const Point c = at(MiniJungleLayout::tileCentre(k));
        const double stone = openTile(k).width() * openTile(k).xScale;
        EXPECT_LE(prizeText(k).room, stone) << "the stone is its box";
        EXPECT_LE(prizeText(k).width(), prizeText(k).room) << prizeText(k).text();
        EXPECT_NEAR(prizeText(k).x, c.x, 1e-9);
    }
    EXPECT_GT(picksLeft().room, 0);
    // The text is centred in its room, so half the room to each side has to clear the label before
    // it and the label after it.
    EXPECT_GE(picksLeft().x - picksLeft().room / 2, label(3).x + label(3).width() * label(3).xScale / 2)
        << "after its label";
    EXPECT_LE(picksLeft().x + picksLeft().room / 2, label(2).x - label(2).width() * label(2).xScale / 2)
        << "short of the total's label";
    // The tiles come 1000 ms after fully shown and all three are picked at that moment; the
    // total-win screen follows 1000 ms later, and 100 ms are added for slack.
    until(shown + 1000 + 1000 + 100);
    ASSERT_TRUE(totalWin().isVisible);
    EXPECT_LE(totalWin().width(), 0.75 * 480 + 1e-9) << totalWin().text();
    // An amount made smaller to fit needs its shadow made smaller by as much, or the two would no
    // longer lie over each other.
    EXPECT_EQ(totalWinShadow().fontSize(), totalWin().fontSize()) << "the shadow matches";
}

TEST_F(MiniJungle, WithSoundOffNothingPlaysAndTheGameIsTheSame) {
    editRecord(ctx, [](GameSettings& s) { s.soundOn = false; });
    const std::int64_t before = coins();
    const double shown = openTiles();
    for (const char* id : {"1", "3", "5"})
        ASSERT_TRUE(tap(id));
    // The picks fell at 1000 ms, so this is the very moment of the close: silence must not delay
    // the steps of the game.
    until(shown + 1000 + 3000);
    EXPECT_TRUE(audio.plays.empty());
    EXPECT_EQ(scenes.overlayName(), "");
    EXPECT_GT(coins(), before);
}

TEST_F(MiniJungle, LeavingMidGameKeepsEveryPrizeRevealedAndLeavesNothingRunning) {
    scenes.define("SceneOther", [] { return std::make_unique<Scene>(); });
    int autospin = 0;
    boardTimers.autospinTimerId = runtime.performWithDelay(300, [&autospin] { ++autospin; });
    runtime.pause(boardTimers.autospinTimerId);
    // Two of the three picks are used, so the game is left with no close set by a last pick.
    const auto prizes = nextPrizes(ctx.random, 2, 5, 1000);
    const std::int64_t before = coins();
    openTiles();
    ASSERT_TRUE(tap("2"));
    ASSERT_TRUE(tap("3"));
    scenes.gotoScene("SceneOther", SceneEffect::None, 0);
    scenes.removeScene(kBoard);
    scenes.applyRequests();
    EXPECT_FALSE(scenes.isBuilt(kMini));
    EXPECT_TRUE(state().is_null());
    EXPECT_EQ(stage.transitions().activeCount(), 0u) << "no fade goes on without its scene";
    // The count-ups were started by taps in a scene that has since been removed, so the credit
    // must not depend on that scene being there.
    runtime.advance(450);
    EXPECT_EQ(coins(), before + prizes[0] + prizes[1]) << "both prizes shown were credited in full";
    runtime.advance(5000);
    EXPECT_EQ(coins(), before + prizes[0] + prizes[1]);
    // The timer had 300 ms left when it was paused and has run out well within the time advanced
    // since.
    EXPECT_EQ(autospin, 1) << "handed back once when the overlay went";
    EXPECT_EQ(runtime.pendingTimerCount(), 0u);
}

TEST_F(MiniJungle, OpeningAgainStartsWithNothingWonAndEveryPick) {
    const double shown = openTiles();
    for (const char* id : {"4", "5", "6"})
        ASSERT_TRUE(tap(id));
    // The game must have closed by itself first, so that the next opening builds a new round
    // instead of showing the old one.
    until(shown + 1000 + 3000);
    ASSERT_EQ(scenes.overlayName(), "");
    open(kMini, params);
    EXPECT_EQ(state()["picksLeft"], 3);
    EXPECT_EQ(state()["totalBonusAmount"], 0);
    EXPECT_TRUE(state()["prizes"].empty());
    EXPECT_EQ(state()["phase"], "title");
}
