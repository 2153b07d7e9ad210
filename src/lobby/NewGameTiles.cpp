/*
 * Shows a randomly picked game on each of two tiles and opens a game's link on a release over its
 * tile. pick stores the numbers in games_ and shows them as frames; the constructor runs it before
 * the touches are attached, and startRotation has a timer run it again until stop.
 */
#include "lobby/NewGameTiles.h"

#include <algorithm>
#include <string>

#include "app/GameContext.h"
#include "core/UtilityBasic.h"
#include "lobby/LobbyLinks.h"
#include "lobby/LobbyTexts.h"
#include "platform/Sprite.h"
#include "ui/UtilitySpin.h"

namespace {
constexpr int kGames = 9;
}  // namespace

NewGameTiles::NewGameTiles(GameContext& ctx, Sprite& left, Sprite& right) : ctx_(ctx), tiles_{&left, &right} {
    pick();
    attach(0);
    attach(1);
}

NewGameTiles::~NewGameTiles() {
    // The timer's callback uses this, so it must not outlast the object.
    stop();
}

void NewGameTiles::pick() {
    games_[0] = UtilityBasic::skewedRandom(ctx_.random, kGames, GlobalVariable::newGameDistribution);
    games_[1] = UtilityBasic::skewedRandom(ctx_.random, kGames, GlobalVariable::newGameRightDistribution);
    for (std::size_t side = 0; side < tiles_.size(); ++side)
        tiles_[side]->setFrame(std::min(kGames, games_[side]));
}

void NewGameTiles::startRotation() {
    // Without this, a second start would overwrite the old timer's id and leave that timer
    // impossible to cancel.
    stop();
    rotation_ = ctx_.runtime.performWithDelay(
        GlobalVariable::newGameRotateTime, [this] { pick(); }, 0);
}

void NewGameTiles::stop() {
    ctx_.runtime.cancel(rotation_);
    rotation_ = 0;
}

void NewGameTiles::attach(int side) {
    Sprite* tile = tiles_[static_cast<std::size_t>(side)];
    tile->setTouchHandler([this, tile, side](const TouchEvent& event) {
        if (event.phase == TouchPhase::Release && tile->containsContentPoint(event.position))
            follow(ctx_, game(side));
        return true;
    });
}

void NewGameTiles::follow(GameContext& ctx, int game) {
    ctx.analytics->logCrossPromote(std::string(LobbyTexts::kCrossPromotePrefix) + std::to_string(game));
    // Games count from 1 and the links from 0: game 9 reads index 8, while 0 is raised to 1 and
    // reads index 0.
    const std::size_t index = static_cast<std::size_t>(std::clamp(game, 1, kGames) - 1);
    // A link that was not opened leaves the bonus for a later try.
    if (!LobbyLinks::openLink(ctx, ctx.settings->newGameURL[index]))
        return;
    if (!ctx.gameSettings.newGameBonus)
        return;
    // The flag is cleared with the payment, so the next call stops at the check above.
    UtilitySpin::updateScore(ctx, GlobalVariable::newGameBonus,
                             [](GameSettings& s) { s.newGameBonus = false; });
}
