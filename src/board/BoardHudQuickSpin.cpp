/*
 * Draws the quick spin toggle and its one-time hint, and keeps both in step with the player's
 * record. A tap writes the new choice to the record, and the frame callback rereads it, so a
 * change made elsewhere shows as well. lit_ holds the choice last drawn and decides whether a
 * redraw is needed. The same callback starts the hint; it checks hint_ each time, so buildHint may
 * come before or after build.
 */
#include "board/BoardHudQuickSpin.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/GameContext.h"
#include "app/ScreenFit.h"
#include "board/BoardControls.h"
#include "board/BoardHudLayout.h"
#include "platform/Group.h"
#include "platform/RoundedRect.h"
#include "platform/SceneNavigator.h"
#include "platform/Stage.h"
#include "platform/Text.h"
#include "platform/Transitions.h"
#include "ui/TextFit.h"
#include "ui/UtilityImage.h"

namespace L = BoardHudLayout;

namespace {

constexpr std::string_view kHintTag = "quickSpinHint";

// A rounded plate of p's size (design units) centred at content point at.
RoundedRect* plateAt(GameContext& context, Group& view, const L::Plate& p, Point at, double grow, Rgba fill) {
    const GlobalVariable& g = context.globals;
    // The width and height take grow on both sides but the radius takes it once, which keeps the
    // outer corners parallel: 40 wide with radius 6 and grow 2 becomes 44 with radius 8, before
    // scaling.
    auto made = std::make_unique<RoundedRect>(*context.stage, (p.width + 2 * grow) * g.xScale,
                                              (p.height + 2 * grow) * g.yScale, (p.radius + grow) * g.mScale);
    RoundedRect* plate = view.add(std::move(made));
    plate->fill = fill;
    UtilityImage::alignObject(*plate, "center");
    plate->x = at.x;
    plate->y = at.y;
    return plate;
}

Text* wordsAt(Group& view, std::string_view words, double size, Point at) {
    Text* text = view.newText(std::string(words), std::string(GlobalVariable::font), size);
    UtilityImage::alignObject(*text, "center");
    text->x = at.x;
    text->y = at.y;
    return text;
}

}  // namespace

BoardHudQuickSpin::~BoardHudQuickSpin() {
    // The callback captures this, so it must not outlive the object; 0 means build never
    // registered one.
    if (follow_ != 0)
        context_.runtime.removeFrameCallback(follow_);
}

void BoardHudQuickSpin::build(Group& view, BoardControls& controls) {
    // A second call returns here, so there is never a second toggle or frame callback.
    if (context_.stage == nullptr || plate_ != nullptr)
        return;
    controls_ = &controls;
    const GlobalVariable& g = context_.globals;
    const Point at = UtilityImage::pinnedPosition(context_, L::kQuickSpinPlate.at);
    // Added before the plate and so drawn beneath it: only the grown edge stays in sight.
    rim_ = plateAt(context_, view, L::kQuickSpinPlate, at, L::kQuickSpinRimWidth, L::kQuickSpinRim);
    plate_ = plateAt(context_, view, L::kQuickSpinPlate, at, 0, L::kQuickSpinOff);
    word_ = wordsAt(view, L::kQuickSpinWord, L::kQuickSpinWordSize,
                    {at.x, at.y + L::kQuickSpinWordRise * g.yScale});
    TextFit::show(*word_, std::string(L::kQuickSpinWord), L::kQuickSpinWordSize,
                  L::kQuickSpinWordRoom * g.xScale);
    // Starts empty; showChoice at the end of build gives it its text and colour.
    says_ = wordsAt(view, "", L::kQuickSpinStateSize, {at.x, at.y + L::kQuickSpinStateDrop * g.yScale});

    // Small on a phone: the finger's area grows to the least a finger needs, as a button's does.
    const double least = context_.stage->minimumTouchSize();
    // The larger of the two is taken per side: with a least of 44, a plate of 60 x 30 gets an area
    // of 60 x 44, while the drawn plate keeps its size.
    touchArea_ = view.newRect(std::max(plate_->width(), least), std::max(plate_->height(), least));
    touchArea_->fill = {0, 0, 0, 0};
    touchArea_->id = std::string(L::kQuickSpinId);
    UtilityImage::alignObject(*touchArea_, "center");
    touchArea_->x = at.x;
    touchArea_->y = at.y;
    // Returns true for every phase, also when the release falls outside the area or the board is
    // hidden and nothing is switched.
    touchArea_->setTouchHandler([this](const TouchEvent& e) {
        // Switched on a release over it, as a button acts.
        if (e.phase == TouchPhase::Release && touchArea_->containsContentPoint(e.position) &&
            !controls_->isHidden()) {
            // Worked out before the update, so the record is set to a fixed value and not flipped
            // inside it.
            const bool on = !context_.gameSettings.quickSpin;
            context_.player.update([on](GameSettings& s) { s.quickSpin = on; });
            showChoice();
        }
        return true;
    });
    lit_ = !context_.gameSettings.quickSpin;  // so that the first showing draws
    showChoice();
    // While the board is hidden neither the toggle nor the hint moves on; the first frame after it
    // is back catches up with the record.
    follow_ = context_.runtime.addFrameCallback([this](double) {
        if (controls_->isHidden())
            return;
        showChoice();
        if (hintDue())
            showHint();
    });
}

// The plate and words sit at the group's origin, so the group's position, alpha and visibility
// govern both at once.
void BoardHudQuickSpin::buildHint(Group& view) {
    if (context_.stage == nullptr || hint_ != nullptr)
        return;
    const GlobalVariable& g = context_.globals;
    hint_ = view.newGroup();
    const Point at = UtilityImage::screenPosition(context_, L::kQuickSpinHintPlate.at);
    hint_->x = at.x;
    hint_->y = at.y;
    plateAt(context_, *hint_, L::kQuickSpinHintPlate, {0, 0}, 0, L::kQuickSpinHintBack);
    hintWords_ = wordsAt(*hint_, L::kQuickSpinHint, L::kQuickSpinHintSize, {0, 0});
    hintWords_->colour = L::kQuickSpinHintWord;
    // Leaves 8 design units free on each side of the centred words: a plate 200 wide gives them
    // 184, times xScale.
    TextFit::show(*hintWords_, std::string(L::kQuickSpinHint), L::kQuickSpinHintSize,
                  (L::kQuickSpinHintPlate.width - 16) * g.xScale);
    hint_->isVisible = false;
    hint_->alpha = 0;
}

// Called every frame, so it leaves early unless the record differs from lit_; before build there
// is no plate and it does nothing.
void BoardHudQuickSpin::showChoice() {
    const bool on = context_.gameSettings.quickSpin;
    if (plate_ == nullptr || on == lit_)
        return;
    lit_ = on;
    plate_->fill = on ? L::kQuickSpinOn : L::kQuickSpinOff;
    word_->colour = says_->colour = on ? L::kQuickSpinOnWord : L::kQuickSpinOffWord;
    TextFit::show(*says_, std::string(on ? L::kQuickSpinOnText : L::kQuickSpinOffText),
                  L::kQuickSpinStateSize, L::kQuickSpinWordRoom * context_.globals.xScale);
}

bool BoardHudQuickSpin::hintDue() const {
    const GameSettings& record = context_.gameSettings;
    // Tested first because buildHint sets hint_ only when there is a stage, which the last line
    // relies on.
    if (hint_ == nullptr || !record.quickSpin || record.quickSpinHintShown)
        return false;
    // Said where the player sees it: not under an overlay (the More page, a shop) or an alert.
    return context_.scenes->overlayName().empty() && context_.stage->alertLayer().numChildren() == 0;
}

void BoardHudQuickSpin::showHint() {
    // Marked before the fade starts, so that hintDue is false on the next frame and the tweens are
    // not started again.
    context_.player.update([](GameSettings& s) { s.quickSpinHintShown = true; });
    Transitions& tweens = context_.stage->transitions();
    hint_->isVisible = true;
    TweenOptions in;
    in.time = L::kQuickSpinHintFadeMs;
    in.tag = std::string(kHintTag);
    TweenTo shown;
    shown.alpha = 1;
    tweens.to(*hint_, shown, in);
    TweenOptions out = in;
    // Counted from now, as both tweens start together: with a fade of 300 ms and a stand of 4000
    // ms, the fade-out runs from 4300 to 4600 ms.
    out.delay = L::kQuickSpinHintFadeMs + L::kQuickSpinHintStandMs;
    Group* hint = hint_;
    out.onComplete = [hint] { hint->isVisible = false; };
    TweenTo gone;
    gone.alpha = 0;
    tweens.to(*hint_, gone, out);
}

bool BoardHudQuickSpin::hintShown() const {
    return hint_ != nullptr && hint_->isVisible;
}

nlohmann::json BoardHudQuickSpin::state() const {
    if (plate_ == nullptr)
        return nullptr;
    const nlohmann::json word = contentBox(*word_);
    const nlohmann::json says = contentBox(*says_);
    auto at = [](const nlohmann::json& box, const char* side) { return box[side].get<double>(); };
    // The smallest box around both lines: a word from 10 to 50 and a state from 20 to 40 give left
    // 10 and right 50.
    const nlohmann::json words = {{"left", std::min(at(word, "left"), at(says, "left"))},
                                  {"top", std::min(at(word, "top"), at(says, "top"))},
                                  {"right", std::max(at(word, "right"), at(says, "right"))},
                                  {"bottom", std::max(at(word, "bottom"), at(says, "bottom"))}};
    return {
        {"lit", lit_},
        {"says", says_->text()},
        {"hint", hintShown() ? nlohmann::json(hintWords_->text()) : nlohmann::json()},
        {"box", contentBox(*plate_)},
        {"wordsBox", words},
        {"touchBox", contentBox(*touchArea_)},
    };
}
