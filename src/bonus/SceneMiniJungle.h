#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "bonus/OverlayLife.h"
#include "platform/Scene.h"

struct GameContext;
struct TouchEvent;
class Image;
class MiniJungleRound;
class Sprite;
class Text;

// The Jungle board's bonus game, a modal overlay: after the title, six tiles (ids "1" to "6"); the
// player picks miniGameClick of them, each pick revealing a prize that is credited at once through the
// coin count-up; then the total-win screen, and the overlay closes itself, resuming the board's paused
// timers. A prize once revealed is credited in full even if the overlay goes away before its count-up
// ends. Once hidden it is removed, so the next opening starts with a total of 0.
class SceneMiniJungle final : public Scene {
  public:
    // A game reaching the services of ctx, which must outlive it.
    explicit SceneMiniJungle(GameContext& ctx);
    ~SceneMiniJungle() override;

    // Builds every object from the parameters (miniGameMaxMultiplier, miniGameMinBonus, miniGameClick).
    void create(const SceneEvent& event) override;
    // Fully shown (Did): the opening sound, and the tiles 1000 ms later.
    void show(const SceneEvent& event) override;
    // Will: stops everything but the count-ups and hands back the board's timers; Did: asks to be removed.
    void hide(const SceneEvent& event) override;

    // What the headless "overlayState" shows: the phase, picks made and left, the prizes revealed by
    // tile, the total, the pickable tiles, the counters' texts and the seconds until the close (null
    // before the last pick).
    nlohmann::json state() const;

    // The game's picks and prizes; valid from create on.
    const MiniJungleRound& round() const { return *round_; }
    // The six tiles, tile 1 first; empty before create.
    const std::vector<Image*>& tiles() const { return tiles_; }

  private:
    enum class Phase { title, picking, done, totalWin };

    void buildTiles(Group& view);
    void buildCounters(Group& view);
    void buildEffects(Group& view);
    void buildTotalWin(Group& view);
    // A release over any tile picks that tile, whichever tile took the press.
    bool onTileTouch(const TouchEvent& event);
    void openTiles();
    // Shows the round's total so far after its label, shrunk where it would pass its room.
    void showTotal();
    // Shows the picks left between its label and the total's, shrunk where it would pass its room.
    void showPicksLeft();
    void pick(int tile);
    void showTotalWin();
    void playSound(std::string_view file);

    GameContext& ctx_;
    OverlayLife life_;
    std::unique_ptr<MiniJungleRound> round_;
    Phase phase_ = Phase::title;
    bool shown_ = false;
    TimerId closeTimer_ = 0;

    std::vector<Image*> tiles_;
    std::vector<Image*> openTiles_;  // the opened stones, under the prizes
    std::vector<Image*> labels_;
    std::vector<Text*> prizeTexts_;
    Text* picksLeftText_ = nullptr;
    Text* totalText_ = nullptr;
    double totalRoom_ = 0;      // how wide the total may be drawn, content units
    double picksLeftRoom_ = 0;  // the same for the picks left
    std::vector<Sprite*> effects_;
    Image* title_ = nullptr;
    Image* totalWinPicture_ = nullptr;
    Text* totalWinShadow_ = nullptr;
    Text* totalWinText_ = nullptr;
};
