#include "lobby/SceneOption.h"

#include <array>
#include <string>

#include "app/GameContext.h"
#include "lobby/LobbyLinks.h"
#include "lobby/LobbyTexts.h"
#include "lobby/MoreLayout.h"
#include "lobby/PanelWords.h"
#include "platform/Device.h"
#include "platform/Group.h"
#include "platform/SceneNavigator.h"
#include "platform/Stage.h"
#include "ui/UtilityImage.h"

namespace {

// The panel labels its rows at these heights; their controls stand at x 70, drawn at half of mScale.
// "Back" sits on the panel's top right corner at mScale.
constexpr double kControlX = 70;
constexpr double kControlScale = 0.5;

struct Control {
    std::string_view name;
    std::string_view normal;
    std::string_view pressed;
    double y;
};
constexpr std::array<Control, 5> kControls = {{
    {"SoundOn", "assets/graphics/on.png", "assets/graphics/on.png", -60},
    {"SoundOff", "assets/graphics/off.png", "assets/graphics/off.png", -60},
    {"Rate", "assets/graphics/rate.png", "assets/graphics/rateClick.png", -15},
    {"MailFriend", "assets/graphics/mail.png", "assets/graphics/mailClick.png", 30},
    {"MailUs", "assets/graphics/mail.png", "assets/graphics/mailClick.png", 75},
}};
constexpr Point kBackLocation = {140, -100};
constexpr Rgba kDim = {0, 0, 0, 0.3};

ButtonHandler onRelease(std::function<void()> act) {
    return [act = std::move(act)](const ButtonEvent& e) {
        if (e.phase == TouchPhase::Release)
            act();
    };
}

}  // namespace

void SceneOption::create(const SceneEvent& event) {
    const GlobalVariable& g = ctx_.globals;
    Group& view = event.view;
    ctx_.stage->newTouchCover(view, kDim);

    UtilityImage::Property panel;
    panel.file = std::string("assets/graphics/optionsBackground.png");
    panel.scale = {g.xScale, g.yScale};
    UtilityImage::createImage(ctx_, view, panel);
    PanelWords::write(ctx_, view, PanelWords::kOptions);

    UtilityImage::Property back;
    back.file = std::vector<std::array<std::string, 2>>{
        {"assets/graphics/close.png", "assets/graphics/closeClick.png"}};
    back.scale = {g.mScale, g.mScale};
    back.location = std::vector<Point>{kBackLocation};
    back.name = {"Back"};
    back.event = {onRelease([this] { ctx_.scenes->hideOverlay(); })};
    UtilityImage::newGeneralButtonArray(ctx_, view, back);

    const std::array<std::function<void()>, kControls.size()> actions = {
        [this] { setSound(false); },
        [this] { setSound(true); },
        [this] { rate(); },
        [this] {
            const std::string body = std::string(LobbyTexts::kFriendBody) + ctx_.settings->rateURL;
            LobbyLinks::openLink(
                ctx_, LobbyLinks::mailLink(ctx_.settings->supportEmail, LobbyTexts::kFriendSubject, body));
        },
        [this] {
            LobbyLinks::openLink(
                ctx_, LobbyLinks::mailLink(ctx_.settings->supportEmail, LobbyTexts::kMailingSubject,
                                           LobbyTexts::kMailingBody));
        },
    };
    UtilityImage::Property controls;
    const double scale = g.mScale * kControlScale;
    controls.scale = {scale, scale};
    std::vector<std::array<std::string, 2>> files;
    std::vector<Point> places;
    for (std::size_t k = 0; k < kControls.size(); ++k) {
        files.push_back({std::string(kControls[k].normal), std::string(kControls[k].pressed)});
        places.push_back({kControlX, kControls[k].y});
        controls.name.emplace_back(kControls[k].name);
        controls.event.push_back(onRelease(actions[k]));
    }
    controls.file = std::move(files);
    controls.location = std::move(places);
    auto buttons = UtilityImage::newGeneralButtonArray(ctx_, view, controls);
    soundOn_ = buttons.at("SoundOn");
    soundOff_ = buttons.at("SoundOff");
    soundOn_->isVisible = ctx_.gameSettings.soundOn;
    soundOff_->isVisible = !ctx_.gameSettings.soundOn;

    // The player's comfort choices live on a page of their own, which takes this screen's place.
    UtilityImage::Property more;
    more.file = std::vector<std::array<std::string, 2>>{
        {std::string(MoreLayout::kMore), std::string(MoreLayout::kMorePressed)}};
    more.scale = {scale, scale};
    more.location = std::vector<Point>{MoreLayout::kMoreLocation};
    more.name = {std::string(MoreLayout::kMoreId)};
    more.event = {onRelease([this] { ctx_.scenes->showOverlay(SceneName::more, OverlayOptions{}); })};
    UtilityImage::newGeneralButtonArray(ctx_, view, more);
}

void SceneOption::hide(const SceneEvent& event) {
    if (event.phase == ScenePhase::Did)
        ctx_.scenes->removeScene(LobbyScenes::kOption);
}

void SceneOption::setSound(bool on) {
    ctx_.player.update([on](GameSettings& s) { s.soundOn = on; });
    soundOn_->isVisible = on;
    soundOff_->isVisible = !on;
}

void SceneOption::rate() {
    const std::string& url = ctx_.settings->rateURL;
    // A store page that cannot be opened leaves the review prompt as it was.
    if (!LobbyLinks::isOpenable(url))
        return;
    ctx_.player.update([](GameSettings& s) { s.showReview = false; });
    ctx_.device->openURL(url);
}
