/*
 * Builds two texts on a touchable plate and keeps them in step with the game record through one
 * frame callback. build creates the objects, runs the first update itself and then registers
 * follow, which uses the plate and texts unchecked and so must not run before they exist. Each
 * follow feeds the record to the sitting's spin count, applies the show setting, and calls write
 * once the refresh interval has passed. text and state read the drawn words back, while state
 * takes its numbers straight from the sitting.
 */
#include "board/SittingLine.h"

#include <limits>
#include <memory>

#include "app/GameContext.h"
#include "app/PlayReminderPrompt.h"
#include "app/SceneNames.h"
#include "app/ScreenFit.h"
#include "board/BoardControls.h"
#include "board/BoardHudLayout.h"
#include "core/PlayReminder.h"
#include "core/UtilityBasic.h"
#include "platform/Group.h"
#include "platform/RoundedRect.h"
#include "platform/Text.h"
#include "ui/TextFit.h"
#include "ui/UtilityImage.h"

namespace L = BoardHudLayout;

namespace {

constexpr double kMsPerMinute = 60'000;

Text* lineText(GameContext& context, Group& view, const L::TextPlace& place) {
    UtilityImage::Property record;
    record.string = std::string();
    record.font = std::string(GlobalVariable::font);
    record.fontSize = place.fontSize;
    record.color = place.colour;
    record.location = place.at;
    record.pinToEdges = true;
    return UtilityImage::createText(context, view, record);
}

}  // namespace

// The sign is added apart from the digits, so only a magnitude is grouped or abbreviated: -4300
// becomes "4,300" and then gets kLineMinus in front.
std::string sittingNetText(std::int64_t net, bool abbreviate) {
    using namespace PlayReminderTexts;
    if (net == 0)
        return "0";
    // Negating the smallest 64-bit value would overflow, so it is shown as the largest one, a
    // single coin short of its true size.
    const std::int64_t magnitude =
        net > 0 ? net
                : (net == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max()
                                                                   : -net);
    const std::string coins = UtilityBasic::comma(magnitude);
    return std::string(net > 0 ? kLinePlus : kLineMinus) + (abbreviate ? TextFit::abbreviated(coins) : coins);
}

// The frame callback captures this, so it must be gone before the object is; 0 means build never
// registered one.
SittingLine::~SittingLine() {
    if (follow_ != 0)
        context_.runtime.removeFrameCallback(follow_);
}

void SittingLine::build(Group& view, BoardControls& controls) {
    // A second call changes nothing, so there is never more than one plate or frame callback.
    if (context_.stage == nullptr || plate_ != nullptr)
        return;
    controls_ = &controls;
    const GlobalVariable& g = context_.globals;
    const L::Plate& p = L::kSittingPlate;
    auto made = std::make_unique<RoundedRect>(*context_.stage, p.width * g.xScale, p.height * g.yScale,
                                              p.radius * g.mScale);
    plate_ = view.add(std::move(made));
    plate_->fill = L::kSittingBack;
    plate_->id = std::string(L::kSittingId);
    UtilityImage::alignObject(*plate_, "center");
    const Point at = UtilityImage::pinnedPosition(context_, p.at);
    plate_->x = at.x;
    plate_->y = at.y;
    time_ = lineText(context_, view, L::kSittingTime);
    net_ = lineText(context_, view, L::kSittingNet);
    plate_->setTouchHandler([this](const TouchEvent& e) {
        // Opens the history on a release over it, between spins only (as the History button).
        if (e.phase == TouchPhase::Release && plate_->containsContentPoint(e.position) &&
            !controls_->isHidden() && controls_->responds(BoardButton::Option))
            controls_->showOverlay(SceneName::history, controls_->overlayOptions());
        return true;
    });
    visible_ = !context_.gameSettings.showSitting;  // so that the first frame shows the choice
    // Run once by hand so that visibility and words are settled before the first frame callback
    // arrives.
    follow(context_.runtime.msSinceStart());
    follow_ = context_.runtime.addFrameCallback([this](double now) { follow(now); });
}

void SittingLine::follow(double nowMs) {
    PlayReminder& sitting = context_.playReminder;
    if (!sitting.started())
        startPlaySitting(context_);
    // Every frame, so that no paid spin is missed while the line is off.
    sitting.spins().follow(context_.gameSettings);
    const bool wanted = context_.gameSettings.showSitting;
    // The objects are touched only when the setting changes; the negative time then lets the
    // interval test below pass for any nowMs from 0 up.
    if (wanted != visible_) {
        visible_ = wanted;
        for (DisplayObject* o : {static_cast<DisplayObject*>(plate_), static_cast<DisplayObject*>(time_),
                                 static_cast<DisplayObject*>(net_)})
            o->isVisible = wanted;
        if (wanted)
            writtenAt_ = -L::kSittingRefreshMs;  // written at once
    }
    if (!visible_ || nowMs - writtenAt_ < L::kSittingRefreshMs)
        return;
    writtenAt_ = nowMs;
    write();
}

void SittingLine::write() {
    const GlobalVariable& g = context_.globals;
    const double now = context_.runtime.msSinceStart();
    const PlayReminder& sitting = context_.playReminder;
    // The cast drops the started minute: 119,999 ms gives 1, and 120,000 ms gives 2.
    const auto minutes = static_cast<std::int64_t>(sitting.playedMs(now) / kMsPerMinute);
    const std::int64_t net = sitting.spins().net(context_.gameSettings);
    // TextFit costs nothing when the words are the same as shown.
    TextFit::show(*time_, sittingTimeText(minutes), L::kSittingTime.fontSize,
                  L::kSittingTime.room * g.xScale);
    const double netRoom = L::kSittingNet.room * g.xScale;
    // The full number is tried first on every write, so a net that fits again loses its
    // abbreviation; the font size left by this call decides.
    TextFit::show(*net_, sittingNetText(net, false), L::kSittingNet.fontSize, netRoom);
    // Shrunk past reading, it is abbreviated as the HUD's numbers are.
    if (net_->fontSize() < TextFit::kReadableShare * L::kSittingNet.fontSize)
        TextFit::show(*net_, sittingNetText(net, true), L::kSittingNet.fontSize, netRoom);
}

bool SittingLine::shown() const {
    return plate_ != nullptr && visible_;
}

// Gives the words last written even while the line is hidden, so they may be old then.
std::string SittingLine::text() const {
    if (plate_ == nullptr)
        return "";
    return time_->text() + std::string(PlayReminderTexts::kLineSeparator) + net_->text();
}

// The words are null while the line is hidden, but the counts are read live and can run ahead of
// the drawn text by up to one refresh interval.
nlohmann::json SittingLine::state() const {
    if (plate_ == nullptr)
        return nullptr;
    const double now = context_.runtime.msSinceStart();
    const PlayReminder& sitting = context_.playReminder;
    return {
        {"shown", shown()},
        {"text", shown() ? nlohmann::json(text()) : nlohmann::json()},
        {"time", shown() ? nlohmann::json(time_->text()) : nlohmann::json()},
        {"net", shown() ? nlohmann::json(net_->text()) : nlohmann::json()},
        {"minutes", static_cast<std::int64_t>(sitting.playedMs(now) / kMsPerMinute)},
        {"netCoins", sitting.spins().net(context_.gameSettings)},
        {"paidSpins", sitting.spins().paidSpins()},
        {"box", contentBox(*plate_)},
    };
}
