#include "lobby/SceneLoadingPage.h"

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

SceneLoadingPage::~SceneLoadingPage() {
    cancelTimers();
}

void SceneLoadingPage::create(const SceneEvent& event) {
    const GlobalVariable& g = ctx_.globals;
    // The whole viewable area, whatever the frame's fit: the launch picture is stretched over it.
    const double viewWidth = g.viewWidth;
    const double viewHeight = g.viewHeight;
    const double designHeight = GlobalVariable::boardBackgroundHeight;
    const double designWidth = GlobalVariable::boardBackgroundWidth;

    // The portrait launch picture (640 x 960) turned to landscape and stretched over the view.
    UtilityImage::Property picture;
    picture.file = std::string("Default@2x.png");
    picture.scale = {viewHeight / 640, viewWidth / 960};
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
        if (packageTimer_ == 0)
            packageTimer_ = ctx_.runtime.performWithDelay(
                kPackageCheckMs, [this] { leave(); }, 0);
        return;
    }
    ctx_.scenes->gotoScene(SceneName::menu, SceneEffect::None, 0);
    cancelTimers();
}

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
