#pragma once

// Stand-ins for the screen and the platform services a board talks to, recording what it asks.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/BoardPresentation.h"
#include "platform/Alerts.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Runtime.h"
#include "platform/SceneNavigator.h"

// Records every call with the virtual time it came at, and keeps the state the calls leave.
class RecordingPresentation final : public BoardPresentation {
  public:
    explicit RecordingPresentation(const Runtime& runtime) : runtime_(runtime) {}

    struct Call {
        double at;
        std::string name;
    };
    std::vector<Call> calls;

    // State left by the calls.
    std::array<bool, kMainButtonCount> enabled{};
    bool spinVisible = true, autoMarker = false, freeMarker = false, tint = false, panel = false;
    int boost = 0, level = 0;
    HudTexts hud;
    std::string countdown;
    std::vector<WinningCell> highlighted;
    std::vector<Cover> coversShown;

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
        log(visible ? "tintOn" : "tintOff");
    }
    void playSuperSpinEffect() override { log("playSuperSpinEffect"); }
    void hideFireStack() override { log("hideFireStack"); }
    void showCovers(std::span<const Cover> covers) override {
        coversShown.assign(covers.begin(), covers.end());
        log("showCovers");
    }
    void hideCovers(std::span<const Cover>) override { log("hideCovers"); }
    void showExpandingWild(std::span<const CellRef>) override { log("showExpandingWild"); }
    void hideWildEffect() override { log("hideWildEffect"); }
    void setHud(const HudTexts& texts) override {
        hud = texts;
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
    void log(std::string name) { calls.push_back({runtime_.msSinceStart(), std::move(name)}); }
    const Runtime& runtime_;
};

// Dialogs wait here until a test answers them, oldest first.
class FakeAlerts final : public Alerts {
  public:
    struct Shown {
        std::string title, message;
        std::vector<std::string> buttons;
        std::function<void(int)> onAnswer;
    };
    std::deque<Shown> open;
    std::vector<std::string> titles;  // every dialog shown, in order

    void showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                   std::function<void(int)> onAnswer) override {
        titles.push_back(title);
        open.push_back({std::move(title), std::move(message), std::move(buttons), std::move(onAnswer)});
    }
    void answer(int button) {
        if (open.empty()) {
            ADD_FAILURE() << "no dialog to answer";
            return;
        }
        Shown shown = std::move(open.front());
        open.pop_front();
        shown.onAnswer(button);
    }
};

// A channel plays from playSound until it is stopped.
class FakeAudio final : public Audio {
  public:
    struct Play {
        std::string file;
        int channel, loops;
    };
    std::vector<Play> plays;
    std::vector<std::string> loaded;
    std::map<int, bool> playing;
    int stopAllCount = 0;

    bool loadSound(std::string_view file) override {
        loaded.emplace_back(file);
        return true;
    }
    void playSound(std::string_view file, int channel, int loops) override {
        plays.push_back({std::string(file), channel, loops});
        playing[channel] = true;
    }
    bool isChannelPlaying(int channel) const override {
        const auto it = playing.find(channel);
        return it != playing.end() && it->second;
    }
    void stopChannel(int channel) override { playing[channel] = false; }
    void stopAll() override {
        ++stopAllCount;
        playing.clear();
    }
    int countPlays(const std::string& file) const {
        int n = 0;
        for (const Play& p : plays)
            n += p.file == file ? 1 : 0;
        return n;
    }
};

class FakeDevice final : public Device {
  public:
    bool simulator = false;
    std::string platformName() const override { return "linux"; }
    bool isSimulator() const override { return simulator; }
    void hideStatusBar() override {}
    void openURL(std::string_view) override {}
};

class FakeScenes final : public SceneNavigator {
  public:
    struct Overlay {
        std::string name;
        OverlayOptions options;
    };
    std::vector<Overlay> overlays;  // every overlay opened, in order
    std::vector<std::string> gotos;
    std::string current = "SceneBoardCanyon";
    std::string shown;

    void gotoScene(std::string_view name, SceneEffect effect, int timeMs, nlohmann::json) override {
        gotos.emplace_back(name);
        lastEffect = effect;
        lastTime = timeMs;
        current = std::string(name);
    }
    void showOverlay(std::string_view name, OverlayOptions options) override {
        overlays.push_back({std::string(name), std::move(options)});
        shown = std::string(name);
    }
    void hideOverlay(SceneEffect, int) override { shown.clear(); }
    void removeScene(std::string_view) override {}
    std::string currentSceneName() const override { return current; }
    std::string overlayName() const override { return shown; }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Overlay& o : overlays)
            out.push_back(o.name);
        return out;
    }
    SceneEffect lastEffect = SceneEffect::None;
    int lastTime = 0;
};
