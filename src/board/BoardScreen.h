#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "board/BoardFeatureView.h"
#include "board/BoardHud.h"
#include "board/BoardLayout.h"
#include "board/BoardPresentation.h"
#include "board/CellHighlights.h"
#include "board/ReelView.h"
#include "board/SlamTargets.h"
#include "board/WinLines.h"
#include "platform/TimerGroup.h"

struct GameContext;
class Board;
class Group;
class Image;

// The whole screen of one board, the board's presentation. Built in the draw order, from the
// bottom: background; (Deer tint); reel cells; (Deer covers and fire stack); border sprites (on Jungle
// after the frame); board frame; feature layers; the slam targets (invisible); boost panel and indicators;
// balances, bet, last win, level bar, star and number; flying stars; main buttons and markers; free-spin
// count; win lines; countdown. Its animations run on its own tweens, timers and one frame callback while the
// reels spin; stop() ends them all, and after it the screen ignores every call, so nothing moves on a screen
// that is going away. Cosmetic draws (symbols, colours, star sizes, shakes) come from the context's source
// for looks, never from the game's outcomes.
class BoardScreen final : public BoardPresentation {
  public:
    // A screen not built yet; every call before build does nothing.
    BoardScreen(GameContext& context, const BoardModel& board);
    ~BoardScreen() override;
    BoardScreen(const BoardScreen&) = delete;
    BoardScreen& operator=(const BoardScreen&) = delete;

    // Builds everything in view, the buttons wired to board (which must outlive the screen).
    void build(Group& view, Board& board);
    // The screen is going away: its timers, the reel mover and the line cycle stop for good.
    void stop();
    bool isStopped() const { return stopped_; }

    // --- BoardPresentation ---
    void setSpinPace(const SpinTiming& reels, double showShare) override;
    void startReels(const Grid& grid) override;
    void stopReels(const Grid& grid) override;
    void flyStars() override;
    void clearWinPresentation() override;
    void highlightCell(const WinningCell& cell) override;
    void showWinningLines(std::span<const int> lines, std::span<const int> counts) override;
    void stopLineCycle() override;
    // The board's feature view; its calls do nothing before build and after stop.
    FeatureView& featureView() override;
    void setHud(const HudTexts& texts) override;
    void setLevel(int level, double fillRatio) override;
    void setCountdownText(std::string_view text) override;
    void setButtonEnabled(BoardButton button, bool enabled) override;
    void setSpinButtonVisible(bool visible) override;
    void setAutoSpinMarkerVisible(bool visible) override;
    void setAutoSpinsLeft(std::optional<std::int64_t> left) override;
    void setFreeSpinMarkerVisible(bool visible) override;
    void refreshBoostSwitches(int useBoostNumber) override;
    void setBoostPanelVisible(bool visible) override;
    bool isSpinHeld() const override;

    // --- The parts, for the headless state, tests and benchmarks ---
    const BoardLayout& layout() const { return layout_; }
    const ReelView& reels() const { return reels_; }
    const CellHighlights& highlights() const { return highlights_; }
    const WinLines& lines() const { return lines_; }
    const BoardHud& hud() const { return hud_; }
    const BoardFeatureView& feature() const { return *feature_; }
    const SlamTargets& slamTargets() const { return slamTargets_; }
    const Image* background() const { return background_; }
    // Shakes of the background started since the screen was made (none in calm mode).
    int shakes() const { return parts_.shakes; }
    // Timers of the screen still pending.
    int pendingTimerCount() const { return timers_.pendingCount(); }

  private:
    bool live() const { return built_ && !stopped_; }

    GameContext& context_;
    const BoardLayout& layout_;
    const BoardModel& model_;
    TimerGroup timers_;
    ReelView reels_;
    CellHighlights highlights_;
    WinLines lines_;
    BoardHud hud_;
    ScreenParts parts_;
    std::unique_ptr<BoardFeatureView> feature_;
    SlamTargets slamTargets_;
    Image* background_ = nullptr;
    bool built_ = false;
    bool stopped_ = false;
};
