#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Alerts.h"
#include "platform/Device.h"
#include "services/AdNetwork.h"
#include "services/AnalyticsServices.h"

// Dialogs kept open until the test answers them.
class FakeAlerts : public Alerts {
  public:
    struct Dialog {
        std::string title, message;
        std::vector<std::string> buttons;
        std::function<void(int)> onAnswer;
    };
    void showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                   std::function<void(int buttonIndex)> onAnswer) override {
        dialogs.push_back({std::move(title), std::move(message), std::move(buttons), std::move(onAnswer)});
    }
    // Presses the button at 1-based index of the last dialog.
    void answer(int index) {
        // The handler is moved out and its dialog removed before it runs, so a handler may open
        // another dialog without that one being popped or the vector changing under it. At least
        // one dialog must be open.
        auto onAnswer = std::move(dialogs.back().onAnswer);
        dialogs.pop_back();
        onAnswer(index);
    }
    // Open dialogs in the order shown; the last one is answered first.
    std::vector<Dialog> dialogs;
};

class FakeDevice : public Device {
  public:
    std::string platformName() const override { return "linux"; }
    bool isSimulator() const override { return simulator; }
    void hideStatusBar() override {}
    void openURL(std::string_view url) override { opened.emplace_back(url); }

    // Writable, so a test can choose the answer of isSimulator.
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
        // Type and parameters are copied, as the caller keeps its own.
        events.push_back({std::string(type), parameters});
    }
    std::vector<Event> events;
};

class RecordingAnalytics : public AnalyticsService {
  public:
    void init(std::string_view, std::function<void(std::string_view)>) override {}
    void logEvent(std::string_view name) override { names.emplace_back(name); }
    std::vector<std::string> names;
};

// Records what the game asks of the network; the test sends its events.
class FakeAdNetwork : public AdNetwork {
  public:
    void init(std::string_view provider, std::string_view ids, AdListener listener) override {
        // The parameters hide the members of the same names, hence this->.
        this->provider = provider;
        this->ids = ids;
        this->listener = std::move(listener);
    }
    void load(std::string_view placementId) override { calls.push_back("load " + std::string(placementId)); }
    void show(std::string_view placementId) override { calls.push_back("show " + std::string(placementId)); }

    std::string provider, ids;
    AdListener listener;
    // Requests in the order made, each as the verb, a space and the placement id. init is not
    // among them; it shows in the three fields above.
    std::vector<std::string> calls;
};
