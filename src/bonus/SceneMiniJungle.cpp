/*
 * Runs a pick-a-tile bonus game as an overlay above the board. The round and the display objects
 * are made in advance by create, and later steps only reveal, fill, fade or hide them. Control
 * passes from show through a timer to openTiles, from a release over a tile to pick, and after the
 * last pick through two more timers to showTotalWin and the close. phase_ lets pick act only
 * between openTiles and that last pick. The round decides which picks count and what they pay,
 * while the tile, prize and effect lists share one index, the tile number less one.
 */
#include "bonus/SceneMiniJungle.h"

#include "app/GameContext.h"
#include "app/SceneNames.h"
#include "bonus/MiniJungleLayout.h"
#include "bonus/OverlayParams.h"
#include "core/UtilityBasic.h"
#include "platform/Audio.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/Shapes.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "platform/Text.h"
#include "slots/MiniJungleRound.h"
#include "ui/TextFit.h"
#include "ui/UtilityImage.h"
#include "ui/UtilitySpin.h"

namespace L = MiniJungleLayout;

namespace {

constexpr std::string_view kScene = SceneName::miniJungle;

UtilityImage::Property textProperty(double size, Point location, const std::string& content = "") {
    UtilityImage::Property text;
    text.string = content;
    text.font = std::string(GlobalVariable::font);
    text.fontSize = size;
    text.color = GlobalVariable::RouletteGold;
    text.location = location;
    return text;
}

// Entry k - 1 holds the centre of tile k, which sets the order of every list built from it. y
// grows downwards, so a positive rise moves the points up: a centre at y 50 with a rise of 20
// gives 30.
std::vector<Point> tileCentres(double rise = 0) {
    std::vector<Point> points;
    for (int k = 1; k <= MiniJungleRules::kTiles; ++k) {
        const Point c = L::tileCentre(k);
        points.push_back({c.x, c.y - rise});
    }
    return points;
}

}  // namespace

SceneMiniJungle::SceneMiniJungle(GameContext& ctx) : ctx_(ctx), life_(ctx, kScene) {}

// Defaulted here and not in the header, because destroying the unique_ptr needs the complete
// MiniJungleRound, which the header only declares.
SceneMiniJungle::~SceneMiniJungle() = default;

void SceneMiniJungle::create(const SceneEvent& event) {
    const OverlayParams params = OverlayParams::fromJson(event.params);
    round_ = std::make_unique<MiniJungleRound>(
        MiniJungleRules::from(params.miniGameMaxMultiplier, params.miniGameMinBonus, params.miniGameClick));
    const GlobalVariable& g = ctx_.globals;
    Group& view = event.view;

    // The visible area but its top strip, so the board's balance row along the top stays bright.
    UtilityImage::Property dim;
    dim.width = g.viewWidth;
    dim.height = g.viewHeight - L::kUndimmedStrip * g.yScale;
    dim.color = GlobalVariable::RouletteBlack;
    dim.location = Point{0, L::kUndimmedStrip / 2};  // its centre: the strip above, the screen's bottom below
    UtilityImage::createRect(ctx_, view, dim)->alpha = L::kDimAlpha;

    // The tiles come before the counters, because buildCounters measures labels_, which buildTiles
    // fills.
    buildTiles(view);
    buildCounters(view);
    buildEffects(view);
    buildTotalWin(view);
    // Published last: state() dereferences round_ and the counter and total-win texts without a
    // check, so they must all exist by now.
    life_.publishState([this] { return state(); });
}

void SceneMiniJungle::buildTiles(Group& view) {
    const GlobalVariable& g = ctx_.globals;
    UtilityImage::Property tile;
    tile.file = std::string(L::kTile);
    tile.scale = {g.xScale * L::kTileScale, g.yScale * L::kTileScale};
    tile.location = tileCentres();
    // Transparent until openTiles sets the closed tiles to 1; the open ones made from the same
    // settings stay at 0 until their tile is picked.
    tile.alpha = 0;
    tiles_ = UtilityImage::createImageArray(ctx_, view, tile);
    // All closed tiles share one handler, which finds the tile from the touch position and not
    // from the object touched.
    for (Image* t : tiles_)
        t->setTouchHandler([this](const TouchEvent& e) { return onTileTouch(e); });
    // Only the picture changes, so each open stone has the place and scale of the closed one it
    // replaces, and they can cross-fade in pick.
    tile.file = std::string(L::kOpenTile);
    openTiles_ = UtilityImage::createImageArray(ctx_, view, tile);
    for (Image* t : openTiles_)
        t->id = " ";  // not a tile to pick

    UtilityImage::Property labels;
    std::vector<std::string> files;
    std::vector<Point> places;
    for (const L::Label& label : L::kLabels) {
        files.emplace_back(label.file);
        places.push_back(label.location);
    }
    labels.file = files;
    labels.location = places;
    labels.scale = {g.xScale * L::kLabelScale, g.yScale * L::kLabelScale};
    labels.isVisible = false;
    labels_ = UtilityImage::createImageRoll(ctx_, view, labels);

    // The empty location is only a filler: the next line replaces it with one point for each tile,
    // raised above the centre.
    UtilityImage::Property prizes = textProperty(L::kPrizeTextSize, {});
    prizes.location = tileCentres(L::kPrizeTextRise);
    prizeTexts_ = UtilityImage::createTextArray(ctx_, view, prizes);
}

void SceneMiniJungle::buildCounters(Group& view) {
    UtilityImage::Property picks = textProperty(L::kCounterSize, L::kPicksLeftAt);
    picks.isVisible = false;
    picksLeftText_ = UtilityImage::createText(ctx_, view, picks);
    UtilityImage::Property total = textProperty(L::kCounterSize, L::kTotalAt);
    total.isVisible = false;
    total.align = "left";
    totalText_ = UtilityImage::createText(ctx_, view, total);
    const GlobalVariable& g = ctx_.globals;
    // The total's width varies with its amount, so it is left-aligned and starts a fixed gap after
    // the right edge of the third label. This replaces the x it was created with.
    totalText_->x = TextFit::rightEdge(*labels_[2]) + L::kTotalGap * g.xScale;
    // The room ends at the right edge of the board's background less a margin. For the picks left
    // below, the room is twice the distance from the text's centre back to its label and gap: with
    // a scale of 1, a label ending at 100, a gap of 10 and a centre at 160, it is 2 * (160 - 100 -
    // 10) = 100.
    totalRoom_ = g.xCenter + (GlobalVariable::boardBackgroundWidth / 2 - L::kTotalRightMargin) * g.xScale -
                 totalText_->x;
    // Centred after its label ("PICKS LEFT:", label 4), as far from it on either side.
    picksLeftRoom_ = 2 * (picksLeftText_->x - TextFit::rightEdge(*labels_[3]) - L::kTotalGap * g.xScale);
}

void SceneMiniJungle::showPicksLeft() {
    TextFit::show(*picksLeftText_, std::to_string(round_->picksLeft()), L::kCounterSize, picksLeftRoom_);
}

void SceneMiniJungle::showTotal() {
    TextFit::show(*totalText_, UtilityBasic::comma(round_->totalBonusAmount()), L::kCounterSize, totalRoom_);
}

void SceneMiniJungle::buildEffects(Group& view) {
    const GlobalVariable& g = ctx_.globals;
    UtilityImage::Property effect;
    effect.file = std::string(L::PickSheet::file);
    effect.width = effect.height = L::PickSheet::frameSize;
    effect.numFrames = L::PickSheet::numFrames;
    effect.time = L::PickSheet::passMs;
    effect.loop = 1;
    // Each fills one cell of the grid.
    effect.scale = {g.xScale * L::kCellWidth / L::PickSheet::frameSize,
                    g.yScale * L::kCellHeight / L::PickSheet::frameSize};
    effect.location = tileCentres();
    // Transparent until pick plays the effect of its tile.
    effect.alpha = 0;
    effects_ = UtilityImage::createSpriteArray(ctx_, view, effect);
}

void SceneMiniJungle::buildTotalWin(Group& view) {
    const GlobalVariable& g = ctx_.globals;
    UtilityImage::Property title;
    title.file = std::string(L::kTitle);
    title.scale = {g.xScale * L::kTitleScale, g.yScale * L::kTitleScale};
    title_ = UtilityImage::createImage(ctx_, view, title);

    UtilityImage::Property picture;
    picture.file = std::string(L::kTotalWinPicture);
    picture.scale = {g.xScale, g.yScale};
    picture.isVisible = false;
    totalWinPicture_ = UtilityImage::createImage(ctx_, view, picture);

    // The shadow and the amount come from the same settings: first black and moved by the shadow's
    // offset, then gold at the true place.
    UtilityImage::Property amount = textProperty(
        L::kTotalWinSize, {L::kTotalWinAt.x + L::kTotalWinShadow.x, L::kTotalWinAt.y + L::kTotalWinShadow.y});
    amount.color = GlobalVariable::RouletteBlack;
    amount.isVisible = false;
    totalWinShadow_ = UtilityImage::createText(ctx_, view, amount);
    amount.color = GlobalVariable::RouletteGold;
    amount.location = L::kTotalWinAt;
    totalWinText_ = UtilityImage::createText(ctx_, view, amount);
}

void SceneMiniJungle::show(const SceneEvent& event) {
    // Only the first Did counts; shown_ keeps a repeated one from playing the sound and starting
    // the tile timer again.
    if (event.phase != ScenePhase::Did || shown_)
        return;
    shown_ = true;
    playSound(L::kOpenSound);
    life_.after(L::kTilesAfter, [this] { openTiles(); });
}

void SceneMiniJungle::hide(const SceneEvent& event) {
    if (event.phase == ScenePhase::Will) {
        life_.hiding();
    } else {
        life_.hidden();
    }
}

void SceneMiniJungle::openTiles() {
    // From here on pick accepts tiles; a release during the title is taken by the handler but
    // changes nothing.
    phase_ = Phase::picking;
    title_->isVisible = false;
    for (Image* tile : tiles_)
        tile->alpha = 1;
    // The round is opened before the two counters below read their numbers from it.
    round_->open();
    showPicksLeft();
    picksLeftText_->isVisible = true;
    showTotal();
    totalText_->isVisible = true;
    for (Image* label : labels_)
        label->isVisible = true;
}

bool SceneMiniJungle::onTileTouch(const TouchEvent& event) {
    // The press takes the finger and does nothing; the pick is the release over a tile, whichever
    // tile the finger went down on (a tap that slides to the next tile picks that one).
    if (event.phase != TouchPhase::Release || life_.isClosing())
        return true;
    // The first tile containing the point wins, and its index plus 1 is the tile's number. A
    // release outside every tile picks nothing.
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        if (tiles_[i]->containsContentPoint(event.position)) {
            pick(static_cast<int>(i) + 1);
            break;
        }
    }
    return true;
}

void SceneMiniJungle::pick(int tile) {
    if (phase_ != Phase::picking)
        return;
    // The round is asked before anything is shown or paid, so a pick it refuses leaves the screen
    // and the coins as they were.
    const MiniJungleRound::Pick picked = round_->pick(tile, ctx_.random);
    if (!picked.ok)
        return;
    // Tiles count from 1 and the lists from 0: tile 3 uses index 2 in effects_, prizeTexts_,
    // openTiles_ and tiles_.
    const auto i = static_cast<std::size_t>(tile - 1);
    playSound(L::kPickSound);
    // The prize was owed since the spin that opened the game: it moves on in the unsettled spin.
    UtilitySpin::payWon(ctx_, picked.coins);

    Sprite* effect = effects_[i];
    effect->alpha = 1;
    effect->setSequence("seq");
    effect->play();
    // The lambda holds its own copy of the sprite's pointer, since the local variable is gone when
    // the timer fires.
    life_.after(L::kPickEffectMs, [effect] { effect->alpha = 0; });

    Text* prize = prizeTexts_[i];
    const Image& stone = *openTiles_[i];
    // The room is a share of the stone's width as drawn, not of its picture's own width: 200 wide
    // at an xScale of 0.5 with a share of 0.8 would leave 80.
    TextFit::show(*prize, "+" + UtilityBasic::comma(picked.coins), L::kPrizeTextSize,
                  stone.width() * stone.xScale * L::kPrizeShare);
    prize->alpha = 1;

    // Both counters read the round, which already includes this pick.
    showPicksLeft();
    showTotal();
    // The stone opens: the closed one fades out as the open one, which keeps the prize, fades in.
    life_.tween(*openTiles_[i], 1, L::kTileFadeMs);
    life_.tween(*tiles_[i], 0, L::kTileFadeMs);

    // Both delays count from the last pick, not from each other, so kCloseAfter has to be the
    // longer one for the total-win screen to be seen. The phase changes at once, which shuts out
    // further picks while the timers run.
    if (round_->isOver()) {
        phase_ = Phase::done;
        life_.after(L::kTotalWinAfter, [this] { showTotalWin(); });
        // The timer's id is kept so that state() can tell the seconds left.
        closeTimer_ = life_.after(L::kCloseAfter, [this] { life_.close(); });
    }
}

void SceneMiniJungle::showTotalWin() {
    phase_ = Phase::totalWin;
    playSound(L::kTotalWinSound);
    for (Image* tile : tiles_) {
        // The last pick's fades may still be running; without the cancel they would go on changing
        // the alpha and bring a stone back over the total.
        ctx_.stage->transitions().cancelAll(*tile);
        tile->alpha = 0;
    }
    for (Image* tile : openTiles_) {
        ctx_.stage->transitions().cancelAll(*tile);
        tile->alpha = 0;
    }
    for (Text* prize : prizeTexts_)
        prize->isVisible = false;
    picksLeftText_->isVisible = false;
    totalText_->isVisible = false;
    for (Image* label : labels_)
        label->isVisible = false;
    const std::string amount = UtilityBasic::comma(round_->totalBonusAmount());
    // The amount is fitted first, because the shadow then copies the font and size that came out
    // of it. A shadow set at the full size would not match a shrunk amount.
    TextFit::show(*totalWinText_, amount, L::kTotalWinSize, L::kTotalWinRoom * ctx_.globals.xScale);
    totalWinShadow_->setText(amount);
    totalWinShadow_->setFont(totalWinText_->font(), totalWinText_->fontSize());
    totalWinPicture_->isVisible = true;
    totalWinShadow_->isVisible = true;
    totalWinText_->isVisible = true;
}

void SceneMiniJungle::playSound(std::string_view file) {
    if (!ctx_.gameSettings.soundOn)
        return;
    Audio& audio = *ctx_.audio;
    // The scene's sounds share one channel, so a new sound cuts off the one still playing, as when
    // two tiles are picked quickly.
    if (audio.isChannelPlaying(L::kChannel))
        audio.stopChannel(L::kChannel);
    audio.playSound(file, L::kChannel);
}

nlohmann::json SceneMiniJungle::state() const {
    // Indexed by the value of phase_, so the names must stay in the order of the Phase enum: title
    // is 0 and totalWin is 3.
    static constexpr std::array<const char*, 4> kPhases = {"title", "picking", "done", "totalWin"};
    nlohmann::json prizes = nlohmann::json::array();
    for (const MiniJunglePrize& p : round_->revealed())
        prizes.push_back({{"tile", p.tile}, {"coins", p.coins}});
    nlohmann::json pickable = nlohmann::json::array();
    for (int k = 1; k <= MiniJungleRules::kTiles; ++k) {
        if (round_->isPickable(k))
            pickable.push_back(k);
    }
    // A counter or total that is hidden is given as null, so a reader can tell it from a text on
    // screen.
    return {
        {"scene", kScene},
        {"phase", kPhases[static_cast<std::size_t>(phase_)]},
        {"picksMade", round_->picksMade()},
        {"picksLeft", round_->picksLeft()},
        {"prizes", prizes},
        {"totalBonusAmount", round_->totalBonusAmount()},
        {"pickable", pickable},
        {"picksLeftText", picksLeftText_->isVisible ? nlohmann::json(picksLeftText_->text()) : nullptr},
        {"totalText", totalText_->isVisible ? nlohmann::json(totalText_->text()) : nullptr},
        {"totalWinText", totalWinText_->isVisible ? nlohmann::json(totalWinText_->text()) : nullptr},
        {"closesInSeconds", life_.secondsUntil(closeTimer_)},
    };
}
