#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "board/FeatureViews.h"
#include "board/SpinTiming.h"
#include "slots/SpinResult.h"

// The eleven main buttons of a board, by their identifiers.
enum class BoardButton {
    Boost,
    Spin,
    Buy,
    Buy2,
    Option,
    FreeCoins,
    PlusBet,
    MinusBet,
    PayTable,
    Menu,
    Vungle
};
inline constexpr int kMainButtonCount = 11;

// The HUD texts rewritten on every frame, already formatted.
struct HudTexts {
    std::string coins;
    std::string gems;
    std::string totalBet;
    std::string lastWin;
    std::string freeSpinCount;  // freespinLeft + 1; shown only with the free-spin marker
    friend bool operator==(const HudTexts&, const HudTexts&) = default;
};

// What a board's screen does for the spin cycle. Every call returns at once: animations run on the
// screen's own tweens and timers, and the cycle's timing is set by the spin driver alone. Sounds of the
// reels, lines and features (line sound, Canyon super symbols, Jungle wild, channel 2 stop of the Deer
// effect) are the screen's; the spin driver plays the cycle's own sounds.
class BoardPresentation {
  public:
    virtual ~BoardPresentation() = default;

    // The view of the board's feature: it implements that feature's own view interface (SweepView,
    // SuperSpinView or ExpandingWildView). It lives as long as the presentation.
    virtual FeatureView& featureView() = 0;

    // The pace of the spin about to start, given before each startReels: the reels' timing (the
    // design's, or quick spin's) and the share of the design's time the feature's shows take (1, or
    // quick spin's). A screen without reels or features ignores it.
    virtual void setSpinPace(const SpinTiming& /*reels*/, double /*showShare*/) {}
    // Reels: start moving towards grid; land at once on grid (the clock-driven stop).
    virtual void startReels(const Grid& grid) = 0;
    virtual void stopReels(const Grid& grid) = 0;
    // Stars from the Spin button to the level star.
    virtual void flyStars() = 0;
    // Cancels the line cycle, removes the drawn line and resets the cell highlights.
    virtual void clearWinPresentation() = 0;
    // One cell of a winning run, in line order and reel order; symbol is the line symbol or the wild.
    virtual void highlightCell(const WinningCell& cell) = 0;
    // Starts the line cycle over the winning lines (at least one); counts parallel to lines.
    virtual void showWinningLines(std::span<const int> lines, std::span<const int> counts) = 0;
    // Stops the line cycle's timer (the board is being hidden).
    virtual void stopLineCycle() = 0;

    // HUD and controls.
    virtual void setHud(const HudTexts& texts) = 0;
    virtual void setLevel(int level, double fillRatio) = 0;
    virtual void setCountdownText(std::string_view text) = 0;
    virtual void setButtonEnabled(BoardButton button, bool enabled) = 0;
    virtual void setSpinButtonVisible(bool visible) = 0;
    virtual void setAutoSpinMarkerVisible(bool visible) = 0;
    // The paid auto spins still to come, shown in Spin's place; none: nothing shown (until stopped).
    virtual void setAutoSpinsLeft(std::optional<std::int64_t> /*left*/) {}
    // The free-spin marker together with the free-spin count.
    virtual void setFreeSpinMarkerVisible(bool visible) = 0;
    // Redraws the boost switches and indicator for useBoostNumber (1: no boost).
    virtual void refreshBoostSwitches(int useBoostNumber) = 0;
    virtual void setBoostPanelVisible(bool visible) = 0;
    // Whether a finger that pressed the Spin button is still down (a screen without fingers: true).
    virtual bool isSpinHeld() const { return true; }
};
