/*
 * Creates the pictures, texts and buttons drawn around a board's reels and keeps pointers to those
 * that change later. build makes them back to front from the layout tables and wires button
 * releases to the board's actions and spin driver; buildCountdown adds one more text in a separate
 * call. After that the setters only change content, visibility, scale or position of what stands.
 * Member pointers are null until built, and the setters test for that, so an early call does
 * nothing. Texts are fitted when they are set, because the room of a balance depends on buttons
 * built after it.
 */
#include "board/BoardHud.h"

#include <algorithm>

#include "app/GameContext.h"
#include "board/Board.h"
#include "core/UtilityBasic.h"
#include "platform/Button.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "ui/TextFit.h"
#include "ui/UtilityImage.h"

namespace L = BoardHudLayout;
using UtilityImage::Property;

namespace {

// Small leaves the switch and takes the final return, which also gives a result for a value
// outside the enum. With an mScale of 0.8, M gives 0.8 on both axes and Small 0.4.
Point scaleOf(const GlobalVariable& g, L::Scale scale) {
    switch (scale) {
        case L::Scale::Full:
            return {g.xScale, g.yScale};
        case L::Scale::Half:
            return {g.xScale / 2, g.yScale / 2};
        case L::Scale::M:
            return {g.mScale, g.mScale};
        case L::Scale::Small:
            break;
    }
    return {g.mScale / 2, g.mScale / 2};
}

// A handler that runs action on the release of a button.
ButtonHandler onRelease(std::function<void()> action) {
    // The action is moved into the returned handler, which owns it from then on; whatever the
    // action refers to must live as long as the button.
    return [action = std::move(action)](const ButtonEvent& e) {
        if (e.phase == TouchPhase::Release)
            action();
    };
}

}  // namespace

BoardHud::BoardHud(GameContext& context) : context_(context), quickSpin_(context), sitting_(context) {}

// Whether the picture is pinned is decided by comparing group with panel_, so panel_ must be set
// before the panel's own pictures are made.
Image* BoardHud::picture(Group& group, const L::Picture& p) {
    Property record;
    record.file = std::string(p.file);
    record.scale = scaleOf(context_.globals, p.scale);
    record.align = std::string(p.align);
    record.location = p.at;
    // The HUD lies on the bars and the frame's sides: it reaches out to the screen's edges.
    record.pinToEdges = &group != panel_;
    return UtilityImage::createImage(context_, group, record);
}

// Places the content as given, at the design's font size and without fitting it; fit and fitNumber
// do that on later updates.
Text* BoardHud::text(Group& group, const L::TextPlace& place, const std::string& content) {
    Property record;
    record.string = content;
    record.font = std::string(GlobalVariable::font);
    record.fontSize = place.fontSize;
    record.color = place.colour;
    record.align = std::string(place.align);
    record.location = place.at;
    record.pinToEdges = true;
    return UtilityImage::createText(context_, group, record);
}

// The order of the calls is the draw order, and some steps also need earlier ones: the indicators'
// names must match their array order, and the main buttons must stand before any balance is
// fitted.
void BoardHud::build(Group& view, Board& board) {
    const GlobalVariable& g = context_.globals;
    buildPanel(view, board.actions());

    Property indicator;
    // Entry i belongs to boost i + 2, the same offset that refreshBoostSwitches and indicatedBoost
    // use; the names serve as keys to fetch the images back in that order.
    indicator.name = {"2", "3", "4", "5"};
    indicator.file = std::vector<std::string>(L::kIndicators.begin(), L::kIndicators.end());
    indicator.scale = scaleOf(g, L::Scale::Half);
    indicator.location = L::kIndicatorAt;
    indicator.isVisible = false;
    indicator.pinToEdges = true;
    const auto byName = UtilityImage::createImageMultiByName(context_, view, indicator);
    for (std::size_t i = 0; i < indicators_.size(); ++i)
        indicators_[i] = byName.at(indicator.name[i]);

    coinsFrame_ = picture(view, L::kCoinsFrame);
    picture(view, L::kCoinIcon);
    coins_ = text(view, L::kCoinsText, "0");
    gemsFrame_ = picture(view, L::kGemsFrame);
    picture(view, L::kGemIcon);
    gems_ = text(view, L::kGemsText, "0");
    picture(view, L::kTotalBetPlate);
    picture(view, L::kLastWinPlate);
    totalBet_ = text(view, L::kTotalBetText, "0");
    picture(view, L::kTotalBetLabel);
    lastWin_ = text(view, L::kLastWinText, "0");
    picture(view, L::kLastWinLabel);

    // The three layers are stacked at one place: background, fill, frame. Only index 1, the fill,
    // is kept, since setLevel rescales it alone.
    for (std::size_t i = 0; i < L::kLevelBar.size(); ++i) {
        Property bar;
        bar.file = std::string(L::kLevelBar[i]);
        // Stretches the source width to the drawn one: 136 / 110 is about 1.236 times xScale. Left
        // alignment keeps the left end in place when the fill is shortened.
        bar.scale = {g.xScale * L::kLevelBarWidth / L::kLevelBarSourceWidth, g.yScale};
        bar.align = "left";
        bar.location = L::kLevelBarAt;
        bar.pinToEdges = true;
        Image* image = UtilityImage::createImage(context_, view, bar);
        if (i == 1)
            levelFill_ = image;
    }
    // Made after the bar, so the star covers the bar's left end, which starts at the same point.
    levelStar_ = picture(view, L::kLevelStar);
    level_ = text(view, L::kLevelText, "1");

    Property stars;
    stars.file = std::string(L::kFlyingStar);
    stars.scale = scaleOf(g, L::Scale::Full);
    // Ten copies of one point. Index 1 of the main button table is Spin, so reordering that table
    // would move the place where the stars wait.
    stars.location = std::vector<Point>(L::kFlyingStars, L::kMainButtons[1].at);
    stars.alpha = 0;
    stars.pinToEdges = true;
    for (Image* star : UtilityImage::createImageArray(context_, view, stars))
        stars_.push_back(star);

    buildButtons(view, board);
    // Shares its position with the Spin button and so must come after buildButtons, to lie over
    // it.
    autoMarker_ = picture(view, L::kAutoSpinMarker);
    autoMarker_->id = "spinAuto";
    autoMarker_->isVisible = false;
    // The first touch on the marker ends auto spin; it keeps the finger so nothing beneath hears it.
    autoMarker_->setTouchHandler([&board](const TouchEvent& e) {
        if (e.phase == TouchPhase::Press)
            board.driver().onAutoSpinMarker();
        return true;
    });
    // The shadow is made before the text it belongs to and one design unit right and down, so the
    // bright digits lie on top.
    autoSpinsLeftShadow_ = text(view, L::kAutoSpinsLeftShadow, "");
    autoSpinsLeftShadow_->isVisible = false;
    autoSpinsLeft_ = text(view, L::kAutoSpinsLeftText, "");
    autoSpinsLeft_->isVisible = false;
    freeMarker_ = picture(view, L::kFreeSpinMarker);
    freeMarker_->isVisible = false;
    // The game's own additions lie under the free-spin count, the win lines and the countdown.
    quickSpin_.build(view, board.controls());
    sitting_.build(view, board.controls());
    quickSpin_.buildHint(view);
    freeSpinCount_ = text(view, L::kFreeSpinCountText, "0");
    freeSpinCount_->isVisible = false;

    // The registered fields may be read after this HUD is gone. A weak pointer lets them notice
    // that before they touch this; a shared one would keep the token alive and defeat the test.
    std::weak_ptr<char> alive = alive_;
    context_.stateFields->add("turbo", [this, alive]() -> nlohmann::json {
        return alive.expired() ? nlohmann::json() : quickSpin_.state();
    });
    context_.stateFields->add("sitting", [this, alive]() -> nlohmann::json {
        return alive.expired() ? nlohmann::json() : sitting_.state();
    });
}

// Builds the panel as a group of its own, so that opening and closing it moves one y value instead
// of every child.
void BoardHud::buildPanel(Group& view, BoardActions& actions) {
    const GlobalVariable& g = context_.globals;
    panel_ = view.newGroup();
    picture(*panel_, L::kPanelBackground);

    Property buy;
    buy.name = {std::string(L::kPanelBuyName)};
    buy.file =
        std::vector<std::array<std::string, 2>>{{std::string(L::kPanelBuy[0]), std::string(L::kPanelBuy[1])}};
    buy.location = std::vector<Point>{L::kPanelBuyAt};
    buy.scale = scaleOf(g, L::Scale::Half);
    buy.event = {onRelease([&actions] { actions.onBoostBuy(); })};
    UtilityImage::newGeneralButtonArray(context_, *panel_, buy);

    // Two full sets of four switches are made at the same places: first the unlit ones into
    // onSwitches_, then the lit ones over them into offSwitches_. Both sets use the same names,
    // which works because each is looked up in the map of its own call.
    for (const bool lit : {false, true}) {
        // Unlit and lit switches alike show one picture, pressed or not.
        Property switches;
        const auto& pictures = lit ? L::kOffSwitches : L::kOnSwitches;
        std::vector<std::array<std::string, 2>> files;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            files.push_back({std::string(pictures[i]), std::string(pictures[i])});
            switches.name.emplace_back(L::kSwitchNames[i]);
            // Index 0 is boost 2 and index 3 is boost 5. The number is captured by value, as each
            // handler needs its own.
            const int n = static_cast<int>(i) + 2;
            switches.event.push_back(onRelease([&actions, n] { actions.onBoostSwitch(n); }));
        }
        switches.file = files;
        switches.location = std::vector<Point>(L::kSwitchesAt.begin(), L::kSwitchesAt.end());
        switches.scale = scaleOf(g, L::Scale::Half);
        const auto made = UtilityImage::newGeneralButtonArray(context_, *panel_, switches);
        auto& target = lit ? offSwitches_ : onSwitches_;
        for (std::size_t i = 0; i < target.size(); ++i)
            target[i] = made.at(std::string(L::kSwitchNames[i]));
    }
    // Closed at first: the whole panel lies one visible height below its place.
    panelDrop_ = g.viewHeight;
    // Matches panelOpen_ being false from the start. The distance is stored so that opening takes
    // back exactly what was added here.
    panel_->y += panelDrop_;
    // Boost 1 matches no switch, so all lit ones are hidden. The indicators don't exist yet at
    // this point; they are created hidden, which agrees with this state.
    refreshBoostSwitches(1);
}

// Fills names, files, places and events in step, one entry of each per table row, and builds all
// main buttons in one call. Each case must therefore add exactly one event, or the handlers after
// it would shift to the wrong buttons.
void BoardHud::buildButtons(Group& view, Board& board) {
    Property record;
    std::vector<Point> places;
    std::vector<std::array<std::string, 2>> files;
    for (const L::MainButton& b : L::kMainButtons) {
        record.name.emplace_back(b.name);
        files.push_back({std::string(b.normal), std::string(b.pressed)});
        places.push_back(b.at);
        BoardActions* actions = &board.actions();
        SpinDriver* driver = &board.driver();
        switch (b.button) {
            case BoardButton::Spin:
                // Spin passes on every touch phase, not just the release, and leaves it to the
                // driver to tell them apart.
                record.event.push_back([driver](const ButtonEvent& e) { driver->SpinEvent(e.phase); });
                continue;
            case BoardButton::Boost:
                record.event.push_back(onRelease([actions] { actions->onBoost(); }));
                continue;
            case BoardButton::Buy:
                record.event.push_back(onRelease([actions] { actions->onBuy(); }));
                continue;
            case BoardButton::Buy2:
                record.event.push_back(onRelease([actions] { actions->onBuy2(); }));
                continue;
            case BoardButton::Option:
                record.event.push_back(onRelease([actions] { actions->onOption(); }));
                continue;
            case BoardButton::FreeCoins:
                record.event.push_back(onRelease([actions] { actions->onFreeCoins(); }));
                continue;
            case BoardButton::PlusBet:
                record.event.push_back(onRelease([actions] { actions->onPlusBet(); }));
                continue;
            case BoardButton::MinusBet:
                record.event.push_back(onRelease([actions] { actions->onMinusBet(); }));
                continue;
            case BoardButton::PayTable:
                record.event.push_back(onRelease([actions] { actions->onPayTable(); }));
                continue;
            case BoardButton::Menu:
                record.event.push_back(onRelease([actions] { actions->onMenu(); }));
                continue;
            case BoardButton::Vungle:
                record.event.push_back(onRelease([actions] { actions->onVungle(); }));
                continue;
        }
    }
    record.file = files;
    record.location = places;
    record.scale = scaleOf(context_.globals, L::Scale::Half);
    record.pinToEdges = true;
    const auto made = UtilityImage::newGeneralButtonArray(context_, view, record);
    // Stored by enum value, not by table position, so lookups by BoardButton don't depend on the
    // order of the rows.
    for (const L::MainButton& b : L::kMainButtons)
        buttons_[static_cast<std::size_t>(b.button)] = made.at(std::string(b.name));
    // The video's reward is a number of the game's, so it is written here rather than in the table.
    PictureCaption reward = L::kVungleReward;
    // The layout's caption is a constant with empty text, so a copy is filled in and attached.
    reward.text = "+" + UtilityBasic::comma(GlobalVariable::vungleMenupageBonusAmount);
    buttons_[static_cast<std::size_t>(BoardButton::Vungle)]->addCaption(reward);
}

void BoardHud::buildCountdown(Group& view) {
    countdown_ = text(view, L::kCountdownText, "");
}

// Gives the width in content units that a text may take. A place with a room of its own is simply
// scaled: 88 design units at an xScale of 2 give 176.
double BoardHud::roomOf(const Text& text, const L::TextPlace& place) const {
    if (place.room > 0)
        return place.room * context_.globals.xScale;
    // A balance runs up to the BUY button beside it, and never past the end of its own frame.
    const bool coins = &place == &L::kCoinsText;
    const Button* buy = buttons_[static_cast<std::size_t>(coins ? BoardButton::Buy : BoardButton::Buy2)];
    const Image* frame = coins ? coinsFrame_ : gemsFrame_;
    if (buy == nullptr || frame == nullptr)
        return place.fontSize * 100;
    const double gap = L::kBalanceGap * context_.globals.xScale;
    // (A frame with no picture, on a stage that draws nothing, bounds nothing.)
    const double buyEdge = TextFit::leftEdge(*buy);
    // The nearer of the two edges wins, less the gap. With BUY at 300, the frame's end at 290 and
    // a gap of 8, the text may run to 282.
    const double end = (frame->width() > 0 ? std::min(buyEdge, TextFit::rightEdge(*frame)) : buyEdge) - gap;
    return end - TextFit::leftEdge(text);
}

void BoardHud::fit(Text& text, const L::TextPlace& place, const std::string& content) {
    TextFit::show(text, content, place.fontSize, roomOf(text, place));
}

// Tries the enlarged size first and falls back to the design size if the content gets changed to
// fit. With a share of 1.5, size 14 is tried at 21; if the number would be shortened there, it is
// shown at 14 instead.
void BoardHud::fitNumber(Text& text, const L::TextPlace& place, const std::string& content) {
    const double scale = largeTextScale(context_.gameSettings);
    // A text seen for the first time is entered with share 1, the size it was created at, so it is
    // reset only if Large Text is already in force.
    const auto fitted = numberScales_.try_emplace(&text, 1.0).first;
    if (fitted->second != scale) {
        // Fitted at another share: measured again from the new size (a text never grows by itself).
        text.setText(std::string());
        fitted->second = scale;
    }
    if (scale > 1) {
        const double room = roomOf(text, place);
        TextFit::show(text, content, place.fontSize * scale, room);
        // Larger only while it stays whole: a number that would be abbreviated keeps the design's size.
        if (text.text() == content)
            return;
        TextFit::show(text, content, place.fontSize, room);
        return;
    }
    fit(text, place, content);
}

// Testing coins_ alone is enough, as build makes all five of these texts in the same call.
void BoardHud::setTexts(const HudTexts& texts) {
    if (coins_ == nullptr)
        return;
    fitNumber(*coins_, L::kCoinsText, texts.coins);
    fitNumber(*gems_, L::kGemsText, texts.gems);
    fitNumber(*totalBet_, L::kTotalBetText, texts.totalBet);
    fitNumber(*lastWin_, L::kLastWinText, texts.lastWin);
    fitNumber(*freeSpinCount_, L::kFreeSpinCountText, texts.freeSpinCount);
    // The level is set only as it changes: a new Large Text choice reaches it here, every frame.
    if (level_ != nullptr && !levelContent_.empty())
        fitNumber(*level_, L::kLevelText, levelContent_);
}

// Keeps the unfitted number for setTexts to fit again, then scales the fill. A ratio of 0.5 gives
// about 0.618 times xScale; ratios outside 0 to 1 are clamped, so the fill never runs past the
// frame or turns over.
void BoardHud::setLevel(int level, double fillRatio) {
    if (level_ == nullptr)
        return;
    levelContent_ = UtilityBasic::comma(static_cast<std::int64_t>(level));
    fitNumber(*level_, L::kLevelText, levelContent_);
    levelFill_->xScale = context_.globals.xScale * L::kLevelBarWidth / L::kLevelBarSourceWidth *
                         std::clamp(fillRatio, 0.0, 1.0);
}

void BoardHud::setCountdownText(std::string_view text) {
    if (countdown_ != nullptr)
        fit(*countdown_, L::kCountdownText, std::string(text));
}

void BoardHud::setButtonEnabled(BoardButton which, bool enabled) {
    if (Button* b = buttons_[static_cast<std::size_t>(which)])
        b->setEnabled(enabled);
}

void BoardHud::setSpinButtonVisible(bool visible) {
    if (Button* spin = buttons_[static_cast<std::size_t>(BoardButton::Spin)])
        spin->isVisible = visible;
}

void BoardHud::setAutoSpinMarkerVisible(bool visible) {
    if (autoMarker_ != nullptr)
        autoMarker_->isVisible = visible;
}

void BoardHud::setAutoSpinsLeft(std::optional<std::int64_t> left) {
    if (autoSpinsLeft_ == nullptr)
        return;
    // Text and shadow are shown and hidden together. With no value the old digits stay in place,
    // unseen, until the next count replaces them.
    autoSpinsLeft_->isVisible = autoSpinsLeftShadow_->isVisible = left.has_value();
    if (!left)
        return;
    // Both places have the same size and room, so the shadow is fitted just as the text above it
    // is.
    fit(*autoSpinsLeftShadow_, L::kAutoSpinsLeftShadow, UtilityBasic::comma(*left));
    fit(*autoSpinsLeft_, L::kAutoSpinsLeftText, UtilityBasic::comma(*left));
}

void BoardHud::setFreeSpinMarkerVisible(bool visible) {
    if (freeMarker_ == nullptr)
        return;
    freeMarker_->isVisible = visible;
    freeSpinCount_->isVisible = visible;
}

// Exactly one switch of each pair is visible. With 3, index 1 shows its lit switch and its
// indicator while the others show unlit ones; with 1 no index matches and no indicator is shown.
void BoardHud::refreshBoostSwitches(int useBoostNumber) {
    for (std::size_t i = 0; i < onSwitches_.size(); ++i) {
        const bool chosen = useBoostNumber == static_cast<int>(i) + 2;
        if (onSwitches_[i] != nullptr)
            onSwitches_[i]->isVisible = !chosen;
        if (offSwitches_[i] != nullptr)
            offSwitches_[i]->isVisible = chosen;
        if (indicators_[i] != nullptr)
            indicators_[i]->isVisible = chosen;
    }
}

// Reads the answer back from the indicators' visibility rather than from a stored number, so it
// reports what is really on show.
int BoardHud::indicatedBoost() const {
    for (std::size_t i = 0; i < indicators_.size(); ++i) {
        if (indicators_[i] != nullptr && indicators_[i]->isVisible)
            return static_cast<int>(i) + 2;
    }
    return 1;
}

void BoardHud::setBoostPanelVisible(bool visible) {
    // The move is relative, so asking for the state already in force must do nothing; otherwise
    // the panel would be shifted a second time.
    if (panel_ == nullptr || visible == panelOpen_)
        return;
    // Moved at once by the visible height, no animation.
    panel_->y += visible ? -panelDrop_ : panelDrop_;
    panelOpen_ = visible;
}

// Start and end are taken from the Spin button and the star as they stand now. The same star
// images serve every flight, and movePath_ and flightTag_ are members so that they last from one
// flight to the next.
void BoardHud::flyStars() {
    const Button* spin = button(BoardButton::Spin);
    if (spin == nullptr || levelStar_ == nullptr)
        return;
    UtilitySpecialEffect::createFlyingObjects(context_, stars_, *spin, *levelStar_, L::kFlightMs, movePath_,
                                              flightTag_);
}
