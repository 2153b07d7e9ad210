/*
 * Covers the time between launch and the lobby. create draws the picture, the words and the
 * spinner; show sets the timers and asks for the first videos; both timers end in leave, which
 * goes on to the lobby or, while its package is not ready, sets a third, repeating timer that
 * calls leave again. The three timer ids are the shared state: hide, leave and the destructor
 * clear them through cancelTimers, because the callbacks hold this.
 */
#include "lobby/SceneLoadingPage.h"

#include <algorithm>

#include "app/GameContext.h"
#include "app/GameServices.h"
#include "app/SceneNames.h"
#include "platform/AssetPackages.h"
#include "platform/Device.h"
#include "platform/Group.h"
#include "platform/SceneNavigator.h"
#include "platform/Spinner.h"
#include "ui/UtilityImage.h"

namespace {
constexpr double kSpinnerSize = 16;
}

Point launchPictureScale(double viewWidth, double viewHeight, ScreenFit fit) {
    constexpr double kWidth = 960, kHeight = 640;  // as shown, turned
    if (fit == ScreenFit::stretch)
        return {viewHeight / kHeight, viewWidth / kWidth};
    // The design's stretch on a 16:9 screen widens the picture by about a sixth: kept on every shape.
    constexpr double kWidening = (16.0 / 9.0) / (kWidth / kHeight);
    // The larger of the two ratios wins, so neither axis falls short. kWidening is about 1.185; a
    // 1280 x 640 view gives max(1, 1.125) = 1.125, a picture 1280 wide and 720 high, with 80 units
    // of height cropped.
    const double down = std::max(viewHeight / kHeight, viewWidth / (kWidth * kWidening));
    return {down, down * kWidening};
}

SceneLoadingPage::~SceneLoadingPage() {
    cancelTimers();
}

void SceneLoadingPage::create(const SceneEvent& event) {
    const GlobalVariable& g = ctx_.globals;
    // The whole viewable area, whatever the frame's fit: the launch picture covers it.
    const double viewWidth = g.viewWidth;
    const double viewHeight = g.viewHeight;
    const double designHeight = GlobalVariable::boardBackgroundHeight;
    const double designWidth = GlobalVariable::boardBackgroundWidth;

    // The portrait launch picture (640 x 960) turned to landscape over the whole view.
    UtilityImage::Property picture;
    picture.file = std::string("Default@2x.png");
    picture.scale = launchPictureScale(viewWidth, viewHeight, g.fit);
    // Cropped down a long phone's height, it keeps its top (the title) and loses the skyline's foot.
    const double croppedDown = 640 * picture.scale.x - viewHeight;
    // The picture is centred, so moving it down by half the crop brings its top edge to the view's
    // top: 80 cropped gives 40, divided by yScale because locations are in design units.
    if (croppedDown > 0)
        picture.location = Point{0, croppedDown / 2 / g.yScale};
    picture.angle = 270;
    UtilityImage::createImage(ctx_, event.view, picture);

    UtilityImage::Property text;
    text.string = std::string("LOADING . . .");
    text.font = std::string(GlobalVariable::font);
    text.fontSize = 12;
    text.color = GlobalVariable::RouletteWhite;
    text.location = Point{0, designHeight * 3 / 8};
    UtilityImage::createText(ctx_, event.view, text);

    spinner_ = event.view.newSpinner(kSpinnerSize);
    const Point at = UtilityImage::screenPosition(ctx_, {-designWidth * 1.2 / 8, designHeight * 3 / 8});
    spinner_->x = at.x;
    spinner_->y = at.y;
    spinner_->start();
}

void SceneLoadingPage::show(const SceneEvent& event) {
    if (event.phase != ScenePhase::Did || started_)
        return;
    started_ = true;
    leaveTimer_ = ctx_.runtime.performWithDelay(kLeaveMs, [this] { leave(); });
    // This timer is set on a device too, where it does nothing when it fires.
    simulatorTimer_ = ctx_.runtime.performWithDelay(kSimulatorLeaveMs, [this] {
        if (ctx_.device->isSimulator())
            leave();
    });
    loadFirstVideos();
}

void SceneLoadingPage::hide(const SceneEvent& event) {
    if (event.phase == ScenePhase::Will)
        cancelTimers();
}

void SceneLoadingPage::leave() {
    const PackageState lobby = ctx_.packages->state(kLobbyPackage);
    if (lobby != PackageState::ready) {
        if (lobby != PackageState::fetching)
            ctx_.packages->fetch(kLobbyPackage);
        // The check keeps a single repeating timer, however often leave runs while the package is
        // awaited.
        if (packageTimer_ == 0)
            packageTimer_ = ctx_.runtime.performWithDelay(
                kPackageCheckMs, [this] { leave(); }, 0);
        return;
    }
    ctx_.scenes->gotoScene(SceneName::menu, SceneEffect::None, 0);
    cancelTimers();
}

// Zeroing the ids lets this run repeatedly, and lets leave tell that no package timer is set.
void SceneLoadingPage::cancelTimers() {
    ctx_.runtime.cancel(leaveTimer_);
    ctx_.runtime.cancel(simulatorTimer_);
    ctx_.runtime.cancel(packageTimer_);
    leaveTimer_ = simulatorTimer_ = packageTimer_ = 0;
}

void SceneLoadingPage::loadFirstVideos() {
    ctx_.ads->loadRewardedVideo();
    ctx_.ads->loadInterstitialVideo();
}
