#pragma once

#include <functional>
#include <memory>
#include <string>

#include "board/AutoSpinLimits.h"
#include "board/BoardControls.h"
#include "board/BoardData.h"
#include "board/BoardFeature.h"
#include "board/BoardPresentation.h"
#include "board/SpinPace.h"
#include "board/SpinTiming.h"
#include "bonus/OverlayParams.h"
#include "platform/TimerGroup.h"
#include "platform/TouchPhase.h"
#include "slots/SpinChain.h"
#include "slots/SpinCycle.h"

struct GameContext;

// The handles of the board's pending next-spin and review-prompt timers: they wait, paused, while an
// overlay covers the board. 0 is no timer.
struct WaitingTimers {
    TimerId autospinTimerId = 0;
    TimerId freespinTimerId = 0;
    TimerId showReviewPageTimerId = 0;
};

// The spin cycle of one board without its screen: from the funds check to the overlay, free spins,
// auto spin and the super spin. The rules are the SpinCycle of src/slots, the same the simulator
// plays; this drives it on its own timers on the context's runtime, moves the balances through the
// player record, and presents each step through BoardPresentation. What only one board does is its
// feature's, reached through FeatureHost.
class SpinDriver final : public FeatureHost {
  public:
    // context, presentation and controls must outlive this.
    SpinDriver(GameContext& context, const BoardData& data, BoardPresentation& presentation,
               BoardControls& controls);
    ~SpinDriver() override;
    SpinDriver(const SpinDriver&) = delete;
    SpinDriver& operator=(const SpinDriver&) = delete;

    // The board is hidden: every pending timer of this board is cancelled (count-ups go on: they
    // credit coins already won).
    void stop();
    // An overlay covers the board: the pending next spin and review prompt pause; a next spin held
    // for a cover waits on until it has gone.
    void onCovered();
    // The overlay has gone: they go on with the time they had left (also after the review prompt),
    // counted from sinceMs, when the overlay was asked to go (now when not given).
    void onUncovered();
    void onUncovered(double sinceMs);

    // One spin request: the funds check (alert and nothing else when short), debit, generation,
    // counting, reels, and the settlement schedule.
    void startSpin() override;
    // The evaluation of a stopped spin and its consequences; run by the timer startSpin sets.
    void settleSpin() override;
    // Touches on the Spin button: a release after a press spins; a long press is auto spin. A press
    // within kStopTapGraceMs of the reels landing is a stop tap: its release spins nothing.
    void SpinEvent(TouchPhase phase);
    // Per frame while shown: a press held past autospinTime starts auto spin.
    void updateAutoBet();
    // Per frame while shown: a next spin (free, the chain's or auto spin's) that fell due while the
    // board was covered starts once nothing covers it.
    void startHeldSpin();
    // Whether the board is covered now: by an overlay the scene manager reported, or by what the
    // cover check sees (an alert, the video ad, the store's sheet).
    bool covered() const;
    // Whether the reels landed less than kStopTapGraceMs ago: a press on Spin now is a stop tap.
    bool inStopTapWindow() const { return stopTapWindow_; }
    // Whether a next spin waits for the board to be uncovered.
    bool holdsSpin() const { return static_cast<bool>(heldSpin_); }
    // Free spins were awarded: buttons off, the marker and count shown; entered: the run's music starts.
    void startFreeSpins(bool entered);
    // The run's last free spin was settled: buttons on, the marker hidden, all audio stopped.
    void endFreeSpins();
    // Auto spin begins now with the record's limits: the marker in Spin's place, the first spin.
    void startAutoSpin();
    // Auto spin ends for why: Spin comes back (a spin under way still plays out).
    void stopAutoSpin(AutoSpinStop why = AutoSpinStop::player);
    // Auto spin's progress against the limits: spins left, the balance at its start, why it last ended.
    const AutoSpinRun& autoSpinRun() const { return autoRun_; }
    // Asked as a long press on Spin would start auto spin: true when it takes the press itself (the
    // player wants the limits shown first), false to start auto spin now.
    using AutoSpinAsk = std::function<bool()>;
    void setAutoSpinAsk(AutoSpinAsk ask) { autoSpinAsk_ = std::move(ask); }
    // A tap on the turning reels (or on Spin's place while they turn): with quick spin on, they land
    // now, and every later step of the spin keeps its distance from the landing; the outcome is the
    // one drawn at the bet. Nothing otherwise.
    void slamStop();
    // A touch on the auto-spin marker: the first one stops auto spin.
    void onAutoSpinMarker();
    // The super spin begins (re-spins to come, music); false once the board is hidden.
    bool startSuperSpin() override;
    // Runs the grid transform of the spin under way on the context's source of outcomes.
    void applyTransform() override;
    // When sound is on: stops the board's sound channel and plays file on it (nothing when empty).
    void playWinSound(std::string_view file) override;
    // The level is computed from the record and shown.
    void recomputeLevel();
    // Rewrites the HUD texts from the record and the board state.
    void updateTotalAmount();

    const BoardData& data() const { return data_; }
    const BoardModel& model() const override { return data_.model(); }
    const SpinTiming& timing() const { return timing_; }
    // The pace of the spin under way: quick or not, slammed or not, the reels turning.
    const SpinPace& pace() const { return pace_; }
    const SpinState& state() const override { return state_; }
    // The rules' side of the board: free spins, super spin, level and the spin result.
    const SpinCycle& cycle() const { return cycle_; }
    // Where the chain of the spin under way stands: a mini game waits for its overlay to go.
    ChainStep nextStep() const { return steps_.nextStep(); }
    const FreeSpinState& freeSpins() const { return cycle_.state().freeSpins; }
    const SpinResult& result() const override { return cycle_.result(); }
    int level() const { return cycle_.state().level; }
    // Coins a paid spin stakes now: totalLineBet x lineMultiplier.
    std::int64_t totalBet() const;
    // Timers of this board still pending (the next spin and review prompt included).
    int pendingTimerCount() const { return timers_.pendingCount() + waiting_.pendingCount(); }
    // The pending next-spin and review-prompt timers, 0 for each not set since the board was loaded
    // or since it was hidden.
    const WaitingTimers& waitingTimers() const { return waitingIds_; }
    bool soundOn() const;
    TimerGroup& timers() override { return timers_; }

    // Test seam: called after each spin's grid has been generated (and a paid spin counted), before
    // the reels start; a test may rewrite result.endingFrameIndex to force an outcome. The feature
    // tests that follow read the rewritten grid.
    using GridHook = std::function<void(SpinKind kind, SpinResult& result)>;
    void setGridHook(GridHook hook) { gridHook_ = std::move(hook); }
    // Test seam: called with each settlement's decisions as soon as the rules have made them, before
    // anything is credited or presented.
    using SettlementHook = std::function<void(const Settlement& settlement)>;
    void setSettlementHook(SettlementHook hook) { settlementHook_ = std::move(hook); }
    // Asked as each next auto spin falls due, with the spin to start: true when it holds the spin
    // back (and runs it later itself), false to let it start now. The play-time reminder waits here.
    using AutoSpinGate = std::function<bool(std::function<void()> spin)>;
    void setAutoSpinGate(AutoSpinGate gate) { autoSpinGate_ = std::move(gate); }
    // True while a screen the scene manager does not report covers the board (an alert, the video
    // ad, the store's sheet): a next spin falling due then waits until it has gone, so nothing is
    // paid or played unseen.
    using CoverCheck = std::function<bool()>;
    void setCoverCheck(CoverCheck check) { coverCheck_ = std::move(check); }

  private:
    void refuseSpin(FundsShort shortOf);
    void scheduleNext(const Settlement& settlement, double lineTime);
    // The next auto spin's time has come: it starts unless the gate holds it.
    void startNextAutoSpin();
    // Runs spin now, or holds it until startHeldSpin finds the board uncovered.
    void startWhenSeen(std::function<void()> spin);
    void openOverlay(const Settlement& settlement);
    void finishMiniGame();
    void playMegaWinSound();
    void playEffect(std::string_view file, int channel);
    void showLevel();
    // The chain has ended on auto spin: true when a limit stopped it.
    bool autoSpinLimitReached();
    void showAutoSpinsLeft();

    GameContext& context_;
    const BoardData& data_;
    BoardPresentation& presentation_;
    BoardControls& controls_;
    std::unique_ptr<BoardFeature> feature_;
    TimerGroup timers_;
    TimerGroup waiting_;  // the next spin and the review prompt
    WaitingTimers waitingIds_;

    SpinTiming timing_;
    SpinPace pace_;
    SpinState state_;
    SpinCycle cycle_;
    ChainSteps steps_;             // where the chain of the spin under way stands
    OverlayParams overlayParams_;  // the typed record every overlay gets, carried in the overlay options
    GridHook gridHook_;
    SettlementHook settlementHook_;
    AutoSpinGate autoSpinGate_;
    CoverCheck coverCheck_;
    AutoSpinAsk autoSpinAsk_;
    AutoSpinRun autoRun_;
    std::function<void()> heldSpin_;  // the next spin, fallen due while the board was covered
    bool coveredByOverlay_ = false;
    bool stopTapWindow_ = false;  // the reels landed less than kStopTapGraceMs ago
    bool pressIsStop_ = false;    // the Spin press under way began in that window
};
