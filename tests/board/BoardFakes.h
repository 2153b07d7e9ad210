/*
 * Stands in for the drawn board in tests: one object implements the presentation and the three
 * feature views and draws nothing. Calls land in a single log in the order they came, stamped with
 * the runtime's milliseconds, while setters also overwrite plain public fields. A test can
 * therefore check the history (how often, when, whether anything came after a moment) or just the
 * latest state. The log is never emptied here, so counts run over the whole life of the object.
 */
#pragma once

// The board's screen as a recording: every call with its time, and the state the calls leave.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardPresentation.h"
#include "platform/Runtime.h"
#include "support/Fakes.h"

// Records every call with the virtual time it came at, and keeps the state the calls leave.
class RecordingPresentation final : public BoardPresentation,
                                    public SweepView,
                                    public SuperSpinView,
                                    public ExpandingWildView {
  public:
    // Keeps only a reference, so the runtime must outlive this object; a fixture has to declare
    // the runtime first.
    explicit RecordingPresentation(const Runtime& runtime) : runtime_(runtime) {}

    // Every board's feature view at once.
    FeatureView& featureView() override { return *this; }

    struct Call {
        double at;
        std::string name;
    };
    std::vector<Call> calls;

    // State left by the calls.
    std::array<bool, kMainButtonCount> enabled{};
    // Until the board makes its first call, Spin counts as visible and the markers, tint and panel
    // as off.
    bool spinVisible = true, autoMarker = false, freeMarker = false, tint = false, panel = false;
    int boost = 0, level = 0;
    std::optional<std::int64_t> spinsLeft;  // the auto spins left shown in Spin's place
    // Overwritten by every setHud, logged or not, so it holds the newest texts even while the log
    // omits them.
    HudTexts hud;
    std::string countdown;
    std::vector<WinningCell> highlighted;
    std::vector<Cover> coversShown;

    // Matches the logged name exactly: the tint is found as "tintOn" or "tintOff", and "setHud"
    // counts 0 unless logFrames is set.
    int count(const std::string& name) const {
        int n = 0;
        for (const Call& call : calls)
            n += call.name == name ? 1 : 0;
        return n;
    }
    // Times of the calls of one name, in order.
    std::vector<double> times(const std::string& name) const {
        std::vector<double> out;
        for (const Call& call : calls)
            if (call.name == name)
                out.push_back(call.at);
        return out;
    }
    // Calls after the given time.
    int callsAfter(double t) const {
        // Strictly later: with calls at 100 and 200, callsAfter(100) gives 1.
        int n = 0;
        for (const Call& call : calls)
            n += call.at > t ? 1 : 0;
        return n;
    }
    bool isEnabled(BoardButton b) const { return enabled[static_cast<std::size_t>(b)]; }

    void startReels(const Grid&) override { log("startReels"); }
    void stopReels(const Grid&) override { log("stopReels"); }
    void flyStars() override { log("flyStars"); }
    void clearWinPresentation() override {
        // Highlights pile up from one highlightCell to the next; this is the only call that
        // empties them.
        highlighted.clear();
        log("clearWinPresentation");
    }
    void highlightCell(const WinningCell& cell) override {
        highlighted.push_back(cell);
        log("highlightCell");
    }
    void showWinningLines(std::span<const int>, std::span<const int>) override { log("showWinningLines"); }
    void stopLineCycle() override { log("stopLineCycle"); }
    void showSuperImage() override { log("showSuperImage"); }
    void runSweep(std::span<const SweepRow>, std::span<const CellRef>) override { log("runSweep"); }
    void setTintVisible(bool visible) override {
        tint = visible;
        // Two names, so a test can count or time switching on apart from switching off.
        log(visible ? "tintOn" : "tintOff");
    }
    void playSuperSpinEffect() override { log("playSuperSpinEffect"); }
    void hideFireStack() override { log("hideFireStack"); }
    void showCovers(std::span<const Cover> covers) override {
        // Copied, because a span does not own its elements. hideCovers leaves this list alone, so
        // it still tells what was last shown.
        coversShown.assign(covers.begin(), covers.end());
        log("showCovers");
    }
    void hideCovers(std::span<const Cover>) override { log("hideCovers"); }
    void showExpandingWild(std::span<const CellRef>) override { log("showExpandingWild"); }
    void hideWildEffect() override { log("hideWildEffect"); }
    void setHud(const HudTexts& texts) override {
        hud = texts;
        // The state above is stored before this test, so the flag affects the log and not what hud
        // returns.
        if (logFrames)
            log("setHud");
    }
    void setLevel(int l, double) override {
        level = l;
        log("setLevel");
    }
    void setCountdownText(std::string_view text) override {
        countdown = std::string(text);
        if (logFrames)
            log("setCountdownText");
    }
    void setButtonEnabled(BoardButton b, bool on) override {
        enabled[static_cast<std::size_t>(b)] = on;
        log("setButtonEnabled");
    }
    void setSpinButtonVisible(bool v) override {
        spinVisible = v;
        log("setSpinButtonVisible");
    }
    void setAutoSpinMarkerVisible(bool v) override {
        autoMarker = v;
        log("setAutoSpinMarkerVisible");
    }
    void setAutoSpinsLeft(std::optional<std::int64_t> left) override {
        spinsLeft = left;
        log("setAutoSpinsLeft");
    }
    void setFreeSpinMarkerVisible(bool v) override {
        freeMarker = v;
        log("setFreeSpinMarkerVisible");
    }
    void refreshBoostSwitches(int n) override {
        boost = n;
        log("refreshBoostSwitches");
    }
    void setBoostPanelVisible(bool v) override {
        panel = v;
        log("setBoostPanelVisible");
    }

    // The per-frame texts are logged only when asked, to keep the log short.
    bool logFrames = false;

  private:
    // The time is read from the runtime at the moment of the call, so calls made within one
    // virtual instant share a stamp and are told apart by their order only.
    void log(std::string name) { calls.push_back({runtime_.msSinceStart(), std::move(name)}); }
    const Runtime& runtime_;
};
