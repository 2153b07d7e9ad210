#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bonus/CelebrationLook.h"
#include "bonus/OverlayLife.h"
#include "core/Random.h"
#include "platform/Scene.h"

struct GameContext;
class Sprite;
class Text;

// A celebration overlay over a board: the dim layer, the picture, the shadowed texts of its look and
// the big-win bursts, shown for a fixed time. It takes no input, credits nothing and changes nothing
// in the player record (the board pays and plays the sound); closing resumes the board's paused
// timers and hides it at once, and once hidden it is removed, so every opening is built afresh.
class SceneCelebration : public Scene {
  public:
    // The celebration which, reaching the services of ctx, which must outlive it.
    SceneCelebration(GameContext& ctx, Celebration which);

    // Builds the dim layer, picture, texts and bursts from the parameters; starts the bursts' clocks.
    void create(const SceneEvent& event) override;
    // Fully shown (Did): reports the level-up and starts the close and the ad timers.
    void show(const SceneEvent& event) override;
    // Will: stops everything and hands back the board's timers; Did: asks to be removed.
    void hide(const SceneEvent& event) override;

    // What the headless "overlayState" shows: the scene, its texts, the bursts started, whether it is
    // fully shown, and the seconds until it closes and until the level-up ad (null when not pending).
    nlohmann::json state() const;

    // The coloured texts shown, in the look's order (their shadows are not listed).
    const std::vector<Text*>& texts() const { return texts_; }
    // The burst sprites, copy 1 first; empty for a look without bursts.
    const std::vector<Sprite*>& bursts() const { return bursts_; }

  private:
    void buildTexts(Group& view, const std::vector<std::string>& strings);
    // A look's text with its shadow under it, fitted to its room; returns the coloured one.
    Text* shadowedText(Group& view, const CelebrationText& entry, const std::string& string);
    void buildBursts(Group& view);
    void fullyShown();

    GameContext& ctx_;
    Celebration which_;
    const CelebrationLook& look_;
    OverlayLife life_;
    Random cosmetic_;           // burst places only; the game's outcome stream is not touched
    std::vector<Text*> texts_;  // the coloured texts, without their shadows
    std::vector<Sprite*> bursts_;
    int burstsStarted_ = 0;
    bool shown_ = false;
    int level_ = 0;
    TimerId closeTimer_ = 0;
    TimerId adTimer_ = 0;
};

// The free spins just awarded.
class SceneBonusFreeSpin final : public SceneCelebration {
  public:
    explicit SceneBonusFreeSpin(GameContext& ctx) : SceneCelebration(ctx, Celebration::freeSpin) {}
};

// The coins won by the free spins that have just ended.
class SceneBonusFreeSpinTotalWin final : public SceneCelebration {
  public:
    explicit SceneBonusFreeSpinTotalWin(GameContext& ctx)
        : SceneCelebration(ctx, Celebration::freeSpinTotalWin) {}
};

// The level just reached and its bonus (already credited by the board); reports the level and asks
// for the interstitial "LevelUp".
class SceneBonusLevelClear final : public SceneCelebration {
  public:
    explicit SceneBonusLevelClear(GameContext& ctx) : SceneCelebration(ctx, Celebration::levelClear) {}
};

// A spin that won at least seven times the total bet.
class SceneBonusMegaWin final : public SceneCelebration {
  public:
    explicit SceneBonusMegaWin(GameContext& ctx) : SceneCelebration(ctx, Celebration::megaWin) {}
};
