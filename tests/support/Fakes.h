/*
 * Keeps in-memory records of the calls made through the game's platform and service interfaces, so
 * a test can inspect them afterwards. Calls append to public containers or overwrite public
 * fields, and the queries answer from that state alone. Nothing happens by itself: a dialog's
 * handler runs when the test answers it, and an ad event has to be sent through the stored
 * listener. The histories only grow, so a test that wants to look at one phase compares sizes or
 * clears them itself.
 */
#pragma once

// Stand-ins for the platform and outside services, recording what the game asks of them.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Alerts.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/SceneNavigator.h"
#include "services/AdNetwork.h"
#include "services/AnalyticsServices.h"

// Dialogs wait here until a test answers them, oldest first, as the system shows them one at a time.
class FakeAlerts final : public Alerts {
  public:
    struct Shown {
        std::string title, message;
        std::vector<std::string> buttons;
        std::function<void(int)> onAnswer;
    };
    // Holds unanswered dialogs only, whereas titles keeps its entry after an answer.
    std::deque<Shown> open;
    std::vector<std::string> titles;  // every dialog shown, in order

    void showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                   std::function<void(int)> onAnswer) override {
        // The title is copied here first because the next line moves it away.
        titles.push_back(title);
        open.push_back({std::move(title), std::move(message), std::move(buttons), std::move(onAnswer)});
    }
    // Presses button (from 1) of the oldest open dialog.
    void answer(int button) {
        // With no dialog open the test is marked failed and the call returns, since front() on an
        // empty deque is undefined.
        if (open.empty()) {
            ADD_FAILURE() << "no dialog to answer";
            return;
        }
        // The dialog leaves the queue before its handler runs, so a handler may call showAlert or
        // answer again without disturbing the entry being answered.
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
    // A channel missing from the map counts as silent, the same as one stored as false.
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
        // Uses find because operator[] would insert an entry and cannot be called in a const
        // method.
        const auto it = playing.find(channel);
        return it != playing.end() && it->second;
    }
    void stopChannel(int channel) override { playing[channel] = false; }
    void stopAll() override {
        ++stopAllCount;
        playing.clear();
    }
    // Counts over the whole history by exact file name; stopping a channel does not lower the
    // count.
    int countPlays(const std::string& file) const {
        int n = 0;
        for (const Play& p : plays)
            n += p.file == file ? 1 : 0;
        return n;
    }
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
    // Name of the overlay now showing, empty when there is none. There is no stack: a second
    // showOverlay replaces the first name, and one hideOverlay clears it.
    std::string shown;

    // Changes the current scene at once, whatever timeMs says, and leaves shown as it was. The
    // JSON argument is dropped.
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
    // Set by gotoScene alone; the effect given to hideOverlay is not kept.
    SceneEffect lastEffect = SceneEffect::None;
    int lastTime = 0;
};

class FakeDevice final : public Device {
  public:
    std::string platformName() const override { return "linux"; }
    bool isSimulator() const override { return simulator; }
    void hideStatusBar() override {}
    void openURL(std::string_view url) override { opened.emplace_back(url); }

    bool simulator = false;
    std::vector<std::string> opened;
};

class RecordingAttribution : public AttributionService {
  public:
    struct Event {
        std::string type;
        EventParameters parameters;
    };
    void init(std::string_view, bool) override {}
    void logEvent(std::string_view type, const EventParameters& parameters) override {
        events.push_back({std::string(type), parameters});
    }
    std::vector<Event> events;
};

class RecordingAnalytics : public AnalyticsService {
  public:
    // The callback is discarded, so it is never called.
    void init(std::string_view, std::function<void(std::string_view)>) override {}
    void logEvent(std::string_view name) override { names.emplace_back(name); }
    std::vector<std::string> names;
};

// Records what the game asks of the network; the test sends its events.
class FakeAdNetwork : public AdNetwork {
  public:
    void init(std::string_view provider, std::string_view ids, AdListener listener) override {
        // The parameters hide the members of the same name, hence this->.
        this->provider = provider;
        this->ids = ids;
        this->listener = std::move(listener);
    }
    void load(std::string_view placementId) override { calls.push_back("load " + std::string(placementId)); }
    void show(std::string_view placementId) override { calls.push_back("show " + std::string(placementId)); }

    std::string provider, ids;
    AdListener listener;
    // Loads and shows share one list, so their relative order can be checked: loading "a" and then
    // showing it leaves "load a", "show a".
    std::vector<std::string> calls;
};
