#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "HeldPackages.h"
#include "app/Startup.h"
#include "lobby/SceneCatalogue.h"
#include "lobby/SceneLoadingPage.h"
#include "platform/DesktopDevice.h"
#include "platform/Image.h"
#include "platform/SceneManager.h"
#include "platform/Spinner.h"
#include "platform/Text.h"
#include "ui/UiFixture.h"

namespace {

struct LoadingPageTest : UiFixture {
    SceneManager scenes{stage, runtime};
    DesktopDevice device{false, nullptr};

    // The order matters: the device and the scene manager go into ctx before the scenes are
    // defined and start-up runs with it. Start-up only requests the first scene; applyRequests()
    // makes it current without waiting for a frame.
    void start(bool simulator) {
        device = DesktopDevice(simulator, nullptr);
        ctx.device = &device;
        ctx.scenes = &scenes;
        defineScenes(scenes, ctx);
        runStartup(ctx);
        scenes.applyRequests();
    }
};

}  // namespace

TEST_F(LoadingPageTest, StartUpShowsTheLoadingPageThenTheLobbyAfter3000Ms) {
    start(false);
    EXPECT_EQ(device.statusBarHideCount(), 1);
    EXPECT_TRUE(dir.exists("gamesettings.json"));
    EXPECT_EQ(scenes.currentSceneName(), "SceneLoadingPage");
    runtime.advance(2999);
    EXPECT_EQ(scenes.currentSceneName(), "SceneLoadingPage");
    // 3033 ms in all, just past the 3000 ms mark with a little room for the change of scene to be
    // carried out.
    runtime.advance(34);
    EXPECT_EQ(scenes.currentSceneName(), "SceneMenu");
    EXPECT_TRUE(scenes.isBuilt("SceneLoadingPage")) << "the loading page stays built, hidden";
    EXPECT_EQ(runtime.pendingTimerCount(), 1u) << "only the lobby's new-game rotation: both timers are gone";
}

TEST_F(LoadingPageTest, TheSimulatorLeavesAfter250Ms) {
    start(true);
    runtime.advance(249);
    EXPECT_EQ(scenes.currentSceneName(), "SceneLoadingPage");
    runtime.advance(34);
    EXPECT_EQ(scenes.currentSceneName(), "SceneMenu");
    EXPECT_EQ(runtime.pendingTimerCount(), 1u) << "only the lobby's new-game rotation";
}

// Left early, by a jump to another scene, the page's timers die with its showing: nothing sends
// the game to the lobby later.
TEST_F(LoadingPageTest, LeftEarlyItNeverSendsTheGameToTheLobby) {
    start(false);
    runtime.advance(100);
    scenes.gotoScene("SceneOption", SceneEffect::None, 0);
    scenes.applyRequests();
    ASSERT_EQ(scenes.currentSceneName(), "SceneOption");
    // 5100 ms in all, well past the moment at which an undisturbed page would have left.
    runtime.advance(5000);
    EXPECT_EQ(scenes.currentSceneName(), "SceneOption");
}

// The browser build fetches the lobby's package while the page shows: the page waits for it past its
// 3000 ms, spinning, asks again for one that failed, and leaves once it is in.
TEST_F(LoadingPageTest, ThePageWaitsForTheLobbysPackageAndAsksAgainForOneThatFailed) {
    HeldPackages packages;
    packages.states[std::string(kLobbyPackage)] = PackageState::fetching;
    ctx.packages = &packages;
    start(false);
    runtime.advance(3500);
    EXPECT_EQ(scenes.currentSceneName(), "SceneLoadingPage");
    EXPECT_TRUE(packages.fetches.empty()) << "a package on its way is not asked for again";
    const auto* spinner = dynamic_cast<const Spinner*>(scenes.viewOf("SceneLoadingPage")->childAt(2));
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isRunning());

    packages.states[std::string(kLobbyPackage)] = PackageState::failed;
    runtime.advance(SceneLoadingPage::kPackageCheckMs + 1);
    EXPECT_EQ(packages.fetches, std::vector<std::string>{std::string(kLobbyPackage)});
    EXPECT_EQ(scenes.currentSceneName(), "SceneLoadingPage");

    packages.states[std::string(kLobbyPackage)] = PackageState::ready;
    runtime.advance(SceneLoadingPage::kPackageCheckMs + 34);
    EXPECT_EQ(scenes.currentSceneName(), "SceneMenu");
    EXPECT_EQ(runtime.pendingTimerCount(), 1u) << "only the lobby's new-game rotation: the page's looks end";
}

TEST_F(LoadingPageTest, ThePageShowsTheTurnedPictureTheTextAndTheSpinner) {
    // The size has to be known before start(), because the page works out its scales from it.
    renderer.setImageSize("Default@2x.png", 640, 960);
    start(false);
    Group* page = scenes.viewOf("SceneLoadingPage");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->numChildren(), 3u);
    const auto* picture = dynamic_cast<const Image*>(page->childAt(0));
    const auto* text = dynamic_cast<const Text*>(page->childAt(1));
    const auto* spinner = dynamic_cast<const Spinner*>(page->childAt(2));
    ASSERT_TRUE(picture && text && spinner);
    // Turned by 270 degrees and stretched over the 480 x 270 view.
    EXPECT_EQ(picture->rotation, 270);
    // After the quarter turn the picture's width runs along the height of the view: 270 / 640
    // gives an xScale of about 0.42, and 480 / 960 a yScale of 0.5.
    EXPECT_NEAR(picture->xScale * 640, 270, 1e-9);
    EXPECT_NEAR(picture->yScale * 960, 480, 1e-9);
    EXPECT_EQ(text->text(), "LOADING . . .");
    // 135 is half the view's height of 270, so the text sits three quarters of the way from the
    // centre to the lower edge, at 261.25.
    EXPECT_NEAR(text->y, 160 + 135 * 0.75, 1e-9);
    EXPECT_NEAR(spinner->y, text->y, 1e-9);
    EXPECT_NEAR(spinner->x, 240 - 96 * 0.75, 1e-9);
    EXPECT_TRUE(spinner->isRunning());
}

// The launch picture over the whole view: at 16:9 as the design stretches it, whatever the fit; with
// shapes kept, every other view shows it as widened as 16:9 does and covers it, cropped on one axis.
TEST(LaunchPicture, KeepsTheSixteenByNineShapeAndCoversTheView) {
    struct Case {
        double width, height;  // the view, in content units
        ScreenFit fit;
    };
    const Case cases[] = {
        {480, 270, ScreenFit::keepShapes}, {480, 270, ScreenFit::stretch},
        {585, 270, ScreenFit::keepShapes}, {585, 270, ScreenFit::stretch},
        {480, 360, ScreenFit::keepShapes}, {480, 360, ScreenFit::stretch},
    };
    const Point sixteenByNine = launchPictureScale(480, 270, ScreenFit::stretch);
    const double widening = sixteenByNine.y / sixteenByNine.x;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const Point scale = launchPictureScale(c.width, c.height, c.fit);
        // Turned, the picture's 640 run down the screen and its 960 across.
        const double down = 640 * scale.x, across = 960 * scale.y;
        if (c.fit == ScreenFit::stretch) {
            EXPECT_DOUBLE_EQ(down, c.height);
            EXPECT_DOUBLE_EQ(across, c.width);
            continue;
        }
        EXPECT_DOUBLE_EQ(scale.y / scale.x, widening) << "the shape shown at 16:9";
        EXPECT_GE(down + 1e-9, c.height);
        EXPECT_GE(across + 1e-9, c.width);
        EXPECT_TRUE(std::abs(down - c.height) < 1e-9 || std::abs(across - c.width) < 1e-9)
            << "cropped on one axis only";
    }
}
