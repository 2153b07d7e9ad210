/*
 * Builds an overlay panel with one tappable plate for each entry of kAutoSpinSettings, through
 * which the player sees and changes the auto-spin limits. create reads the opening parameters,
 * makes the plates in buildValues and then calls refresh, which fills in texts, colours and marks
 * from ctx_.gameSettings. A tap saves the next choice through ctx_.player and calls refresh again,
 * so the plates keep no copy of the limits. values_ runs in the order of kAutoSpinSettings, and
 * refresh and state pair the two by index.
 */
#include "lobby/SceneAutoSpin.h"

#include <string>

#include "app/GameContext.h"
#include "app/SceneNames.h"
#include "app/ScreenFit.h"
#include "core/AutoSpinChoices.h"
#include "lobby/AutoSpinPanelLayout.h"
#include "lobby/ChosenMark.h"
#include "lobby/PanelWords.h"
#include "lobby/TapPlate.h"
#include "platform/Button.h"
#include "platform/Group.h"
#include "platform/RoundedRect.h"
#include "platform/SceneNavigator.h"
#include "platform/Stage.h"
#include "platform/Text.h"
#include "ui/TextFit.h"
#include "ui/UtilityImage.h"

namespace {

using namespace AutoSpinPanelLayout;
using UtilityImage::Property;

constexpr Rgba kDim = {0, 0, 0, 0.3};

}  // namespace

SceneAutoSpin::~SceneAutoSpin() {
    // Replaces the reader added in create, which captured this, with one that needs no scene and
    // returns null.
    ctx_.stateFields->add("autoSpinPanel", [] { return nlohmann::json(); });
}

void SceneAutoSpin::create(const SceneEvent& event) {
    const GlobalVariable& g = ctx_.globals;
    Group& view = event.view;
    offersStart_ = event.params.value("start", false);
    backTo_ = event.params.value("backTo", nlohmann::json());
    ctx_.stage->newTouchCover(view, kDim);

    Property panel;
    panel.file = std::string(kPanel);
    panel.scale = {g.xScale, g.yScale};
    UtilityImage::createImage(ctx_, view, panel);

    std::vector<PanelWords::Word> words = {{kTitle, {0, -126}, PanelWords::kTitleSize, true, 0}};
    for (std::size_t k = 0; k < std::size(kAutoSpinSettings); ++k)
        words.push_back(
            {kAutoSpinSettings[k].label, {kLabelX, kRowY[k]}, PanelWords::kLabelSize, false, kLabelRoom});
    PanelWords::write(ctx_, view, words);

    Property back;
    back.file = std::vector<std::array<std::string, 2>>{{std::string(kBack), std::string(kBackPressed)}};
    back.scale = {g.mScale, g.mScale};
    back.location = std::vector<Point>{kBackLocation};
    back.name = {"Back"};
    back.event = {[this](const ButtonEvent& e) {
        if (e.phase == TouchPhase::Release)
            close();
    }};
    UtilityImage::newGeneralButtonArray(ctx_, view, back);

    buildValues(view);
    if (offersStart_)
        buildStart(view);
    // The value texts are made without content, so refresh must follow buildValues for the current
    // choices to show at once.
    refresh();
    ctx_.stateFields->add("autoSpinPanel", [this] { return state(); });
}

void SceneAutoSpin::hide(const SceneEvent& event) {
    if (event.phase == ScenePhase::Did)
        ctx_.scenes->removeScene(SceneName::autoSpin);
}

void SceneAutoSpin::buildValues(Group& view) {
    for (std::size_t k = 0; k < std::size(kAutoSpinSettings); ++k) {
        const AutoSpinSetting& setting = kAutoSpinSettings[k];
        const Point at = {kValueX, kRowY[k]};
        const std::string id = std::string(kValueIdPrefix) + std::string(setting.id);
        Value value;
        // The handler runs long after this loop has ended, so it captures a pointer into the table
        // by value.
        const AutoSpinSetting* of = &setting;
        value.plate = TapPlate::add(ctx_, view, id, at, kValueWidth, kValueHeight, kValuePlate, [this, of] {
            // The limits are read at the tap, changed in a copy and saved as a whole, so steps
            // made on the other plates since the panel opened are kept. refresh comes after the
            // update because it reads the saved settings.
            AutoSpinChoices next = ctx_.gameSettings.autoSpinLimits;
            setAutoSpinValue(next, *of, nextAutoSpinValue(next, *of));
            ctx_.player.update([&next](GameSettings& s) { s.autoSpinLimits = next; });
            refresh();
        });
        value.text = TapPlate::addText(ctx_, view, at, kValueFontSize, kValueText);
        value.mark = ChosenMark::inPlate(ctx_, view, at, kValueWidth, kValueHeight);
        values_.push_back(value);
    }
}

void SceneAutoSpin::buildStart(Group& view) {
    const Point at = {kValueX, kRowY[kStartRow]};
    TapPlate::add(ctx_, view, kStartId, at, kStartWidth, kStartHeight, kStartPlate, [this] {
        // The request is set before the overlay is told to go, so that it already stands once the
        // panel has closed.
        ctx_.autoSpinStartAsked = true;
        ctx_.scenes->hideOverlay();
    });
    Text* text = TapPlate::addText(ctx_, view, at, kStartFontSize, kStartTextColour);
    TextFit::show(*text, std::string(kStartText), kStartFontSize * ctx_.globals.yScale,
                  (kStartWidth - 16) * ctx_.globals.xScale);
}

// A backTo left out of the parameters is null, not a string, so the panel then just closes.
void SceneAutoSpin::close() {
    if (backTo_.is_string()) {
        ctx_.scenes->showOverlay(backTo_.get<std::string>(), OverlayOptions{});
        return;
    }
    ctx_.scenes->hideOverlay();
}

void SceneAutoSpin::refresh() {
    const AutoSpinChoices& choices = ctx_.gameSettings.autoSpinLimits;
    for (std::size_t k = 0; k < values_.size(); ++k) {
        const AutoSpinSetting& setting = kAutoSpinSettings[k];
        // The first option of each setting counts as its off state: a plate is lit and marked just
        // when the current value differs from it.
        const bool set = autoSpinValue(choices, setting) != setting.options[0].value;
        values_[k].plate->fill = set ? kValueOnPlate : kValuePlate;
        values_[k].mark->isVisible = set;
        TextFit::show(*values_[k].text, std::string(autoSpinText(choices, setting)),
                      kValueFontSize * ctx_.globals.yScale, (kValueWidth - 16) * ctx_.globals.xScale);
    }
}

// Reads texts and visibility from the drawn objects, so it tells what the panel shows, not what
// the settings hold.
nlohmann::json SceneAutoSpin::state() const {
    nlohmann::json shown = nlohmann::json::object();
    nlohmann::json marked = nlohmann::json::object();
    for (std::size_t k = 0; k < values_.size(); ++k) {
        const std::string id(kAutoSpinSettings[k].id);
        shown[id] = values_[k].text->text();
        // The bar as drawn and the plate it stands on while shown, null while hidden.
        marked[id] = values_[k].mark->isVisible ? nlohmann::json{{"box", contentBox(*values_[k].mark)},
                                                                 {"plate", contentBox(*values_[k].plate)}}
                                                : nlohmann::json();
    }
    return {{"values", shown}, {"marks", marked}, {"start", offersStart_}};
}
