#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "board/BoardData.h"
#include "board/BoardFeature.h"
#include "board/BoardPresentation.h"
#include "board/SpinTiming.h"
#include "platform/SceneNavigator.h"
#include "platform/TimerGroup.h"
#include "platform/TouchPhase.h"
#include "slots/SpinCycle.h"

struct GameContext;

// The handles of the board's pending next-spin and review-prompt timers: they wait, paused, while an
// overlay covers the board. 0 is no timer.
struct WaitingTimers {
    TimerId autospinTimerId = 0;
    TimerId freespinTimerId = 0;
    TimerId showReviewPageTimerId = 0;
};

// One board's play without its screen: the spin cycle from the funds check to the overlay, free
// spins, auto spin, the Deer super spin, and the actions between spins. The rules are the SpinCycle
// of src/slots, the same the simulator plays; this drives it on its own timers on the context's
// runtime, moves the balances through the player record, and presents each step through
// BoardPresentation.
// Constructing it is loading the board; the board scene calls the lifecycle hooks as it goes.
class BoardController final : public FeatureHost {
  public:
    // Loading: the sounds are loaded, every record takes its initial value. context and presentation
    // must outlive this.
    BoardController(GameContext& context, const BoardModel& board, BoardPresentation& presentation);
    // The same for a shipped board.
    BoardController(GameContext& context, BoardId board, BoardPresentation& presentation);
    ~BoardController() override;
    BoardController(const BoardController&) = delete;
    BoardController& operator=(const BoardController&) = delete;

    // --- Lifecycle ---
    // The screen is built: the level is computed and shown, the countdown text starts updating.
    void onCreate();
    // Fully shown: the per-frame HUD and long-press checks start; the opening sound plays.
    void onShow();
    // Hiding starts: per-frame updates, the line cycle and all audio stop, and every pending timer of
    // this board is cancelled (count-ups go on: they credit coins already won). Answers of alerts it
    // opened are ignored from then on, and no spin starts any more. What a spin chain cut short would
    // still have paid (its free spins, its mini game) is paid at once.
    void onHide();
    // An overlay covers the board: the pending next spin and review prompt pause.
    void onCovered();
    // The overlay has gone: they go on with the time they had left (also after the review prompt),
    // counted from sinceMs, when the overlay was asked to go (now when not given).
    void onUncovered();
    void onUncovered(double sinceMs);

    // --- Spin cycle ---
    // One spin request: the funds check (alert and nothing else when short), debit, generation,
    // counting, reels, and the settlement schedule.
    void startSpin() override;
    // The evaluation of a stopped spin and its consequences; run by the timer startSpin sets.
    void settleSpin() override;
    // Touches on the Spin button: a release after a press spins; a long press is auto spin.
    void SpinEvent(TouchPhase phase);
    // Per frame while shown: a press held past autospinTime starts auto spin.
    void updateAutoBet();
    // Per frame while shown: rewrites the HUD texts from the record and the board state.
    void updateTotalAmount();
    // Per frame from create until hidden: rewrites the free-coin countdown.
    void updateCountdown();
    // Free spins were awarded: buttons off, the marker and count shown; entered: the run's music starts.
    void startFreeSpins(bool entered);
    // The run's last free spin was settled: buttons on, the marker hidden, all audio stopped.
    void endFreeSpins();
    void stopAutoSpin();
    // Deer: the super spin begins (re-spins to come, music); false once the board is hidden.
    bool startSuperSpin() override;
    // Runs the grid transform of the spin under way on the context's source of outcomes.
    void applyTransform() override;
    // When sound is on: stops the board's sound channel and plays file on it (nothing when empty).
    void playWinSound(std::string_view file) override;
    // All eleven main buttons respond / ignore touches.
    void enableButtons();
    void disableButtons();
    // Redraws the boost switches and indicator from useBoostNumber.
    void refreshBoostSwitches();

    // --- Actions between spins: button releases; a button that does not respond now does nothing ---
    void onPlusBet();
    void onMinusBet();
    // Opens or closes the boost panel. While it is open only Boost and the panel respond, whatever
    // the spin cycle enables meanwhile; a spin that starts (auto spin, free spin) closes it first.
    void onBoost();
    // A boost switch in the open panel: switch n (2 to 5) sets the boost to n, the lit one back to 1.
    void onBoostSwitch(int n);
    // The panel's Buy button: the gem shop.
    void onBoostBuy();
    void onFreeCoins();
    // Pays the board's free coins (min(level, 10) x 1000) and restarts the shared interval, taking
    // gems (the speed-up's price, or 0) in the same save; nothing happens when gems are short.
    void awardFreeCoins(bool withAlert, std::int64_t gems = 0);
    void onVungle();
    void onBuy();
    void onBuy2();
    void onOption();
    void onPayTable();
    void onMenu();
    // A touch on the auto-spin marker: the first one stops auto spin.
    void onAutoSpinMarker();

    // --- State, for the screen and for tests ---
    const BoardData& data() const { return data_; }
    const BoardModel& model() const override { return data_.model(); }
    const SpinTiming& timing() const { return timing_; }
    const SpinState& state() const override { return state_; }
    // The rules' side of the board: free spins, super spin, level and the spin result.
    const SpinCycle& cycle() const { return cycle_; }
    const FreeSpinState& freeSpins() const { return cycle_.state().freeSpins; }
    const SpinResult& result() const override { return cycle_.result(); }
    int useBoostNumber() const { return useBoostNumber_; }
    int level() const { return cycle_.state().level; }
    bool boostPanelVisible() const { return boostPanelVisible_; }
    bool isHidden() const { return hidden_; }
    const OverlayOptions& overlayOptions() const { return overlayOptions_; }
    // Whether a main button takes touches now (enabled and, for Spin, shown).
    bool responds(BoardButton button) const;
    // Coins a paid spin stakes now: totalLineBet x lineMultiplier.
    std::int64_t totalBet() const;
    // Whole seconds until the board's free coins are due (0 or less: due).
    std::int64_t freeCoinsRemaining() const;
    // The countdown text: hh:mm:ss, or "now!" when due.
    std::string countdownText() const;
    // Timers of this board still pending (the next spin and review prompt included).
    int pendingTimerCount() const { return timers_.pendingCount() + waiting_.pendingCount(); }
    // The pending next-spin and review-prompt timers, 0 for each not set since the board was loaded
    // or since it was hidden.
    const WaitingTimers& waitingTimers() const { return waitingIds_; }

    // Test seam: called after each spin's grid has been generated (and a paid spin counted), before
    // the reels start; a test may rewrite result.endingFrameIndex to force an outcome. The feature
    // tests that follow read the rewritten grid.
    using GridHook = std::function<void(SpinKind kind, SpinResult& result)>;
    void setGridHook(GridHook hook) { gridHook_ = std::move(hook); }
    // Test seam: called with each settlement's decisions as soon as the rules have made them, before
    // anything is credited or presented.
    using SettlementHook = std::function<void(const Settlement& settlement)>;
    void setSettlementHook(SettlementHook hook) { settlementHook_ = std::move(hook); }

    // --- For the board's feature ---
    TimerGroup& timers() override { return timers_; }
    bool soundOn() const;

  private:
    void refuseSpin(FundsShort shortOf);
    void scheduleNext(const Settlement& settlement, double lineTime);
    void openOverlay(const Settlement& settlement);
    void playMegaWinSound();
    void playEffect(std::string_view file, int channel);
    void setButtons(bool enabled);
    void setButton(BoardButton button, bool enabled);
    // Whether a main button takes touches now: the cycle's state, overridden by the open boost panel.
    bool respondsNow(BoardButton button) const;
    // Hands every main button's respondsNow to the screen.
    void showButtonStates();
    // Closes the boost panel if it is open; the buttons get back the spin cycle's state.
    void closeBoostPanel();
    void showLevel();
    void stepBet(std::int64_t newValue);
    void showOverlay(std::string_view scene, const OverlayOptions& options);
    // Shows an alert whose answer is dropped once the board has been hidden.
    void alert(std::string title, std::string message, std::vector<std::string> buttons,
               std::function<void(int)> onAnswer);
    void removeFrameCallbacks();

    GameContext& context_;
    const BoardData& data_;
    BoardPresentation& presentation_;
    std::unique_ptr<BoardFeature> feature_;
    TimerGroup timers_;
    TimerGroup waiting_;  // the next spin and the review prompt
    WaitingTimers waitingIds_;

    SpinTiming timing_;
    SpinState state_;
    SpinCycle cycle_;
    int useBoostNumber_ = 1;
    bool boostPanelVisible_ = false;
    bool hidden_ = false;
    OverlayParams overlayParams_;  // the typed record every overlay gets, carried in overlayOptions_
    OverlayOptions overlayOptions_;
    std::array<bool, kMainButtonCount> buttonEnabled_{};
    bool spinButtonVisible_ = true;

    FrameCallbackId countdownCallback_ = 0;
    FrameCallbackId hudCallback_ = 0;
    FrameCallbackId autoBetCallback_ = 0;
    std::shared_ptr<char> alive_ = std::make_shared<char>();  // expires when the board is hidden
    GridHook gridHook_;
    SettlementHook settlementHook_;
};
