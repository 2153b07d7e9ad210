/*
 * Builds the lobby and keeps it current by polling: nothing tells it of a changed balance, lock or
 * sound switch, so per-frame callbacks read the settings again and redraw. Button releases go
 * through onButton to a table of actions, tile releases through onTile, which starts entering a
 * board. create must finish before show, since the frame callback set there uses the texts,
 * carousel and rooms that create makes. stopTasks ends both callbacks, from hide as the scene
 * starts to go and again from the destructor.
 */
#include "lobby/SceneMenu.h"

#include <algorithm>
#include <string>

#include "app/GameContext.h"
#include "app/PlayReminderPrompt.h"
#include "app/SceneNames.h"
#include "app/ScreenFit.h"
#include "core/BoardRegistry.h"
#include "core/UtilityBasic.h"
#include "lobby/LobbyBonus.h"
#include "lobby/LobbyCarousel.h"
#include "lobby/LobbyLayout.h"
#include "lobby/LobbyTexts.h"
#include "lobby/LobbyWorlds.h"
#include "lobby/NewGameTiles.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/SceneNavigator.h"
#include "platform/Spinner.h"
#include "platform/Text.h"
#include "ui/EdgeBars.h"
#include "ui/TextFit.h"
#include "ui/UtilityEffects.h"
#include "ui/UtilityImage.h"

namespace {

using namespace LobbyLayout;
using Property = UtilityImage::Property;

// What each lobby button does on release, by its name.
struct ButtonAction {
    std::string_view name;
    // Every action gets the level so that the table has one signature; only CollectFreeCoins uses
    // it.
    void (*act)(GameContext& ctx, int level);
};

OverlayOptions shopOptions() {
    return OverlayOptions{};  // zoom-out-then-in, 150 ms, modal, empty parameters
}

// The names are the link between a drawn button and its action: they must equal the names in the
// layout's button places, as onButton ignores a name it does not find here.
const std::array<ButtonAction, 9> kButtonActions = {{
    {"Star",
     [](GameContext& ctx, int) {
         ctx.analytics->logAdPageOpen(LobbyTexts::kPageBuyAdStar);
         // Same scene as Buy and BuyCoins, but opened with a time of 0 and with showBuyAd among
         // its parameters, which is how the shop scene can tell the two apart.
         OverlayOptions buyAd{SceneEffect::ZoomOutIn, 0, true, {{"showBuyAd", true}}};
         ctx.scenes->showOverlay(LobbyScenes::kBuyCoins, std::move(buyAd));
     }},
    {"Buy", [](GameContext& ctx, int) { ctx.scenes->showOverlay(LobbyScenes::kBuyCoins, shopOptions()); }},
    {"BuyCoins",
     [](GameContext& ctx, int) { ctx.scenes->showOverlay(LobbyScenes::kBuyCoins, shopOptions()); }},
    {"Buy2", [](GameContext& ctx, int) { ctx.scenes->showOverlay(LobbyScenes::kBuyGems, shopOptions()); }},
    {"Option", [](GameContext& ctx, int) { ctx.scenes->showOverlay(LobbyScenes::kOption, shopOptions()); }},
    {"FreeCoins", [](GameContext& ctx, int) { LobbyBonus::videoFreeCoins(ctx); }},
    {"CollectFreeCoins", [](GameContext& ctx, int level) { LobbyBonus::collectFreeCoins(ctx, level); }},
    {"NextWorld",
     [](GameContext& ctx, int) {
         // Asks for the same advertisement as MoreGames, under the same label; only the page
         // logged differs.
         ctx.ads->createInterstitial(LobbyTexts::kLabelMoreGames);
         ctx.analytics->logAdPageOpen(LobbyTexts::kPageNextWorld);
     }},
    {"MoreGames",
     [](GameContext& ctx, int) {
         ctx.ads->createInterstitial(LobbyTexts::kLabelMoreGames);
         ctx.analytics->logAdPageOpen(LobbyTexts::kPageMoreGames);
     }},
}};

// Turns layout entries into one record for newGeneralButtonArray. The record's lists are parallel:
// file, location, name and event at one index belong to the same button, so each pass of the loop
// must add to all four.
Property buttonRecord(GameContext& ctx, std::span<const ButtonPlace> entries,
                      const std::function<void(std::string_view)>& onRelease) {
    Property record;
    const double scale = ctx.globals.mScale * kButtonScale;
    record.scale = {scale, scale};
    std::vector<std::array<std::string, 2>> files;
    std::vector<Point> places;
    for (const ButtonPlace& entry : entries) {
        files.push_back({std::string(entry.normal), std::string(entry.pressed)});
        places.push_back(entry.location);
        record.name.emplace_back(entry.name);
        // The handler keeps its own copy of onRelease, because it is called long after the
        // caller's function object, often a temporary, has gone. Phases other than Release are
        // dropped here, so onRelease sees one call per completed tap.
        record.event.push_back([onRelease, name = entry.name](const ButtonEvent& e) {
            if (e.phase == TouchPhase::Release)
                onRelease(name);
        });
    }
    record.file = std::move(files);
    record.location = std::move(places);
    // The lobby's buttons lie on its bars: they reach out to the screen's edges.
    record.pinToEdges = true;
    return record;
}

// The text is left-aligned, so its left edge stays put while the number grows to the right.
// buildTopBar relies on that when it measures the room once.
Text* balanceText(GameContext& ctx, Group& view, double x, std::int64_t value) {
    Property text;
    text.string = UtilityBasic::comma(value);
    text.font = std::string(GlobalVariable::font);
    text.fontSize = kBalanceFontSize;
    text.color = GlobalVariable::RouletteGold;
    text.align = "left";
    text.location = Point{x, kTopBarY};
    text.pinToEdges = true;
    return UtilityImage::createText(ctx, view, text);
}

// The border (returned) and icon of a balance panel.
Image* panel(GameContext& ctx, Group& view, const PanelPlace& entry) {
    const double m = ctx.globals.mScale;
    Property border;
    border.file = std::string(entry.border);
    border.scale = {m, m};
    border.align = "left";
    border.location = Point{entry.borderX, kTopBarY};
    border.pinToEdges = true;
    // The border is made before the icon so that the icon is drawn over it. The caller needs the
    // border to know where the balance must end.
    Image* made = UtilityImage::createImage(ctx, view, border);
    Property icon;
    icon.file = std::string(entry.icon);
    icon.scale = {m / 2, m / 2};
    icon.location = Point{entry.iconX, kTopBarY};
    icon.pinToEdges = true;
    UtilityImage::createImage(ctx, view, icon);
    return made;
}

}  // namespace

SceneMenu::SceneMenu(GameContext& ctx) : ctx_(ctx) {}

// The lobby's state function captures this, so it is replaced by one that yields null before the
// object goes; a later read of the field would otherwise reach a dead scene.
SceneMenu::~SceneMenu() {
    stopTasks();
    ctx_.stateFields->add("lobby", [] { return nlohmann::json(); });
}

// The order here is the drawing order, back to front: background, edge bars and frame, carousel,
// snow, bars with their buttons, spinner. The rest depends on these: the new-game tiles need the
// carousel, and the countdown needs the text made by buildBottomRow.
void SceneMenu::create(const SceneEvent& event) {
    const GlobalVariable& g = ctx_.globals;
    Group& view = event.view;
    // Computed once per visit. Locks, the level bar and entering a board use this same value, so
    // they agree with each other until the lobby is built again.
    level_ = UtilityBasic::calculateLevel(ctx_.gameSettings.totalScore);
    ctx_.audio->loadSound(kMusic);

    Property background;
    background.file = std::string(kBackground);
    const AxisPair cover = g.coverScale();
    background.scale = {cover.x, cover.y};
    background.align = "topleft";
    background.location =
        Point{-GlobalVariable::boardBackgroundWidth / 2.0, -GlobalVariable::boardBackgroundHeight / 2.0};
    // From the screen's top left corner, covering it.
    background.pinToEdges = true;
    Image* backgroundImage = UtilityImage::createImage(ctx_, view, background);
    buildEdgeBars(ctx_, view, kBars);
    if (drawsFramePicture(ctx_, kBars)) {
        Property frame;
        frame.file = std::string(kFrame);
        frame.scale = {g.xScale, g.yScale};
        UtilityImage::createImage(ctx_, view, frame);
    }

    carousel_ = std::make_unique<LobbyCarousel>(ctx_, view, *backgroundImage);
    // The snow falls over the tiles and behind the bars' balances and buttons.
    Group* snow = view.newGroup();
    snow->crossesScreenEdges = true;  // flakes come in from above the screen and leave below it
    snowflakes_ = UtilitySpecialEffect::createRisingObject(
        ctx_, *snow, std::string(kSnow), kSnowFlakes, kSnowShortestMs, kSnowLongestMs, kSnowPixelsPerUnit);
    buildTopBar(view);
    buildBottomRow(view);
    spinner_ = view.newSpinner(kSpinnerSize);
    spinner_->x = g.xCenter;
    spinner_->y = g.yCenter;
    spinner_->isVisible = false;

    // The two tiles belong to the carousel, which must therefore exist first. It is also declared
    // before newGames_, so it is destroyed after it.
    newGames_ = std::make_unique<NewGameTiles>(ctx_, carousel_->newGameTile(0), carousel_->newGameTile(1));
    newGames_->startRotation();
    carousel_->attachWorldTiles([this](std::string_view name) { onTile(name); });
    showLocks();
    // Called once by hand so that the countdown, created with an empty string, has its text before
    // the first frame callback runs.
    updateCountdown();
    // Separate from the task set in show: the countdown runs from create on, while everyFrame
    // waits until the scene is fully shown.
    countdownTask_ = ctx_.runtime.addFrameCallback([this](double) { updateCountdown(); });
    ctx_.stateFields->add("lobby", [this] { return state(); });
}

void SceneMenu::buildTopBar(Group& view) {
    const GlobalVariable& g = ctx_.globals;
    auto onRelease = [this](std::string_view name) { onButton(name); };
    // The binding goes by position: kTopButtons must hold exactly four places, in the order Star,
    // Buy, Buy2, Option.
    const auto& [star, buy, buy2, option] = kTopButtons;
    // Drawn left to right: Star, the coin panel, Buy, the gem panel, Buy2, the level panel, Option.
    UtilityImage::newGeneralButtonArray(ctx_, view, buttonRecord(ctx_, std::span(&star, 1), onRelease));
    const Image* coinBorder = panel(ctx_, view, kCoinPanel);
    coins_ = balanceText(ctx_, view, kCoinPanel.textX, ctx_.gameSettings.totalAmount);
    // The returned buttons are kept by name so that the Buy button's left edge can be measured
    // below.
    const auto buyButton =
        UtilityImage::newGeneralButtonArray(ctx_, view, buttonRecord(ctx_, std::span(&buy, 1), onRelease));
    const Image* gemBorder = panel(ctx_, view, kGemPanel);
    gems_ = balanceText(ctx_, view, kGemPanel.textX, ctx_.gameSettings.totalGem);
    const auto buy2Button =
        UtilityImage::newGeneralButtonArray(ctx_, view, buttonRecord(ctx_, std::span(&buy2, 1), onRelease));
    // Each balance runs up to its BUY button and within its border, shrinking rather than passing them.
    const double gap = kBalanceGap * g.xScale;
    // Width from the text's left edge to the nearer of the button's left edge and the border's
    // right edge, less the gap. With the text starting at 100, the border ending at 200, the
    // button starting at 190 and a gap of 4, the room is 190 - 4 - 100 = 86. A border without
    // width is left out, since its right edge would say nothing about the panel.
    auto roomOf = [gap](const Text& text, const DisplayObject& buy, const DisplayObject& border) {
        const double end = border.width() > 0 ? std::min(TextFit::leftEdge(buy), TextFit::rightEdge(border))
                                              : TextFit::leftEdge(buy);
        return end - gap - TextFit::leftEdge(text);
    };
    // Measured once, after the text, border and button are all in place; showBalances uses the
    // stored rooms on every frame.
    coinsRoom_ = roomOf(*coins_, *buyButton.at(std::string(buy.name)), *coinBorder);
    gemsRoom_ = roomOf(*gems_, *buy2Button.at(std::string(buy2.name)), *gemBorder);
    showBalances();

    Property levelStar;
    levelStar.file = std::string(kLevelStar);
    levelStar.scale = {g.mScale / 2, g.mScale / 2};
    levelStar.location = Point{kLevelBarX, kTopBarY};
    levelStar.pinToEdges = true;
    UtilityImage::createImage(ctx_, view, levelStar);
    // Brings the bar picture from its own width to kLevelBarWidth design units, then to the
    // screen's scale.
    const double stretch = kLevelBarWidth / kLevelBarPictureWidth * g.xScale;
    const double fill = UtilityBasic::setFillRatio(ctx_.gameSettings.totalScore, level_);
    for (std::string_view picture : kLevelBar) {
        Property bar;
        bar.file = std::string(picture);
        bar.align = "left";
        bar.location = Point{kLevelBarX, kTopBarY};
        bar.pinToEdges = true;
        // Only the second picture is the fill, shortened to the share of the level reached: a
        // ratio of 0.25 draws a quarter of the bar. Left alignment makes it shrink towards the
        // bar's start instead of its middle. The comparison is by file name, so the pictures in
        // kLevelBar must have different names.
        bar.scale = {picture == kLevelBar[1] ? stretch * fill : stretch, g.mScale};
        UtilityImage::createImage(ctx_, view, bar);
    }
    Property level;
    level.string = static_cast<std::int64_t>(level_);
    level.font = std::string(GlobalVariable::font);
    level.fontSize = kLevelFontSize;
    level.color = GlobalVariable::RouletteWhite;
    level.location = Point{kLevelBarX + kLevelBarWidth / 2, kTopBarY};
    level.pinToEdges = true;
    Text* number = UtilityImage::createText(ctx_, view, level);
    // Shown again through TextFit so that a level with many digits gets its commas and shrinks to
    // fit the bar.
    TextFit::show(*number, UtilityBasic::comma(static_cast<std::int64_t>(level_)), kLevelFontSize,
                  kLevelRoom * g.xScale);

    UtilityImage::newGeneralButtonArray(ctx_, view, buttonRecord(ctx_, std::span(&option, 1), onRelease));
}

void SceneMenu::buildBottomRow(Group& view) {
    UtilityImage::newGeneralButtonArray(
        ctx_, view, buttonRecord(ctx_, kBottomButtons, [this](std::string_view name) { onButton(name); }));
    Property countdown;
    countdown.string = std::string();
    countdown.font = std::string(GlobalVariable::font);
    countdown.fontSize = kCountdownFontSize;
    countdown.color = GlobalVariable::RouletteGold;
    countdown.location = kCountdownLocation;
    countdown_ = UtilityImage::createText(ctx_, view, countdown);
    // It labels the bonus button in the middle of the bottom row, and moves with that row.
    const AxisPair rowShift = ctx_.globals.edgeShift(0, kBottomRowY);
    // The shift is that of the row's middle, not of the text's own location, so text and bonus
    // button move by the same amount. It is added by hand because the record above does not set
    // pinToEdges; setting that as well would shift the text twice.
    countdown_->x += rowShift.x;
    countdown_->y += rowShift.y;
}

// Acts once, when the scene is fully shown. The shown_ check keeps a repeated event from adding a
// second frame callback, whose predecessor's id would be overwritten and could no longer be
// removed.
void SceneMenu::show(const SceneEvent& event) {
    if (event.phase != ScenePhase::Did || shown_)
        return;
    shown_ = true;
    // The boards' packages come in the background once the lobby is up, so a tile rarely waits.
    for (const BoardIdentity& board : boardIdentities())
        ctx_.packages->fetch(board.key);
    frameTask_ = ctx_.runtime.addFrameCallback([this](double) { everyFrame(); });
    // Both times are in seconds, and the comparison is strict: at exactly showAdTime no
    // advertisement is asked for yet.
    const std::int64_t sinceFirstStart = ctx_.runtime.wallSeconds() - ctx_.gameSettings.firstStartTime;
    if (sinceFirstStart > GlobalVariable::showAdTime) {
        ctx_.analytics->logAdPageOpen(LobbyTexts::kPageInterstitial);
        ctx_.ads->createInterstitial(LobbyTexts::kLabelBootup);
    }
}

// Touches and tasks end before the scene starts to go, so no tile is tapped and no music restarted
// while it leaves. Tasks must stop before stopAll: everyFrame would start the music again on the
// next frame.
void SceneMenu::hide(const SceneEvent& event) {
    if (event.phase == ScenePhase::Will) {
        carousel_->detachWorldTiles();
        stopTasks();
        ctx_.audio->stopAll();
        return;
    }
    ctx_.scenes->removeScene(LobbyScenes::kMenu);
}

// May run more than once, as it does when hide is followed by the destructor: the ids are zeroed
// after use. newGames_ is still null if create never ran.
void SceneMenu::stopTasks() {
    ctx_.runtime.removeFrameCallback(countdownTask_);
    ctx_.runtime.removeFrameCallback(frameTask_);
    countdownTask_ = frameTask_ = 0;
    if (newGames_)
        newGames_->stop();
}

// Music is started here, not in show: an idle music channel is filled on the next frame, which
// also brings the music back after the sound is switched on again. The reminder's callback
// captures the context and not this, because its answer may come after the lobby has been
// destroyed.
void SceneMenu::everyFrame() {
    // The music obeys the sound switch within a frame.
    if (!ctx_.gameSettings.soundOn) {
        // Runs on every frame while sound is off, so it silences all audio, not just the music,
        // including anything started under an overlay.
        ctx_.audio->stopAll();
    } else if (!ctx_.audio->isChannelPlaying(kMusicChannel)) {
        ctx_.audio->playSound(kMusic, kMusicChannel, Audio::kLoopForever);
    }
    // Read afresh each frame, so coins or gems gained in an overlay on top show up underneath
    // without a message to the lobby.
    showBalances();
    showLocks();
    carousel_->update();
    // The lobby is between spins: a due play-time reminder shows at once, unless a board is on its way.
    if (!entering_)
        offerPlayReminder(ctx_, ReminderPlace::lobby, [c = &ctx_](ReminderAnswer answer) {
            // Over the lobby, whose Back closes it; an answer that comes once the lobby has gone opens
            // nothing.
            if (answer == ReminderAnswer::seeHistory && c->scenes->currentSceneName() == SceneName::menu)
                c->scenes->showOverlay(SceneName::history, OverlayOptions{});
        });
}

// The level stays fixed for the visit, but the settings are read on each call, so a world bought
// in an overlay loses its lock at the next frame.
void SceneMenu::showLocks() {
    carousel_->showLocks(
        [this](std::string_view board) { return LobbyWorlds::isOpen(ctx_.gameSettings, level_, board); });
}

void SceneMenu::showBalances() {
    TextFit::show(*coins_, UtilityBasic::comma(ctx_.gameSettings.totalAmount), kBalanceFontSize, coinsRoom_);
    TextFit::show(*gems_, UtilityBasic::comma(ctx_.gameSettings.totalGem), kBalanceFontSize, gemsRoom_);
}

void SceneMenu::updateCountdown() {
    TextFit::show(*countdown_, LobbyBonus::countdownText(LobbyBonus::secondsRemaining(ctx_)),
                  kCountdownFontSize, kCountdownRoom * ctx_.globals.mScale);
}

// Names in the table are unique, so the search ends at the first match.
void SceneMenu::onButton(std::string_view name) {
    for (const ButtonAction& action : kButtonActions) {
        if (action.name == name) {
            action.act(ctx_, level_);
            return;
        }
    }
}

// A tap is ignored while a board is on its way, so two boards are never entered at once. The
// coming-soon tile is dealt with before enterWorld, as it has no board behind it, and leaves
// entering_ untouched, so it can be tapped again.
void SceneMenu::onTile(std::string_view name) {
    if (entering_)
        return;
    if (name == LobbyScenes::kComingSoon) {
        if (ctx_.device->isSimulator()) {
            // The simulator calls for the bonus directly and asks for no video.
            ctx_.ads->addVungleBonus();
        } else {
            ctx_.ads->createRewardedVideo(LobbyTexts::kLabelComingSoon);
        }
        return;
    }
    // A board that cannot be fetched leaves the lobby as it was, its tiles taking taps again.
    auto giveUp = [this] {
        entering_ = false;
        spinner_->stop();
        spinner_->isVisible = false;
    };
    // The flag and spinner are set only after enterWorld returns true. A giveUp called from inside
    // enterWorld must therefore go with a false return, or its reset would be overwritten here.
    if (LobbyWorlds::enterWorld(ctx_, name, level_, giveUp)) {
        entering_ = true;
        spinner_->isVisible = true;
        spinner_->start();
    }
}

// Needs create to have run, since it reads the countdown text, carousel and tiles without a check.
// The countdown is the text as drawn, and snow counts the flakes visible at this moment, which may
// be fewer than were created.
nlohmann::json SceneMenu::state() const {
    return {
        {"level", level_},
        {"countdown", countdown_->text()},
        {"countdownBox", contentBox(*countdown_)},
        {"carouselOffset", carousel_->offset()},
        {"startOffset", carousel_->startOffset()},
        {"newGame", {{"left", newGames_->game(0)}, {"right", newGames_->game(1)}}},
        {"entering", entering_},
        {"snow", std::count_if(snowflakes_.begin(), snowflakes_.end(),
                               [](const Image* flake) { return flake->isVisible; })},
    };
}
