/*
 * Drives a real board by moving the runtime's clock, covers it in the middle of play and checks
 * that the spin counts stand still until the cover goes. The first test repeats this for each
 * entry of kCovers, with and without quick spin, and reads the paid-spin total and the coins from
 * the player's settings. The second follows a free-spin run and counts by the queued grids that
 * are left. Both cover the board through the fixture, where uncover must get the same Cover that
 * coverWith got.
 */
#include <gtest/gtest.h>

#include <optional>

#include "board/ScreenFixture.h"
#include "platform/AlertDialog.h"
#include "services/AdVideoScreen.h"

// Nothing is paid or played unseen: while a screen covers the board, the next auto spin and the next
// spin of a chain under way wait, and go on once it has gone.

namespace {

enum class Cover { video, coinShop, gemShop, alert };

struct CoverCase {
    const char* name;
    Cover cover;
};
constexpr CoverCase kCovers[] = {
    {"the level-up video ad", Cover::video},
    {"the coin shop", Cover::coinShop},
    {"the gem shop", Cover::gemShop},
    {"an alert", Cover::alert},
};

struct CoveredSpin : ScreenTest {
    // Empty until coverWith builds it. uncover uses it without a check, so coverWith has to come
    // first.
    std::optional<AdVideoScreen> video;
    std::optional<AlertDialog> dialogs;

    void coverWith(Cover cover) {
        switch (cover) {
            case Cover::video:
                video.emplace(stage);
                video->show(AdPlacement::interstitial, 5, [] {});
                return;
            case Cover::coinShop:
            case Cover::gemShop:
                // A shop is an overlay: the scene manager tells the board beneath.
                scene->covered({*view, noParams, ScenePhase::Did, runtime.msSinceStart()});
                return;
            case Cover::alert:
                dialogs.emplace(stage);
                dialogs->showAlert("Notice", "Something to read.", {"OK"}, [](int) {});
                return;
        }
    }
    void uncover(Cover cover) {
        switch (cover) {
            case Cover::video:
                video->hide();
                return;
            case Cover::coinShop:
            case Cover::gemShop:
                scene->uncovered({*view, noParams, ScenePhase::Did, runtime.msSinceStart()});
                return;
            case Cover::alert:
                dialogs->answer(1);
                return;
        }
    }
    int paidSpins() const { return ctx.gameSettings.totalSpinTimes.Total; }
};

TEST_F(CoveredSpin, AutoSpinTakesNoBetWhileTheBoardIsCoveredAndGoesOnAfter) {
    for (const CoverCase& c : kCovers) {
        for (const bool quick : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (quick ? ", quick spin" : ""));
            GameSettings fresh = GameSettings::createDefault(runtime.wallSeconds());
            fresh.quickSpin = quick;
            // A new record for each case, so neither the totals nor the quick-spin setting carry
            // over.
            ctx.player.reset(fresh);
            Board& b = enter("canyon").board();
            // Losing grids keep the coin check exact: a win by the spin under way would raise the
            // total while covered.
            for (int k = 0; k < 4; ++k)
                force(SpinKind::Paid, losing(model()).grid);
            DisplayObject* spin = stage.findTouchable("Spin");
            ASSERT_NE(spin, nullptr);
            const Point at = spin->contentPosition();
            stage.input().press(1, at);  // held: auto spin
            runtime.advance(1100);
            stage.input().release(1, at);
            ASSERT_TRUE(b.driver().timing().isAutospin);
            // Read after the first auto spin has taken its bet, so only a further spin can raise
            // it.
            const int before = paidSpins();
            const std::int64_t coins = ctx.gameSettings.totalAmount;
            runtime.advance(500);  // the reels turn
            coverWith(c.cover);
            // Far longer than the 6000 ms that suffice for another spin below, so a spin that did
            // not wait would show.
            runtime.advance(20000);
            EXPECT_EQ(paidSpins(), before) << "no bet while covered";
            EXPECT_EQ(ctx.gameSettings.totalAmount, coins);
            uncover(c.cover);
            runtime.advance(6000);
            EXPECT_GT(paidSpins(), before) << "auto spin goes on once the board is seen";
            EXPECT_TRUE(b.driver().timing().isAutospin);
            b.driver().onAutoSpinMarker();
            runtime.advance(6000);
            leave();
            // Grids this case did not use would otherwise be dealt in the next one.
            forced.clear();
            video.reset();
            dialogs.reset();
        }
    }
}

TEST_F(CoveredSpin, AFreeSpinRunUnderWayWaitsWhileAVideoCoversTheBoard) {
    Board& b = enter("canyon").board();
    force(SpinKind::Paid, award(model()));
    // The length of this queue is the measure: each free spin played takes one grid, so 8 left
    // means none was played.
    for (int k = 0; k < 8; ++k)
        force(SpinKind::Free, losing(model()).grid);
    b.driver().SpinEvent(TouchPhase::Press);
    b.driver().SpinEvent(TouchPhase::Release);
    // Steps of 100 ms, 20 s at most, stop close to the moment the overlay opens.
    for (int k = 0; k < 200 && scenes.shown.empty(); ++k)
        runtime.advance(100);
    ASSERT_FALSE(scenes.shown.empty()) << "the free-spin overlay opens";
    coverWith(Cover::video);  // shows before the overlay has gone
    scenes.shown.clear();
    // The board hears that the overlay has gone while the video is still up; this call alone must
    // not start the run.
    b.onUncovered();
    runtime.advance(20000);
    EXPECT_EQ(forced[SpinKind::Free].size(), 8u) << "no free spin played unseen";
    EXPECT_TRUE(b.driver().holdsSpin());
    uncover(Cover::video);
    runtime.advance(6000);
    EXPECT_LT(forced[SpinKind::Free].size(), 8u) << "the run goes on once the board is seen";
}

}  // namespace
