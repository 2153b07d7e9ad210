#pragma once

#include <array>

#include "platform/Runtime.h"

struct GameContext;
class Sprite;

// The two cross-promotion tiles of the carousel. Each shows one frame of the new-game sheet (its words,
// the game's title among them, are the frame's captions in ui/ButtonCaptions.h), the game
// picked by its percent weights (left: newGameDistribution, right: newGameRightDistribution, so the
// two never show the same game), picked afresh every newGameRotateTime ms. A tile keeps every touch
// to itself (a drag on it does not scroll); a release over it follows the game it shows then. Typical use:
//   NewGameTiles tiles(ctx, leftSprite, rightSprite);   // first picks, touches attached
//   tiles.startRotation();   ...   tiles.stop();        // on hide
class NewGameTiles {
  public:
    // Picks both games (from ctx.random) and attaches the touch handlers. Both sprites must live as long
    // as this.
    NewGameTiles(GameContext& ctx, Sprite& left, Sprite& right);
    ~NewGameTiles();
    NewGameTiles(const NewGameTiles&) = delete;
    NewGameTiles& operator=(const NewGameTiles&) = delete;

    // Picks both games afresh and shows their frames.
    void pick();
    // Repeats pick every newGameRotateTime ms until stop.
    void startRotation();
    // Cancels the rotation; safe to call twice.
    void stop();
    // The game (1 to 9) shown on the left (side 0) or right (side 1) tile.
    int game(int side) const { return games_[static_cast<std::size_t>(side)]; }

    // The player followed the tile of game: reports "Game" + game, opens its store link and, the first
    // time in the record's life, pays newGameBonus coins. A link that cannot be opened pays nothing.
    static void follow(GameContext& ctx, int game);

  private:
    void attach(int side);

    GameContext& ctx_;
    std::array<Sprite*, 2> tiles_;
    std::array<int, 2> games_{1, 1};
    TimerId rotation_ = 0;
};
