#pragma once

#include <span>

#include "slots/SpinResult.h"

// What each board's feature asks its screen to show, one interface per feature, side by side. Every
// call returns at once (animations run on the screen's own tweens and timers), does nothing by
// default, and does nothing once the screen has stopped.
class FeatureView {
  public:
    virtual ~FeatureView() = default;
};

// Canyon: the super image over the landed reels; then the runners along rows, the grid already swept.
class SweepView : public virtual FeatureView {
  public:
    virtual void showSuperImage() {}
    virtual void runSweep(std::span<const SweepRow> /*rows*/, std::span<const CellRef> /*changed*/) {}
};

// A Deer cover over a held cell.
enum class CoverKind { Fire, Wild };
struct Cover {
    CellRef cell;
    CoverKind kind;
    friend bool operator==(const Cover&, const Cover&) = default;
};

// Deer: the purple tint, the super-spin effect (which also shows the fire stack), hiding the fire
// stack, and the covers over held cells.
class SuperSpinView : public virtual FeatureView {
  public:
    virtual void setTintVisible(bool /*visible*/) {}
    virtual void playSuperSpinEffect() {}
    virtual void hideFireStack() {}
    virtual void showCovers(std::span<const Cover> /*covers*/) {}
    virtual void hideCovers(std::span<const Cover> /*covers*/) {}
};

// Jungle: the expanding wild over the grid already expanded (changed cells in order); hiding it.
class ExpandingWildView : public virtual FeatureView {
  public:
    virtual void showExpandingWild(std::span<const CellRef> /*changed*/) {}
    virtual void hideWildEffect() {}
};
