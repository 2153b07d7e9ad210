/*
 * Opens the four celebration overlays through the real scene manager and checks what they draw,
 * when they close and what they leave behind. Time moves only when a test advances the runtime, so
 * a deadline can be checked one millisecond before it and again at it. Two origins matter: bursts
 * are timed from the build of the scene, while the close, the level report and the ad are timed
 * from the moment it is fully shown, which open() returns. Requests to the scene manager are
 * queued, so a test that hides or removes a scene must apply them or run a frame before it looks
 * at the result.
 */
#include <gtest/gtest.h>

#include <functional>

#include "bonus/BonusFixture.h"
#include "bonus/BurstGrid.h"
#include "bonus/SceneCelebration.h"
#include "platform/Image.h"
#include "platform/Shapes.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

namespace {

using Celebrations = BonusTest;

// Content position of a design-unit location on the fixture's 480 x 270 view (scale 0.75).
Point at(double x, double y) {
    // The content is 480 x 320 with its centre at (240, 160), and the 270-high view leaves 25
    // above and below. The design point (80, -38) gives 240 + 60 = 300 and 160 - 28.5 = 131.5.
    return {240 + 0.75 * x, 160 + 0.75 * y};
}

void expectAt(const DisplayObject& o, Point p, const std::string& what) {
    EXPECT_NEAR(o.x, p.x, 1e-9) << what;
    EXPECT_NEAR(o.y, p.y, 1e-9) << what;
}

// Compares red, green and blue only; a difference in alpha goes unnoticed here.
bool near(const Rgba& c, const Colour& k) {
    return std::abs(c.r - k.r) < 1e-9 && std::abs(c.g - k.g) < 1e-9 && std::abs(c.b - k.b) < 1e-9;
}

// One text and the copy behind it. The location and the shadow are in design units, the shadow
// being an offset from the location, so {2, 2} ends up 1.5 content units right and down. The size
// is compared with the font size as it stands, without the 0.75.
struct ShadowedText {
    std::string content;
    double size;
    Colour colour;
    Point location, shadow;
};

// One overlay as it should look for given parameters and a given score. The score matters to the
// level-clear scene alone, which takes its level from the record and not from the parameters.
struct LookCase {
    const char* scene;
    nlohmann::json params;
    double totalScore;
    const char* picture;
    Point pictureAt;
    std::vector<ShadowedText> titles;  // written under the texts, not reported as shown amounts
    std::vector<ShadowedText> texts;
    int bursts;
};

const Colour kGold = GlobalVariable::RouletteGold;
const Colour kRed = GlobalVariable::RouletteRed;
const Colour kTitleGold = {1, 0.82, 0.25, 1};
const std::vector<ShadowedText> kFreeSpinTitles = {{"FREE", 56, kTitleGold, {80, -38}, {2, 2}},
                                                   {"SPINS!", 56, kTitleGold, {80, 32}, {2, 2}}};
const std::vector<ShadowedText> kTotalWinTitles = {{"TOTAL WIN", 34, kTitleGold, {0, -52}, {2, 2}}};
const std::vector<ShadowedText> kLevelUpTitles = {
    {"LEVEL UP!", 29, {1, 0.97, 0.9, 1}, {0, -109.5}, {1.5, 1.5}}};
const std::vector<ShadowedText> kMegaWinTitles = {{"MEGA WIN!", 66, kTitleGold, {0, -37}, {3, 3}}};

}  // namespace

TEST_F(Celebrations, EachShowsItsDimLayerPictureShadowedTextsAndBurstsInOrder) {
    // The level cases fit the score divided by 100 and rounded up: 0.5 and 100 give level 1, 150.5
    // gives level 2. A bonus that is not passed is shown as 0, and the mega win shows no amount
    // even when it is handed a parameter.
    const LookCase cases[] = {
        {"SceneBonusFreeSpin",
         {{"freeSpinNumber", 8}},
         1,
         "assets/graphics/freeSpins.png",
         {0, 0},
         kFreeSpinTitles,
         {{"8", 80, kGold, {-168, -6.75}, {2, 2}}},
         0},
        {"SceneBonusFreeSpinTotalWin",
         {{"freeSpinTotalWin", 0}},
         1,
         "assets/graphics/freeSpinsWon.png",
         {0, 0},
         kTotalWinTitles,
         {{"0", 46, kGold, {0, 22.5}, {2, 2}}},
         9},
        {"SceneBonusFreeSpinTotalWin",
         {{"freeSpinTotalWin", 1234567}},
         1,
         "assets/graphics/freeSpinsWon.png",
         {0, 0},
         kTotalWinTitles,
         {{"1,234,567", 46, kGold, {0, 22.5}, {2, 2}}},
         9},
        {"SceneBonusLevelClear",
         {{"levelUpBonus", 300000}},
         100,
         "assets/graphics/unlock.png",
         {0, -13.5},
         kLevelUpTitles,
         {{"1", 45, kRed, {0, -13.5}, {1, 2}}, {"Bonus: 300,000", 16, kRed, {0, 63}, {1, 2}}},
         16},
        {"SceneBonusLevelClear",
         {{"levelUpBonus", 10000}},
         150.5,
         "assets/graphics/unlock.png",
         {0, -13.5},
         kLevelUpTitles,
         {{"2", 45, kRed, {0, -13.5}, {1, 2}}, {"Bonus: 10,000", 16, kRed, {0, 63}, {1, 2}}},
         16},
        {"SceneBonusLevelClear",
         {},
         0.5,
         "assets/graphics/unlock.png",
         {0, -13.5},
         kLevelUpTitles,
         {{"1", 45, kRed, {0, -13.5}, {1, 2}}, {"Bonus: 0", 16, kRed, {0, 63}, {1, 2}}},
         16},
        {"SceneBonusMegaWin",
         {{"freeSpinNumber", 8}},
         1,
         "assets/graphics/megaWin.png",
         {0, -27},
         kMegaWinTitles,
         {},
         16},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.params.dump());
        // The score has to be in the record before the overlay opens, because the level is written
        // into its text then.
        editRecord(ctx, [&](GameSettings& s) { s.totalScore = c.totalScore; });
        open(c.scene, c.params);
        Group* view = scenes.viewOf(c.scene);
        ASSERT_NE(view, nullptr);
        std::vector<ShadowedText> written = c.titles;
        written.insert(written.end(), c.texts.begin(), c.texts.end());
        // A dim layer and a picture, two objects for each text, then the bursts. The level clear
        // with its title and two texts has 2 + 2 * 3 + 16 = 24 children, the free-spin award 2 + 2
        // * 3 + 0 = 8.
        ASSERT_EQ(view->numChildren(), 2 + 2 * written.size() + static_cast<std::size_t>(c.bursts));

        // The casts here and below check the kind of object at each index, so a change in the
        // build order fails even if the number of children stays the same.
        const auto* dim = dynamic_cast<const Rect*>(view->childAt(0));
        ASSERT_NE(dim, nullptr);
        // The layer covers the full 320 of content height, so the strips above and below the
        // 270-high view are dimmed as well.
        EXPECT_EQ(dim->width(), 480);
        EXPECT_EQ(dim->height(), 320);
        EXPECT_DOUBLE_EQ(dim->alpha, 0.3);
        EXPECT_TRUE(near(dim->fill, GlobalVariable::RouletteBlack));
        expectAt(*dim, at(0, 0), "dim layer");

        const auto* picture = dynamic_cast<const Image*>(view->childAt(1));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->file(), c.picture);
        EXPECT_EQ(picture->xScale, 0.75);
        EXPECT_EQ(picture->yScale, 0.75);
        expectAt(*picture, at(c.pictureAt.x, c.pictureAt.y), "picture");

        for (std::size_t i = 0; i < written.size(); ++i) {
            const ShadowedText& t = written[i];
            // Later children lie on top, so each shadow has to come just before its text: text 0
            // uses children 2 and 3, text 1 uses 4 and 5. For the "8" at (-168, -6.75) the text
            // stands at (114, 154.9375) and its shadow at (115.5, 156.4375).
            const auto* shadow = dynamic_cast<const Text*>(view->childAt(2 + 2 * i));
            const auto* text = dynamic_cast<const Text*>(view->childAt(3 + 2 * i));
            ASSERT_TRUE(shadow && text);
            EXPECT_EQ(text->text(), t.content);
            EXPECT_EQ(shadow->text(), t.content);
            EXPECT_EQ(text->fontSize(), t.size);
            EXPECT_EQ(text->font(), "Caribbean");
            EXPECT_TRUE(near(text->colour, t.colour));
            EXPECT_TRUE(near(shadow->colour, GlobalVariable::RouletteBlack));
            expectAt(*text, at(t.location.x, t.location.y), t.content);
            expectAt(*shadow, at(t.location.x + t.shadow.x, t.location.y + t.shadow.y),
                     "shadow of " + t.content);
        }
        for (std::size_t k = 0; k < static_cast<std::size_t>(c.bursts); ++k) {
            const auto* burst = dynamic_cast<const Sprite*>(view->childAt(2 + 2 * written.size() + k));
            ASSERT_NE(burst, nullptr) << "bursts lie on top of everything";
            // The view's scale times the burst's own 1.6 is 1.2, so a 192-wide frame covers 230.4
            // content units.
            EXPECT_NEAR(burst->xScale, 0.75 * 1.6, 1e-9);
            EXPECT_EQ(burst->sheet().numFrames, 20);
            EXPECT_EQ(burst->sheet().frameWidth, 192);
        }

        std::vector<std::string> shown;
        for (const ShadowedText& t : c.texts)
            shown.push_back(t.content);
        EXPECT_EQ(state()["scene"], c.scene);
        EXPECT_EQ(state()["texts"], shown);
        // Hiding removes the overlay, so the next case is built from its own parameters even when
        // it names the same scene.
        scenes.hideOverlay();
        scenes.applyRequests();
    }
}

TEST_F(Celebrations, CloseByThemselvesAtTheirTimeFromFullyShownAndAreRemoved) {
    struct Case {
        const char* scene;
        double closeMs;
    };
    for (const Case c : {Case{"SceneBonusFreeSpin", 2000}, Case{"SceneBonusFreeSpinTotalWin", 2000},
                         Case{"SceneBonusMegaWin", 3000}, Case{"SceneBonusLevelClear", 4000}}) {
        SCOPED_TRACE(c.scene);
        const double opened = runtime.msSinceStart();
        const double shown = open(c.scene);
        // open() moves in whole frames, so the end of the 150 ms zoom is seen up to one frame
        // late.
        EXPECT_NEAR(shown - opened, 150, Runtime::kFrameMs) << "after the 150 ms opening";
        EXPECT_DOUBLE_EQ(state()["closesInSeconds"].get<double>(), c.closeMs / 1000);
        // One millisecond short of the deadline the overlay must still be there, which rules out a
        // close counted from the request instead of from the moment it was fully shown.
        until(shown + c.closeMs - 1);
        EXPECT_EQ(scenes.overlayName(), c.scene);
        EXPECT_DOUBLE_EQ(state()["closesInSeconds"].get<double>(), 0.001);
        until(shown + c.closeMs);
        EXPECT_EQ(scenes.overlayName(), "");
        EXPECT_FALSE(scenes.isBuilt(c.scene)) << "removed once hidden";
        EXPECT_TRUE(state().is_null());
        EXPECT_EQ(scenes.currentSceneName(), kBoard) << "the board beneath stays";
        // The extra second gives a leftover burst or ad timer time to show itself. The board's own
        // handles are all 0 in this test, so the count must fall to zero.
        runtime.advance(1000);
        EXPECT_EQ(runtime.pendingTimerCount(), 0u) << "nothing of the overlay is left running";
    }
}

TEST_F(Celebrations, BurstsShowTheirFirstFrameThenPlayOnceOnTheirScheduleFromTheBuild) {
    struct Case {
        const char* scene;
        int n;
        std::vector<double> starts;  // copy 1, 2 and the last
    };
    // Times in ms from the build. The total win spreads 9 copies over 1700 ms, about 188.9 apart,
    // and the mega win 16 copies over 2550 ms, 159.375 apart, both starting at 0. The level clear
    // starts one step in: copy k goes off at 112.5 * k, so the sixteenth comes at 1800.
    const Case cases[] = {
        {"SceneBonusFreeSpinTotalWin", 3, {0, 1700.0 / 9, 1700.0 * 8 / 9}},
        {"SceneBonusMegaWin", 4, {0, 2550.0 / 16, 2550.0 * 15 / 16}},
        {"SceneBonusLevelClear", 4, {112.5, 225, 1800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Read before open(), which builds the scene and then spends about 150 ms on the zoom; the
        // moment open() returns would be too late an origin.
        const double built = runtime.msSinceStart();
        open(c.scene);
        auto* scene = scenes.viewOf(c.scene);
        ASSERT_NE(scene, nullptr);
        std::vector<const Sprite*> bursts;
        // The bursts are the last n * n children, so counting back from the end finds them
        // whatever number of texts lies below.
        for (std::size_t i = scene->numChildren() - static_cast<std::size_t>(c.n * c.n);
             i < scene->numChildren(); ++i)
            bursts.push_back(dynamic_cast<const Sprite*>(scene->childAt(i)));
        const std::size_t last = bursts.size() - 1;
        const std::pair<std::size_t, double> checks[] = {
            {0, c.starts[0]}, {1, c.starts[1]}, {last, c.starts[2]}};
        for (const auto& [k, start] : checks) {
            SCOPED_TRACE(k + 1);
            // A copy that was due during the zoom has already left its first frame. The mega win's
            // copy 1 is due at 0, so there is no waiting state left to look at.
            if (start > runtime.msSinceStart() - built) {
                until(built + start - 0.5);
                EXPECT_FALSE(bursts[k]->isPlaying());
                EXPECT_EQ(bursts[k]->frame(), 1) << "the first frame until its start";
            }
            until(built + start + 0.5);
            EXPECT_TRUE(bursts[k]->isPlaying());
        }
        // The clock now stands just past the last start, so the whole grid must have gone off.
        // Even in the level clear copy 1 has had 1800 - 112.5 = 1687.5 ms, more than twice its
        // pass.
        EXPECT_EQ(state()["burstsStarted"], c.n * c.n);
        // Copy 1 started long enough ago to have played its 800 ms pass.
        EXPECT_FALSE(bursts[0]->isPlaying()) << "one pass only";
        EXPECT_EQ(bursts[0]->frame(), 20) << "resting on the last frame";
        scenes.hideOverlay();
        scenes.applyRequests();
    }
}

TEST_F(Celebrations, OpeningAgainShowsTheNewParametersAndNewBurstPlaces) {
    // Collects the positions of the sprites only, which in these scenes are the bursts. The lists
    // are compared as a whole, so one moved burst is enough to make them differ.
    const auto placesOf = [this](const char* scene) {
        std::vector<std::pair<double, double>> places;
        Group* view = scenes.viewOf(scene);
        for (std::size_t i = 0; i < view->numChildren(); ++i) {
            if (const auto* s = dynamic_cast<const Sprite*>(view->childAt(i)))
                places.emplace_back(s->x, s->y);
        }
        return places;
    };
    const double shown = open("SceneBonusFreeSpinTotalWin", {{"freeSpinTotalWin", 100}});
    const auto first = placesOf("SceneBonusFreeSpinTotalWin");
    // The first overlay must have closed and been removed, or the second opening would not be a
    // new build with new places.
    until(shown + 2000);
    open("SceneBonusFreeSpinTotalWin", {{"freeSpinTotalWin", 250}});
    EXPECT_EQ(state()["texts"], std::vector<std::string>{"250"});
    EXPECT_NE(placesOf("SceneBonusFreeSpinTotalWin"), first);
}

// The board's next spin and review prompt wait, paused, while the overlay is up.
struct SharedTimersCase {
    const char* name;
    bool review, autospin, freespin;
};

TEST_F(Celebrations, ClosingResumesEachSetSharedTimerOnceAndNoOther) {
    const SharedTimersCase cases[] = {
        {"free spin pending", false, false, true},
        {"auto spin and review prompt pending", true, true, false},
        {"nothing pending", false, false, false},
    };
    for (const SharedTimersCase& c : cases) {
        SCOPED_TRACE(c.name);
        int review = 0, autospin = 0, freespin = 0, other = 0;
        boardTimers.clear();
        const auto schedule = [&](bool set, double ms, int& count, TimerId& handle) {
            if (!set)
                return;
            handle = runtime.performWithDelay(ms, [&count] { ++count; });
            runtime.pause(handle);
        };
        schedule(c.review, 10, review, boardTimers.showReviewPageTimerId);
        schedule(c.autospin, 1000, autospin, boardTimers.autospinTimerId);
        schedule(c.freespin, 1000, freespin, boardTimers.freespinTimerId);
        // A paused timer that is not one of the three handles stays paused.
        const TimerId unrelated = runtime.performWithDelay(5, [&other] { ++other; });
        runtime.pause(unrelated);

        const double shown = open("SceneBonusMegaWin");
        until(shown + 2999);
        EXPECT_EQ(review + autospin + freespin, 0) << "held while the overlay is up";
        // The review prompt had 10 ms left, so it must be silent 9 ms after the close and fire at
        // 10. Time spent beneath the overlay must not count towards it.
        until(shown + 3000 + 9);
        EXPECT_EQ(review, 0);
        until(shown + 3000 + 10);
        EXPECT_EQ(review, c.review ? 1 : 0);
        until(shown + 3000 + 999);
        EXPECT_EQ(autospin + freespin, 0) << "each goes on with the time it had left";
        until(shown + 3000 + 1000);
        EXPECT_EQ(autospin, c.autospin ? 1 : 0);
        EXPECT_EQ(freespin, c.freespin ? 1 : 0);
        EXPECT_TRUE(runtime.isPaused(unrelated));
        // Left alone, this paused timer would live on into the next case.
        runtime.cancel(unrelated);
    }
}

TEST_F(Celebrations, TouchesReachNeitherTheOverlayNorTheBoard) {
    int boardTouches = 0;
    // Covers the whole content, so a touch that got through the overlay would be counted wherever
    // it landed.
    Rect* button = scenes.viewOf(kBoard)->newRect(480, 320);
    button->x = 240;
    button->y = 160;
    button->setTouchHandler([&](const TouchEvent& e) {
        boardTouches += e.phase == TouchPhase::Release ? 1 : 0;
        return true;
    });
    const double shown = open("SceneBonusFreeSpin", {{"freeSpinNumber", 8}});
    // The centre, the place of the amount, and a point near the lower right corner at (465,
    // 287.5).
    for (const Point p : {at(0, 0), at(-168, -6.75), at(300, 170)}) {
        stage.input().press(1, p);
        stage.input().release(1, p);
    }
    runtime.advance(100);
    EXPECT_EQ(boardTouches, 0);
    EXPECT_EQ(scenes.overlayName(), "SceneBonusFreeSpin") << "a touch does not close it: only its time does";
    until(shown + 2000);
    EXPECT_EQ(scenes.overlayName(), "");
    // The same touch that was held back now arrives, which shows that the zero above came from the
    // overlay and not from a button that does not work.
    stage.input().press(1, at(0, 0));
    stage.input().release(1, at(0, 0));
    EXPECT_EQ(boardTouches, 1) << "the board takes touches again";
}

TEST_F(Celebrations, LevelClearReportsTheLevelAndAsksForTheInterstitialWhileStillShown) {
    editRecord(ctx, [](GameSettings& s) { s.totalScore = 1234; });
    int saves = 0;
    // Set after the score was edited, so only a write made from here on is counted.
    ctx.player.file().interruptWrite = [&saves] {
        ++saves;
        return true;
    };
    const std::int64_t before = coins();
    // A score of 1234 is level 13: 12.34 rounded up.
    const double shown = open("SceneBonusLevelClear", {{"levelUpBonus", 120000}});
    EXPECT_EQ(analytics.levels, std::vector<int>{13}) << "reported when fully shown";
    EXPECT_EQ(state()["level"], 13);
    EXPECT_DOUBLE_EQ(state()["adInSeconds"].get<double>(), 2.6);
    // The ad is due 2600 ms after the overlay is fully shown, 1400 ms before the close, so the two
    // deadlines can be told apart.
    until(shown + 2599);
    EXPECT_TRUE(ads.interstitials.empty());
    until(shown + 2600);
    EXPECT_EQ(ads.interstitials, std::vector<std::string>{"LevelUp"});
    EXPECT_EQ(scenes.overlayName(), "SceneBonusLevelClear") << "the ad comes while the overlay is up";
    EXPECT_TRUE(state()["adInSeconds"].is_null());
    until(shown + 4000);
    EXPECT_EQ(scenes.overlayName(), "") << "it closes at its time, ad or not";
    // Runs on past the close so that a second ad, a second report or a late credit would show up
    // in the checks below.
    runtime.advance(1000);
    EXPECT_EQ(ads.interstitials.size(), 1u);
    EXPECT_EQ(analytics.levels.size(), 1u);
    EXPECT_EQ(coins(), before) << "the board pays the bonus, not the overlay";
    EXPECT_EQ(saves, 0) << "the record is not touched";
}

TEST_F(Celebrations, HoweverOneGoesItStopsWhatItStartedAndHandsTheBoardItsTimersOnce) {
    scenes.define("SceneOther", [] { return std::make_unique<Scene>(); });
    struct Case {
        const char* name;
        std::function<void()> leave;
    };
    // Each way out only makes its requests; the frame run after it carries them out. The first one
    // advances 3000 ms from 1000 ms after fully shown, which lands exactly on the close at 4000.
    const Case cases[] = {
        {"it closes at its time", [this] { runtime.advance(3000); }},
        {"the board is left",
         [this] {
             scenes.gotoScene("SceneOther", SceneEffect::None, 0);
             scenes.removeScene(kBoard);
         }},
        {"another overlay takes its place",
         [this] {
             OverlayOptions options;
             options.effect = SceneEffect::None;
             scenes.showOverlay("SceneOther", options);
         }},
        {"it is removed while up", [this] { scenes.removeScene("SceneBonusLevelClear"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case that leaves the board also removes it, so it has to be entered again; the hide
        // after it clears the overlay that took the place of the last one.
        if (!scenes.isBuilt(kBoard))
            scenes.gotoScene(kBoard, SceneEffect::None, 0);
        scenes.hideOverlay();
        scenes.applyRequests();
        ads.interstitials.clear();
        int freespin = 0;
        boardTimers.freespinTimerId = runtime.performWithDelay(1000, [&freespin] { ++freespin; });
        runtime.pause(boardTimers.freespinTimerId);

        const double shown = open("SceneBonusLevelClear", {{"levelUpBonus", 20000}});
        until(shown + 1000);
        c.leave();
        runtime.advance(Runtime::kFrameMs);
        EXPECT_FALSE(scenes.isBuilt("SceneBonusLevelClear"));
        EXPECT_NE(scenes.overlayName(), "SceneBonusLevelClear");
        EXPECT_TRUE(state().is_null());
        // A fade or zoom that outlived the scene would be working on objects that are gone.
        EXPECT_EQ(stage.transitions().activeCount(), 0u);
        // Of what the overlay had pending nothing is left; the free spin is running again.
        EXPECT_EQ(runtime.pendingTimerCount(), 1u);
        EXPECT_FALSE(runtime.isPaused(boardTimers.freespinTimerId));
        runtime.pause(boardTimers.freespinTimerId);  // as a review prompt would
        // Goes past 4000 ms, when the overlay would have closed had it stayed. A close timer left
        // behind would resume the free spin a second time then, and the pause just made would be
        // undone.
        until(shown + 5000);
        EXPECT_TRUE(runtime.isPaused(boardTimers.freespinTimerId)) << "never resumed a second time";
        EXPECT_EQ(freespin, 0);
        // In the case left out, the ad was due at 2600 ms with the overlay still up, so one is
        // expected there.
        if (std::string(c.name) != "it closes at its time")
            EXPECT_TRUE(ads.interstitials.empty()) << "no ad from an overlay that has gone";
        // Keeps the pending count of the next case at one.
        runtime.cancel(boardTimers.freespinTimerId);
    }
    EXPECT_EQ(boardsAlive, 1) << "only the board left was removed, and entered again";
}

TEST_F(Celebrations, TheBoardRemovedBeneathAnOpenOneDoesNotStopItClosing) {
    boardTimers.autospinTimerId = runtime.performWithDelay(500, [] {});
    runtime.pause(boardTimers.autospinTimerId);
    const double shown = open("SceneBonusMegaWin");
    // The handle in boardTimers still holds the number of the cancelled timer, so the closing
    // overlay must do without both the board and its timer.
    runtime.cancel(boardTimers.autospinTimerId);  // the board's own timers die with it
    scenes.removeScene(kBoard);
    scenes.applyRequests();
    EXPECT_EQ(boardsAlive, 0);
    until(shown + 3000);
    EXPECT_EQ(scenes.overlayName(), "");
    EXPECT_FALSE(scenes.isBuilt("SceneBonusMegaWin"));
    EXPECT_EQ(runtime.pendingTimerCount(), 0u);
}

TEST_F(Celebrations, InCalmModeNoBurstGoesOffAndTheOverlayKeepsItsTimes) {
    editRecord(ctx, [](GameSettings& s) { s.calmMode = true; });
    const double opened = runtime.msSinceStart();
    const double shown = open("SceneBonusMegaWin");
    EXPECT_NEAR(shown - opened, 150, Runtime::kFrameMs) << "the same opening time";
    const auto* scene = scenes.viewOf("SceneBonusMegaWin");
    ASSERT_NE(scene, nullptr);
    // The last of the 16 bursts is due 2550 * 15 / 16 = 2390.6 ms after the build. 2600 ms is past
    // that and still before the close at 3000.
    runtime.advance(2600);  // past the last burst's start
    EXPECT_EQ(state()["bursts"], 16) << "built as always";
    EXPECT_EQ(state()["burstsStarted"], 0);
    for (std::size_t i = scene->numChildren() - 16; i < scene->numChildren(); ++i) {
        const auto* burst = dynamic_cast<const Sprite*>(scene->childAt(i));
        ASSERT_NE(burst, nullptr);
        EXPECT_FALSE(burst->isVisible);
        EXPECT_FALSE(burst->isPlaying());
    }
    until(shown + 3000);
    EXPECT_EQ(scenes.overlayName(), "") << "closes at its time";
}

TEST_F(Celebrations, CalmModeChosenWhileOpenStopsTheBurstsStillToCome) {
    open("SceneBonusMegaWin");
    const int early = state()["burstsStarted"];
    // Copy 1 goes off at the build, so at least one burst has started by now; without that the
    // test could not tell stopping from not having begun.
    EXPECT_GT(early, 0);
    editRecord(ctx, [](GameSettings& s) { s.calmMode = true; });
    runtime.advance(2600);
    EXPECT_EQ(state()["burstsStarted"], early);
}
