#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "platform/Runtime.h"
#include "platform/Scene.h"

struct GameContext;
class Group;
class Image;
class LobbyCarousel;
class NewGameTiles;
class Spinner;
class Text;

// The lobby, the game's home screen: balances and level, the carousel of worlds between the two
// new-game tiles, the shop, options, free-coin, more-games and buy-ad buttons, snow and music. Rebuilt at
// every visit (it removes itself once hidden), so the level, the new-game picks and the carousel
// position (Deer centred) are set afresh each time.
//
// Life cycle: create builds the screen, starts the bonus countdown, picks the new-game tiles and starts
// their rotation, and attaches the tiles' touches; show (complete) starts the music, the balance refresh
// and the parallax, then shows the "Bootup" interstitial once more than showAdTime seconds have passed
// since the first start; hide (starting) takes the world tiles' touches away, ends every per-frame
// task and the rotation and stops all audio; hide (complete) removes the scene. Overlays opened from the
// lobby do not hide it: its tasks, music and timers go on underneath.
class SceneMenu : public Scene {
  public:
    static constexpr std::string_view kMusic = "assets/sound/menubackground.wav";
    static constexpr int kMusicChannel = 1;

    explicit SceneMenu(GameContext& ctx);
    ~SceneMenu() override;

    void create(const SceneEvent& event) override;
    void show(const SceneEvent& event) override;
    void hide(const SceneEvent& event) override;

    // The level computed when the lobby was built.
    int level() const { return level_; }
    // The headless "lobby" field: level, countdown text, carousel offsets, new-game picks, entering.
    nlohmann::json state() const;
    const LobbyCarousel& carousel() const { return *carousel_; }
    const NewGameTiles& newGameTiles() const { return *newGames_; }
    const Spinner& spinner() const { return *spinner_; }

  private:
    // Shows both balances, each shrunk where it would reach its BUY button.
    void showBalances();
    // Marks the tiles of the worlds not yet open at the lobby's level (and not bought).
    void showLocks();
    void buildTopBar(Group& view);
    void buildBottomRow(Group& view);
    void onButton(std::string_view name);
    void onTile(std::string_view name);
    void updateCountdown();
    void everyFrame();
    void stopTasks();

    GameContext& ctx_;
    int level_ = 1;
    Text* coins_ = nullptr;
    Text* gems_ = nullptr;
    double coinsRoom_ = 0;  // widths the balances may take before their BUY buttons
    double gemsRoom_ = 0;
    Text* countdown_ = nullptr;
    Spinner* spinner_ = nullptr;
    std::vector<Image*> snowflakes_;  // the drifting snow, each hidden while calm mode holds
    std::unique_ptr<LobbyCarousel> carousel_;
    std::unique_ptr<NewGameTiles> newGames_;
    FrameCallbackId countdownTask_ = 0;
    FrameCallbackId frameTask_ = 0;
    bool shown_ = false;
    bool entering_ = false;  // a world's board has been asked for: further releases wait for it
};
