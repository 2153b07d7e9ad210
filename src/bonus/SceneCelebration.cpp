/*
 * Builds one celebration from its look and runs it to its own end. create draws the layers from
 * bottom to top, sets the bursts' clocks and publishes the state; the first Did of show starts the
 * closing timer and, for a level-up, the ad timer. Burst times thus count from the build, the
 * others from full display. Delayed work goes through life_, which hide uses to stop it before
 * asking for removal.
 */
#include "bonus/SceneCelebration.h"

#include <cmath>

#include "app/GameContext.h"
#include "bonus/BurstGrid.h"
#include "bonus/OverlayParams.h"
#include "core/UtilityBasic.h"
#include "platform/ContentArea.h"
#include "platform/Group.h"
#include "platform/Shapes.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "ui/TextFit.h"
#include "ui/UtilityImage.h"

namespace {

constexpr double kDimAlpha = 0.3;

// A seed of the scene's own for its cosmetic draws: each opening comes at another moment of the
// clock, so it shows new burst places, and a scripted run on the virtual clock shows the same ones.
std::uint64_t cosmeticSeed(const GameContext& ctx) {
    // Microseconds since the start, with the frame count 40 bits up: openings within the same
    // microsecond but in different frames still get different seeds. The time fills those lower 40
    // bits only after about 12.7 days, so until then the two parts do not overlap.
    return static_cast<std::uint64_t>(std::llround(ctx.runtime.msSinceStart() * 1000)) ^
           (ctx.runtime.frameCount() << 40);
}

}  // namespace

// Members are initialised in the order they are declared, so look_ must stay declared before
// life_, which takes its scene name.
SceneCelebration::SceneCelebration(GameContext& ctx, Celebration which)
    : ctx_(ctx),
      which_(which),
      look_(celebrationLook(which)),
      life_(ctx, look_.scene),
      cosmetic_(cosmeticSeed(ctx)) {}

void SceneCelebration::create(const SceneEvent& event) {
    const OverlayParams params = OverlayParams::fromJson(event.params);
    // Kept from the build, so the level reported at full display does not move if the score
    // changes in between.
    level_ = UtilityBasic::calculateLevel(ctx_.gameSettings.totalScore);

    // The dim layer covers the whole content area, so it reaches every edge of any screen.
    UtilityImage::Property dim;
    dim.width = kContentWidth;
    dim.height = kContentHeight;
    dim.color = GlobalVariable::RouletteBlack;
    UtilityImage::createRect(ctx_, event.view, dim)->alpha = kDimAlpha;

    UtilityImage::Property picture;
    picture.file = std::string(look_.picture);
    picture.scale = {ctx_.globals.xScale, ctx_.globals.yScale};
    picture.location = look_.pictureLocation;
    UtilityImage::createImage(ctx_, event.view, picture);

    buildTexts(event.view, celebrationStrings(which_, params, ctx_.gameSettings));
    buildBursts(event.view);
    life_.publishState([this] { return state(); });
}

// Titles go in first and so lie beneath the texts. They are not added to texts_, so state does not
// list them.
void SceneCelebration::buildTexts(Group& view, const std::vector<std::string>& strings) {
    for (const CelebrationTitle& title : look_.titles)
        shadowedText(view, title.look, std::string(title.words));
    for (std::size_t i = 0; i < look_.texts.size() && i < strings.size(); ++i) {
        texts_.push_back(shadowedText(view, look_.texts[i], strings[i]));
    }
}

// One property record serves both copies; only colour and place change between them. Both are
// fitted with the same string, size and room, so a long text shrinks alike in each and the shadow
// stays in step.
Text* SceneCelebration::shadowedText(Group& view, const CelebrationText& entry, const std::string& string) {
    UtilityImage::Property text;
    text.string = string;
    text.font = std::string(GlobalVariable::font);
    text.fontSize = entry.fontSize;
    text.color = GlobalVariable::RouletteBlack;
    text.location = Point{entry.location.x + entry.shadow.x, entry.location.y + entry.shadow.y};
    // The room is in design units and is scaled like the picture's width: 290 at an xScale of 2
    // allows 580.
    const double room = entry.room * ctx_.globals.xScale;
    TextFit::show(*UtilityImage::createText(ctx_, view, text), string, entry.fontSize, room);
    text.color = entry.colour;
    text.location = entry.location;
    Text* shown = UtilityImage::createText(ctx_, view, text);
    TextFit::show(*shown, string, entry.fontSize, room);
    return shown;
}

void SceneCelebration::buildBursts(Group& view) {
    const int n = look_.burstGrid;
    if (n == 0)
        return;
    UtilityImage::Property burst;
    burst.file = std::string(BurstSheet::file);
    burst.width = burst.height = BurstSheet::frameSize;
    burst.numFrames = BurstSheet::numFrames;
    burst.time = BurstSheet::passMs;
    burst.loop = 1;
    burst.scale = {ctx_.globals.mScale * BurstSheet::scale, ctx_.globals.mScale * BurstSheet::scale};
    burst.location = BurstGrid::positions(cosmetic_, n);
    bursts_ = UtilityImage::createSpriteArray(ctx_, view, burst);
    // Bursts flash: in calm mode, as it stands when each would go off, it stays hidden.
    const bool calm = calmModeOn(ctx_);
    // k counts from 1 because startMs does; the sprite's index is k - 1.
    for (int k = 1; k <= static_cast<int>(bursts_.size()); ++k) {
        Sprite* sprite = bursts_[static_cast<std::size_t>(k - 1)];
        sprite->crossesScreenEdges = true;  // a burst may flare past the screen's edge
        sprite->isVisible = !calm;
        const auto start = [this, sprite] {
            // Asked again at the start, as calm mode may have changed since the build. A burst
            // skipped here is neither played nor counted.
            sprite->isVisible = !calmModeOn(ctx_);
            if (!sprite->isVisible)
                return;
            sprite->play();
            ++burstsStarted_;
        };
        // With a first step of 0, copy 1 is due at 0 and starts during the build, while in a 3 x 3
        // grid copy 2 waits 1/9 of the span. With a first step of 1 and n = 4, copy 1 waits 1/16.
        const double at = BurstGrid::startMs(look_.burstSpanMs, look_.burstFirstStep, n, k);
        if (at <= 0) {
            start();
        } else {
            life_.after(at, start);
        }
    }
}

void SceneCelebration::show(const SceneEvent& event) {
    // shown_ keeps a repeated Did from reporting the level twice or starting a second set of
    // timers.
    if (event.phase == ScenePhase::Did && !shown_)
        fullyShown();
}

void SceneCelebration::fullyShown() {
    shown_ = true;
    if (look_.reportsLevelUp) {
        ctx_.analytics->logLevelUp(level_);
        // Counts from the same moment as the close below; at 0.65 of the closing time it comes
        // first, and a hide before then cancels it.
        adTimer_ =
            life_.after(look_.interstitialAfterMs, [this] { ctx_.ads->createInterstitial(kLevelUpAdLabel); });
    }
    closeTimer_ = life_.after(look_.closeAfterMs, [this] { life_.close(); });
}

void SceneCelebration::hide(const SceneEvent& event) {
    // Will must do the stopping, while the view is still up; Did only has the scene forgotten.
    if (event.phase == ScenePhase::Will) {
        life_.hiding();
    } else {
        life_.hidden();
    }
}

nlohmann::json SceneCelebration::state() const {
    // Read from the text objects themselves, so the state follows what they hold now.
    nlohmann::json texts = nlohmann::json::array();
    for (const Text* text : texts_)
        texts.push_back(text->text());
    nlohmann::json out = {
        {"scene", look_.scene},
        {"texts", texts},
        {"fullyShown", shown_},
        {"bursts", bursts_.size()},
        {"burstsStarted", burstsStarted_},
        {"closesInSeconds", life_.secondsUntil(closeTimer_)},
    };
    // These two keys exist for the level-up look only. Like closesInSeconds, adInSeconds is null
    // until full display, as its timer id is still 0.
    if (look_.reportsLevelUp) {
        out["level"] = level_;
        out["adInSeconds"] = life_.secondsUntil(adTimer_);
    }
    return out;
}
