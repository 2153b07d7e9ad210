#pragma once

#include <vector>

#include "board/BoardFeatureView.h"

class Image;
class Sprite;

// The Jungle expanding wild on screen: over reel 3 a looping back sprite, a turning front sprite
// three reels wide and the wild header; reel 3 turns wild at once and the single wilds of reels 2, 4
// and 5 follow a second apart, each with its sound and its cell's burst sprite. The layers stay until
// the next spin starts (or 1000 ms after a settlement without a winning line).
class JungleWildView final : public BoardFeatureView, public ExpandingWildView {
  public:
    // A quarter of the 4000 ms show: the step between the single wilds.
    static constexpr double kStepMs = 4000.0 / 4;

    explicit JungleWildView(ScreenParts& parts) : parts_(parts) {}

    FeatureView& view() override { return *this; }

    // The back sprite, the front sprite, the header (all transparent) and one burst sprite per cell
    // resting on its last (empty) frame.
    void buildOverFrame(Group& group) override;
    // changed: reel 3's cells, then the single cells of reels 2, 4 and 5 (the grid already expanded).
    // In calm mode the header fades in over 200 ms and no cell bursts.
    void showExpandingWild(std::span<const CellRef> changed) override;
    // Only while the back sprite shows: every layer transparent, both sprites paused.
    void hideWildEffect() override;
    // {"expandingWild": shown}
    nlohmann::json describe() const override;

    bool isShowing() const;
    const Sprite* backSprite() const { return back_; }
    const Sprite* frontSprite() const { return front_; }
    const Image* header() const { return header_; }
    // The burst sprite of a cell, 1-based; nullptr before build.
    Sprite* cellSprite(int reel, int cell) const;

  private:
    ScreenParts& parts_;
    Sprite* back_ = nullptr;
    Sprite* front_ = nullptr;
    Image* header_ = nullptr;
    std::vector<std::vector<Sprite*>> cellSprites_;
};
