/*
 * Builds the pages of extra settings and keeps their controls in step with the saved record. A
 * control never changes its own look: its release writes the setting, then refresh reads the
 * settings and shows the matching buttons and texts, and a frame callback repeats that for changes
 * made elsewhere. The first page is laid out by its own builders, the later ones from a table of
 * rows, each in a group that turnTo shows or hides. The builders must run before refresh, which
 * uses the pieces they make.
 */
#include "lobby/SceneMore.h"

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "app/GameContext.h"
#include "app/PlayReminderPrompt.h"
#include "app/SceneNames.h"
#include "app/ScreenFit.h"
#include "core/AutoSpinChoices.h"
#include "core/PlayReminder.h"
#include "lobby/ChosenMark.h"
#include "lobby/MoreLayout.h"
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

using namespace MoreLayout;
using UtilityImage::Property;

// Black at 30 percent, so the scene underneath stays visible but darkened.
constexpr Rgba kDim = {0, 0, 0, 0.3};
// The spin history's scene, opened over the same scene beneath as this page.

ButtonHandler onRelease(std::function<void()> act) {
    // act is moved into the handler, which outlives this call; other touch phases are ignored.
    return [act = std::move(act)](const ButtonEvent& e) {
        if (e.phase == TouchPhase::Release)
            act();
    };
}

// One button of the page at location, drawn at share of mScale.
Button* button(GameContext& ctx, Group& view, std::string_view id, std::string_view normal,
               std::string_view pressed, Point location, double share, std::function<void()> act) {
    Property p;
    // The shared builder takes lists, so a single button is passed as lists of one element each.
    p.file = std::vector<std::array<std::string, 2>>{{std::string(normal), std::string(pressed)}};
    const double scale = ctx.globals.mScale * share;
    p.scale = {scale, scale};
    p.location = std::vector<Point>{location};
    p.name = {std::string(id)};
    p.event = {onRelease(std::move(act))};
    // The result holds exactly one button, so its first entry is the one just made.
    return UtilityImage::newGeneralButtonArray(ctx, view, p).begin()->second;
}

// A volume one step of kVolumeStep further in direction (+1 or -1), kept within 0 to 100; a volume
// between two steps goes to the next one that way.
std::int64_t steppedVolume(std::int64_t volume, int direction) {
    // Subtracting 1 before the division makes a volume already on a step go a full step down. If
    // the step were 10, 45 would give 44 / 10 * 10 = 40, and 40 would give 39 / 10 * 10 = 30. At 0
    // the division of -1 truncates to 0, so the volume stays at 0.
    const std::int64_t below = (std::clamp<std::int64_t>(volume, 0, 100) - 1) / kVolumeStep * kVolumeStep;
    // Here a volume on a step goes a full step up without a correction: again with a step of 10,
    // 45 and 40 both give (4 + 1) * 10 = 50. At 100 this passes the range, and the clamp below
    // brings it back to 100.
    const std::int64_t above = (std::clamp<std::int64_t>(volume, 0, 100) / kVolumeStep + 1) * kVolumeStep;
    return std::clamp<std::int64_t>(direction < 0 ? below : above, 0, 100);
}

std::string percentText(std::int64_t volume) {
    return std::to_string(volume) + "%";
}

}  // namespace

// The refresh task and both state functions capture this, so they are taken away before the object
// goes. The id is 0 when create never ran.
SceneMore::~SceneMore() {
    if (refreshTask_ != 0)
        ctx_.runtime.removeFrameCallback(refreshTask_);
    ctx_.stateFields->add("more", [] { return nlohmann::json(); });
    ctx_.stateFields->add("morePages", [] { return nlohmann::json(); });
}

// The touch cover comes first so that it lies under the panel and the controls. The page groups
// are made before any builder, since the builders draw into them, and turnTo and refresh come
// last, when all the pieces exist.
void SceneMore::create(const SceneEvent& event) {
    const GlobalVariable& g = ctx_.globals;
    Group& view = event.view;
    ctx_.stage->newTouchCover(view, kDim);

    Property panel;
    panel.file = std::string(kPanel);
    panel.scale = {g.xScale, g.yScale};
    UtilityImage::createImage(ctx_, view, panel);
    for (int k = 0; k < kPageCount; ++k)
        pages_.push_back(view.newGroup());
    Group& first = *pages_[0];
    PanelWords::write(ctx_, first, PanelWords::kMore);

    // Placed on the view and not on a page group, so it stays visible whichever page is turned to.
    button(ctx_, view, "Back", kBack, kBackPressed, kBackLocation, 1,
           [this] { ctx_.scenes->showOverlay(SceneName::option, OverlayOptions{}); });
    buildSwitches(first);
    buildVolumes(first);
    buildReminder(first);
    buildScreenFit(first);
    buildLinks(first);
    buildPages(view);
    turnTo(1);
    refresh();
    // Repeated each frame, so a setting changed outside this page is shown here as well.
    refreshTask_ = ctx_.runtime.addFrameCallback([this](double) { refresh(); });
    ctx_.stateFields->add("more", [this] { return state(); });
    ctx_.stateFields->add("morePages", [this] { return pagesState(); });
}

// Removed once hidden, so the next opening builds the page afresh and starts at page 1.
void SceneMore::hide(const SceneEvent& event) {
    if (event.phase == ScenePhase::Did)
        ctx_.scenes->removeScene(SceneName::more);
}

// Makes two buttons at the same place, of which refresh shows one. Each lambda holds its own copy
// of set, because both outlive this call. Until the first refresh both are visible.
SceneMore::Switch SceneMore::makeSwitch(Group& view, const SwitchPlace& place,
                                        std::function<void(bool)> set) {
    Switch s;
    // The button shown is the state in force; its release turns it to the other.
    s.on = button(ctx_, view, place.onId, kSwitchOn, kSwitchOn, place.location, kButtonScale, [this, set] {
        set(false);
        refresh();
    });
    s.off =
        button(ctx_, view, place.offId, kSwitchOff, kSwitchOff, place.location, kButtonScale, [this, set] {
            set(true);
            refresh();
        });
    return s;
}

void SceneMore::buildSwitches(Group& view) {
    // Settings are written through player.update and read back from gameSettings; the lambda given
    // to update changes just its own field.
    quickSpin_ = makeSwitch(view, kQuickSpin, [this](bool on) {
        ctx_.player.update([on](GameSettings& s) { s.quickSpin = on; });
    });
    calm_ = makeSwitch(view, kCalm,
                       [this](bool on) { ctx_.player.update([on](GameSettings& s) { s.calmMode = on; }); });
}

void SceneMore::buildVolumes(Group& view) {
    // The member pointer says which volume a row changes, so one function builds both rows.
    // makeVolume itself may capture by reference, being used only within this call; step captures
    // by value because the buttons keep it.
    auto makeVolume = [&](const VolumePlace& place, std::int64_t GameSettings::*volume) {
        auto step = [this, volume](int direction) {
            const std::int64_t now = ctx_.gameSettings.*volume;
            const std::int64_t next = steppedVolume(now, direction);
            // At either end of the range the stepped volume equals the present one, and the record
            // is not written: a release on the up button at 100 changes nothing.
            if (next != now)
                ctx_.player.update([&](GameSettings& s) { s.*volume = next; });
            refresh();
        };
        button(ctx_, view, place.downId, kStepDown, kStepDownPressed, {kStepDownX, place.y}, kStepScale,
               [step] { step(-1); });
        button(ctx_, view, place.upId, kStepUp, kStepUpPressed, {kStepUpX, place.y}, kStepScale,
               [step] { step(+1); });
        Property percent;
        // Left empty here; create calls refresh, which writes the percentage before the page is
        // seen.
        percent.string = std::string();
        percent.font = std::string(GlobalVariable::font);
        percent.fontSize = kPercentFontSize;
        percent.color = GlobalVariable::RouletteWhite;
        percent.location = Point{kPercentX, place.y};
        return UtilityImage::createText(ctx_, view, percent);
    };
    music_ = makeVolume(kMusic, &GameSettings::musicVolume);
    effects_ = makeVolume(kEffects, &GameSettings::effectsVolume);
}

void SceneMore::buildReminder(Group& view) {
    // Three lists run in step: kReminderChoices gives the place, PlayReminderTexts::kChoices the
    // id and minutes, and choices_ keeps the buttons. An entry moved in one list must be moved in
    // the others, or a button would set another choice's minutes.
    for (std::size_t k = 0; k < kReminderChoices.size(); ++k) {
        const PlayReminderTexts::Choice& choice = PlayReminderTexts::kChoices[k];
        const ChoicePlace& place = kReminderChoices[k];
        const std::string id = std::string(kReminderIdPrefix) + std::string(choice.id);
        const Point at = {place.x, kReminderY};
        auto choose = [this, minutes = choice.minutes] {
            choosePlayReminder(ctx_, minutes);
            refresh();
        };
        choices_[k] = makeChoice(view, id, place.dark, place.lit, at, choose);
    }
}

SceneMore::Choice SceneMore::makeChoice(Group& view, std::string_view id, std::string_view dark,
                                        std::string_view lit, Point at, std::function<void()> act) {
    // A dark choice lights while pressed; the lit one stays lit.
    Choice c;
    // Both buttons share one id, place and action; refresh shows one of them at a time. A release
    // on the lit one chooses the same value again.
    c.dark = button(ctx_, view, id, dark, lit, at, kButtonScale, act);
    c.lit = button(ctx_, view, id, lit, lit, at, kButtonScale, act);
    // The mark is made from the lit button, which must therefore exist first, and it is shown and
    // hidden together with it.
    c.mark = ChosenMark::under(ctx_, view, *c.lit);
    return c;
}

// The order of kFitChoices matters beyond the layout: state reads the second choice as the
// stretched one.
void SceneMore::buildScreenFit(Group& view) {
    for (std::size_t k = 0; k < kFitChoices.size(); ++k) {
        const FitPlace& place = kFitChoices[k];
        const Point at = {place.x, kScreenFitY};
        auto choose = [this, stretch = place.stretch] {
            chooseScreenFit(ctx_, stretch ? ScreenFit::stretch : ScreenFit::keepShapes);
            refresh();
        };
        fits_[k] = makeChoice(view, place.id, place.dark, place.lit, at, choose);
    }
}

void SceneMore::buildLinks(Group& view) {
    button(ctx_, view, kHistoryId, kHistory, kHistoryPressed, kHistoryLocation, kButtonScale, [this] {
        // The history's Back brings this page back, as this page's Back brings the options.
        OverlayOptions options;
        // The history scene gets the name of the scene to return to; the auto-spin row passes the
        // same parameter.
        options.params = {{"backTo", SceneName::more}};
        ctx_.scenes->showOverlay(SceneName::history, options);
    });
}

void SceneMore::buildPages(Group& view) {
    // Counts the rows placed so far on each page. It is indexed by page number, which starts at 1,
    // so it has one element more than there are pages and element 0 stays unused.
    std::vector<std::size_t> bands(kPageCount + 1, 0);
    for (const LaterRowPlace& row : kLaterRows) {
        Group& page = *pages_[static_cast<std::size_t>(row.page - 1)];
        if (bands[static_cast<std::size_t>(row.page)] == 0)
            PanelWords::write(ctx_, page, std::span(PanelWords::kMore).first(1));  // the title
        // The count before the increment is the row's band: the first row of a page gets kRowY[0],
        // the second kRowY[1]. A page may not have more rows than kRowY has heights. A nonzero
        // count also keeps the title from being written twice.
        buildLaterRow(page, row, bands[static_cast<std::size_t>(row.page)]++);
    }
    // The remainder makes the last page wrap to the first: with three pages, 3 % 3 + 1 = 1, while
    // 2 % 3 + 1 = 3.
    button(ctx_, view, kNextPageId, kNextPage, kNextPagePressed, {kPageArrowX, 0}, kPageArrowScale,
           [this] { turnTo(page_ % kPageCount + 1); });
    // Adding kPageCount keeps the number from going negative on page 1: with three pages, (1 + 3 -
    // 2) % 3 + 1 = 3, and page 3 gives 4 % 3 + 1 = 2.
    button(ctx_, view, kPrevPageId, kPrevPage, kPrevPagePressed, {-kPageArrowX, 0}, kPageArrowScale,
           [this] { turnTo((page_ + kPageCount - 2) % kPageCount + 1); });
}

// Writes the label, then the control for the row's kind at the same height. Each kind fills its
// own member, so a kind listed twice would leave the earlier control without refreshes.
void SceneMore::buildLaterRow(Group& page, const LaterRowPlace& row, std::size_t band) {
    const double y = kRowY[band];
    const PanelWords::Word label[] = {{row.label, {kLabelX, y}, PanelWords::kLabelSize, false, kLabelRoom}};
    PanelWords::write(ctx_, page, label);
    switch (row.kind) {
        case LaterRow::autoSpin:
            TapPlate::add(ctx_, page, kAutoSpinId, {kPlateX, y}, kPlateWidth, kPlateHeight, kPlateFill,
                          [this] {
                              // The panel's Back brings this page back, as the history's does.
                              OverlayOptions options;
                              options.params = {{"backTo", SceneName::more}};
                              ctx_.scenes->showOverlay(SceneName::autoSpin, options);
                          });
            // Added after the plate so that it is drawn on top of it; refresh supplies the number
            // of spins.
            autoSpin_ = TapPlate::addText(ctx_, page, {kPlateX, y}, kPlateFontSize, kPlateText);
            break;
        case LaterRow::largeText:
            largeText_ = makeSwitch(page, {kLargeTextOnId, kLargeTextOffId, {kSwitchX, y}}, [this](bool on) {
                ctx_.player.update([on](GameSettings& s) { s.largeText = on; });
            });
            break;
        case LaterRow::showSession:
            showSession_ = makeSwitch(
                page, {kShowSessionOnId, kShowSessionOffId, {kSwitchX, y}},
                [this](bool on) { ctx_.player.update([on](GameSettings& s) { s.showSitting = on; }); });
            break;
    }
}

// Only visibility changes: the hidden pages keep their controls, and refresh goes on updating
// them, so a page is current as soon as it is turned to.
void SceneMore::turnTo(int page) {
    page_ = page;
    for (std::size_t k = 0; k < pages_.size(); ++k)
        pages_[k]->isVisible = static_cast<int>(k) + 1 == page;
}

// The one place that decides how the controls look. The two switches of the later pages are used
// without a check, so kLaterRows must contain both of their rows.
void SceneMore::refresh() {
    const GameSettings& record = ctx_.gameSettings;
    auto show = [](Switch& s, bool on) {
        s.on->isVisible = on;
        s.off->isVisible = !on;
    };
    show(quickSpin_, record.quickSpin);
    // Calm mode is asked of calmModeOn instead of being read from the record like the other
    // switches, so the switch shows the state in force.
    show(calm_, calmModeOn(ctx_));
    show(largeText_, record.largeText);
    show(showSession_, record.showSitting);
    music_->setText(percentText(record.musicVolume));
    effects_->setText(percentText(record.effectsVolume));
    auto choose = [](Choice& c, bool chosen) {
        c.dark->isVisible = !chosen;
        c.lit->isVisible = c.mark->isVisible = chosen;
    };
    // Exactly the choices whose minutes equal the saved value are lit; a saved value that matches
    // none leaves them all dark.
    for (std::size_t k = 0; k < choices_.size(); ++k)
        choose(choices_[k], PlayReminderTexts::kChoices[k].minutes == record.playReminderMinutes);
    for (std::size_t k = 0; k < fits_.size(); ++k)
        choose(fits_[k], kFitChoices[k].stretch == record.stretchScreen);
    if (autoSpin_ != nullptr) {
        // The text shrinks to the plate's width less 16 design units, which keeps it off the
        // plate's ends.
        const std::string spins(autoSpinText(record.autoSpinLimits, kAutoSpinSettings[0]));
        TextFit::show(*autoSpin_, spins, kPlateFontSize * ctx_.globals.yScale,
                      (kPlateWidth - 16) * ctx_.globals.xScale);
    }
}

nlohmann::json SceneMore::pagesState() const {
    return {{"page", page_}, {"pages", kPageCount}, {"autoSpin", autoSpin_->text()}};
}

// Reports what is drawn, not what is saved: the switches, reminder and fit are told from which
// buttons are visible. reminder stays null when no choice is lit.
nlohmann::json SceneMore::state() const {
    auto onOff = [](const Switch& s) { return std::string(s.on->isVisible ? kOnText : kOffText); };
    nlohmann::json reminder = nullptr;
    for (std::size_t k = 0; k < choices_.size(); ++k) {
        if (choices_[k].lit->isVisible)
            reminder = std::string(PlayReminderTexts::kChoices[k].label);
    }
    const std::string_view fit = fits_[1].lit->isVisible ? "Stretch" : "Keep Shapes";
    // Each choice's mark as drawn: the choices whose bar is shown, and where it stands.
    nlohmann::json marks = nlohmann::json::array();
    // Serves both kinds of choice, whose names come from different tables; name turns an index
    // into the right one. The box of the lit button is given beside the mark's, so that their
    // positions can be compared.
    auto addMarks = [&marks](const auto& choices, auto name) {
        for (std::size_t k = 0; k < choices.size(); ++k) {
            if (choices[k].mark->isVisible)
                marks.push_back({{"choice", name(k)},
                                 {"box", contentBox(*choices[k].mark)},
                                 {"under", contentBox(*choices[k].lit)}});
        }
    };
    addMarks(choices_, [](std::size_t k) { return std::string(PlayReminderTexts::kChoices[k].label); });
    addMarks(fits_, [](std::size_t k) { return std::string(kFitChoices[k].id); });
    return {
        {"quickSpin", onOff(quickSpin_)},
        {"calmMode", onOff(calm_)},
        {"musicVolume", music_->text()},
        {"effectsVolume", effects_->text()},
        {"reminder", reminder},
        {"screenFit", fit},
        {"largeText", onOff(largeText_)},
        {"showSession", onOff(showSession_)},
        {"marks", marks},
    };
}
