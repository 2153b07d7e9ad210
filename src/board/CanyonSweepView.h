#pragma once

#include <vector>

#include "board/BoardFeatureView.h"

class Image;
class Sprite;

// The Canyon feature on screen: the super image over the landed reels, then one runner (a sprite over
// a back image) per row of reel 1 holding the super symbol, crossing the screen from its left edge to
// its right edge in 1200 ms while the cells it passes turn into the super symbol.
class CanyonSweepView final : public BoardFeatureView, public SweepView {
  public:
    explicit CanyonSweepView(ScreenParts& parts) : parts_(parts) {}

    FeatureView& view() override { return *this; }

    // The back images, the runner sprites (one per cell of reel 1, hidden cell included, parked at the
    // left edge) and the super image, all transparent.
    void buildOverFrame(Group& group) override;
    // Shake, sound, and the super image growing in over 400 ms; gone at 800 ms. In calm mode it
    // stands at its size instead: no shake, faded in over 200 ms and out by 800 ms.
    void showSuperImage() override;
    // The runners of rows cross; each changed cell on reel r shows the super symbol at
    // 1200 x (r + 1) / 7 ms; at 1260 ms the runners are transparent again and back at the left edge.
    void runSweep(std::span<const SweepRow> rows, std::span<const CellRef> changed) override;
    // {"superImage": shown, "runners": how many cross now}
    nlohmann::json describe() const override;

    const Image* superImage() const { return superImage_; }
    const std::vector<Sprite*>& runners() const { return runners_; }
    const std::vector<Image*>& backImages() const { return backs_; }

  private:
    void park();
    void showSuperImageStill();

    ScreenParts& parts_;
    std::vector<Image*> backs_;
    std::vector<Sprite*> runners_;
    Image* superImage_ = nullptr;
    Point superScale_;
    double leftEdge_ = 0, rightEdge_ = 0;  // screen x
};
