#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string_view>

#include "board/BoardData.h"
#include "board/BoardLayout.h"
#include "board/BoardPresentation.h"
#include "platform/TimerGroup.h"
#include "slots/SpinResult.h"

struct GameContext;
struct BoardModel;
class DisplayObject;
class Group;
class ReelView;

// What a feature's layers reach of the screen they belong to. Everything here lives as long as the
// screen.
struct ScreenParts {
    GameContext& context;
    const BoardLayout& layout;
    const BoardModel& model;
    TimerGroup& timers;  // the screen's timers: cancelled when it goes
    ReelView& reels;
    DisplayObject* background = nullptr;  // set when the screen is built
    bool live = false;                    // built and not stopped: only then do the feature calls act
    double showShare = 1;  // of the design's times the feature's shows take: 1, or quick spin's share

    // A time of the design's feature shows at the pace of the spin under way.
    double paced(double designMs) const { return designMs * showShare; }

    // Plays file on channel when sound is on, stopping the channel first if it plays.
    void playStopFirst(std::string_view file, int channel) const;
    // Stops channel if it plays, when sound is on.
    void stopChannel(int channel) const;
    // Shakes the background for ms (not in calm mode); every shake started is counted in shakes.
    void shakeBackground(double ms);
    int shakes = 0;
};

// The layers of the one feature that sets a board's screen apart, built at their places in the draw
// order; each board's view also implements its feature's view interface.
class BoardFeatureView {
  public:
    virtual ~BoardFeatureView() = default;

    // This view as its feature's view interface.
    virtual FeatureView& view() = 0;

    // Between the background and the reel cells (the Deer tint).
    virtual void buildUnderReels(Group& /*group*/) {}
    // Right above the reel cells (the Deer covers and fire stack).
    virtual void buildOverCells(Group& /*group*/) {}
    // Above the board frame (and, on Jungle, the border sprites).
    virtual void buildOverFrame(Group& /*group*/) {}

    // Whether a cell is held on screen now (a Deer cover lies over it): it stays still as the reels spin.
    virtual bool holds(const CellRef& /*cell*/) const { return false; }

    // What the layers show now, for the headless state: an object of flags and lists.
    virtual nlohmann::json describe() const = 0;
};

// The view of a board without a grid feature: no layers.
class PlainFeatureView final : public BoardFeatureView {
  public:
    explicit PlainFeatureView(ScreenParts& /*parts*/) {}
    FeatureView& view() override { return view_; }
    nlohmann::json describe() const override { return nlohmann::json::object(); }

  private:
    FeatureView view_;
};
