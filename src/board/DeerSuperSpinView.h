#pragma once

#include <vector>

#include "board/BoardFeatureView.h"
#include "board/StillTitle.h"

class Image;
class Rect;
class Sprite;

// The Deer super spin on screen: the purple tint over the background for the whole super spin, the
// fire and wild covers over the held cells, the fire stack over reel 1 from the first effect to the
// next spin that is not a re-spin, and the super-spin sprite played once (1200 ms) with a shake. In
// calm mode the sprite's burst stays off and its title stands alone, faded in and out, for as long.
class DeerSuperSpinView final : public BoardFeatureView, public SuperSpinView {
  public:
    explicit DeerSuperSpinView(ScreenParts& parts) : parts_(parts) {}

    FeatureView& view() override { return *this; }

    // The tint: a full-screen rectangle of RoulettePurple at 30 % opacity, hidden.
    void buildUnderReels(Group& group) override;
    // A fire and a wild cover per cell (hidden cell included) and the fire stack, all transparent.
    void buildOverCells(Group& group) override;
    // The super-spin sprite and its calm-mode title, transparent.
    void buildOverFrame(Group& group) override;

    void setTintVisible(bool visible) override;
    // Shake for 1000 ms, channel 2 stopped, the sprite played from its first frame and the fire stack
    // shown; the sprite is transparent again at 1200 ms. In calm mode no shake and no sprite: its words
    // fade in over 200 ms and are gone at 1200 ms.
    void playSuperSpinEffect() override;
    void hideFireStack() override;
    void showCovers(std::span<const Cover> covers) override;
    void hideCovers(std::span<const Cover> covers) override;
    // A cell under a shown cover is held: its symbol stays still under the cover's frame.
    bool holds(const CellRef& cell) const override;
    // {"tint": shown, "fireStack": shown, "superSpinEffect": shown, "stillTitle": shown (calm mode's
    // words), "covers": [[reel, cell, "fire"|"wild"], ...]}
    nlohmann::json describe() const override;

    const Rect* tint() const { return tint_; }
    const Image* fireStack() const { return fireStack_; }
    const Sprite* superSpinSprite() const { return sprite_; }
    // The cover of a cell, 1-based; nullptr before build.
    const Image* cover(CoverKind kind, int reel, int cell) const;

  private:
    Image* coverOf(CoverKind kind, const CellRef& cell) const;
    void setCovers(std::span<const Cover> covers, double alpha);

    ScreenParts& parts_;
    Rect* tint_ = nullptr;
    std::vector<Image*> fireCovers_;
    std::vector<Image*> wildCovers_;
    Image* fireStack_ = nullptr;
    Sprite* sprite_ = nullptr;
    StillTitle stillTitle_;
};
