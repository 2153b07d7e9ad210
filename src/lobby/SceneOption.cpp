/*
 * Builds the options overlay once, in create, and afterwards only flips which button of a pair is
 * visible. An on/off setting is two buttons at one place: the visible one shows the present state,
 * and its release writes the opposite one to the record through ctx_.player.update. Visibility is
 * read from the record only while building; later the setters keep both in step. The button
 * pointers are shared by the setters and the "options" state field, so they must be filled before
 * either runs. Leaving goes through ctx_.scenes, which later calls hide.
 */
#include "lobby/SceneOption.h"

#include <array>
#include <string>

#include "app/GameContext.h"
#include "app/ScreenFit.h"
#include "lobby/LobbyLinks.h"
#include "lobby/LobbyTexts.h"
#include "lobby/MoreLayout.h"
#include "lobby/PanelWords.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Group.h"
#include "platform/SceneNavigator.h"
#include "platform/ScriptRegistry.h"
#include "platform/Stage.h"
#include "ui/ButtonCaptions.h"
#include "ui/UtilityImage.h"

namespace {

// The panel labels its rows at these heights; their controls stand at x 70, drawn at half of mScale.
// "Back" sits on the panel's top right corner at mScale.
constexpr double kControlX = 70;
constexpr double kControlScale = 0.5;

// One picture button of the panel. Several rows may share a y when just one of them is visible at
// a time, as SoundOn and SoundOff do at -60.
struct Control {
    std::string_view name;
    std::string_view normal;
    std::string_view pressed;
    double y;
};
// The order matters: create pairs entry k with entry k of its actions array, so a row added or
// moved here needs the same change there.
constexpr std::array<Control, 5> kControls = {{
    {"SoundOn", "assets/graphics/on.png", "assets/graphics/on.png", -60},
    {"SoundOff", "assets/graphics/off.png", "assets/graphics/off.png", -60},
    {"Rate", "assets/graphics/rate.png", "assets/graphics/rateClick.png", -15},
    {"MailFriend", "assets/graphics/mail.png", "assets/graphics/mailClick.png", 30},
    {"MailUs", "assets/graphics/mail.png", "assets/graphics/mailClick.png", 75},
}};
// y grows downwards from the centre, so -100 lies near the panel's top and 112 at its bottom edge.
constexpr Point kBackLocation = {140, -100};
// On the panel's bottom edge, either side of the lobby's bonus countdown (which the dim leaves in
// sight beneath), clear of it and of every other control at every screen shape.
constexpr Point kMoreLocation = {-100, 112};
constexpr Point kSessionLocation = {100, 112};
constexpr std::string_view kSessionOnId = "ShowSessionOn";  // shown while on
constexpr std::string_view kSessionOffId = "ShowSessionOff";
constexpr Rgba kDim = {0, 0, 0, 0.3};

// Wraps act so that the other touch phases do nothing. The handler owns its copy of act, which
// therefore outlives the locals of the function that built the button.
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

    // Same order as kControls. SoundOn is on show while sound is on, so its action passes false,
    // and SoundOff passes true. An entry left out would still compile as an empty function and
    // throw when its button is released.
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
    // Half of mScale: with mScale 1.2 these controls are drawn at 0.6, while "Back" above keeps
    // the full 1.2. "More" below uses this scale too.
    const double scale = g.mScale * kControlScale;
    controls.scale = {scale, scale};
    std::vector<std::array<std::string, 2>> files;
    std::vector<Point> places;
    // The four lists are filled in one pass because they are matched by index: position k in each
    // describes the same button.
    for (std::size_t k = 0; k < kControls.size(); ++k) {
        files.push_back({std::string(kControls[k].normal), std::string(kControls[k].pressed)});
        places.push_back({kControlX, kControls[k].y});
        controls.name.emplace_back(kControls[k].name);
        controls.event.push_back(onRelease(actions[k]));
    }
    controls.file = std::move(files);
    controls.location = std::move(places);
    // Fetched by the names given in kControls, so renaming a sound button there means renaming it
    // here.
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
    more.location = std::vector<Point>{kMoreLocation};
    more.name = {std::string(MoreLayout::kMoreId)};
    more.event = {onRelease([this] { ctx_.scenes->showOverlay(SceneName::more, OverlayOptions{}); })};
    // A single button was asked for, so the first entry is "More".
    more_ = UtilityImage::newGeneralButtonArray(ctx_, view, more).begin()->second;
    buildSessionSwitch(view);

    // The lambda runs whenever the state is read, so it reports the buttons as they stand then. It
    // dereferences more_ and both session buttons, hence its place after they are built. The box
    // is that of whichever session button is visible.
    ctx_.stateFields->add("options", [this]() -> nlohmann::json {
        return {{"showSession", sessionOn_->isVisible ? "ON" : "OFF"},
                {"moreBox", contentBox(*more_)},
                {"sessionBox", contentBox(*(sessionOn_->isVisible ? sessionOn_ : sessionOff_))}};
    });
}

// The reader added in create holds this and the buttons, so one that needs neither takes its name
// before they go; an empty json value is null.
SceneOption::~SceneOption() {
    ctx_.stateFields->add("options", [] { return nlohmann::json(); });
}

void SceneOption::buildSessionSwitch(Group& view) {
    const double scale = ctx_.globals.mScale * kControlScale;
    const Point at = UtilityImage::screenPosition(ctx_, kSessionLocation);
    // turnsOn is the value a release writes, not the one the plate shows. The locals are taken by
    // reference because make is used only within this call; the handler outlives it and so copies
    // turnsOn.
    auto make = [&](const ButtonCaptions::Entry& words, std::string_view id, bool turnsOn) {
        // The plates' own words (the screen fit's) are left off: the button says the switch's state.
        Button* b = view.newButton(std::string(words.file), std::string(words.file), std::string(id));
        ButtonCaption caption;
        caption.text = std::string(words.text);
        caption.fontSize = words.fontSize;
        caption.centre = {words.x, words.y};
        caption.room = words.room;
        caption.colour = words.colour;
        b->addCaption(caption);
        b->xScale = b->yScale = scale;
        UtilityImage::alignObject(*b, "center");
        b->x = at.x;
        b->y = at.y;
        b->setHandler(onRelease([this, turnsOn] { setShowSitting(turnsOn); }));
        return b;
    };
    // The "on" plate turns the setting off and the "off" plate turns it on.
    sessionOn_ = make(ButtonCaptions::kSessionOn, kSessionOnId, false);
    sessionOff_ = make(ButtonCaptions::kSessionOff, kSessionOffId, true);
    sessionOn_->isVisible = ctx_.gameSettings.showSitting;
    sessionOff_->isVisible = !ctx_.gameSettings.showSitting;
}

// With showSitting true, a release on the "on" plate arrives here as false: the record is written,
// that plate hides and the "off" plate appears in the same spot.
void SceneOption::setShowSitting(bool on) {
    ctx_.player.update([on](GameSettings& s) { s.showSitting = on; });
    sessionOn_->isVisible = on;
    sessionOff_->isVisible = !on;
}

// Other phases are ignored, so the scene stays whole until it has finished hiding.
void SceneOption::hide(const SceneEvent& event) {
    if (event.phase == ScenePhase::Did)
        ctx_.scenes->removeScene(LobbyScenes::kOption);
}

void SceneOption::setSound(bool on) {
    ctx_.player.update([on](GameSettings& s) { s.soundOn = on; });
    soundOn_->isVisible = on;
    soundOff_->isVisible = !on;
}

// The order counts: the link is checked first, then the prompt is switched off in the record, and
// only then is the page opened.
void SceneOption::rate() {
    const std::string& url = ctx_.settings->rateURL;
    // A store page that cannot be opened leaves the review prompt as it was.
    if (!LobbyLinks::isOpenable(url))
        return;
    ctx_.player.update([](GameSettings& s) { s.showReview = false; });
    ctx_.device->openURL(url);
}
