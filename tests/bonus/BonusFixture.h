#pragma once

// The bonus overlays on a real scene manager and stage, over a stand-in board scene, with the
// services they reach recorded.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bonus/BonusScenes.h"
#include "platform/DisplayObject.h"
#include "platform/SceneManager.h"
#include "platform/ScriptRegistry.h"
#include "support/Fakes.h"
#include "support/RecordEdit.h"
#include "ui/UiFixture.h"

class RecordingAds final : public VideoAds {
  public:
    void createInterstitial(std::string_view label) override { interstitials.emplace_back(label); }
    std::vector<std::string> interstitials;
};

class RecordingLevels final : public Analytics {
  public:
    void logLevelUp(int level) override { levels.push_back(level); }
    std::vector<int> levels;
};

// The handles of the stand-in board's next-spin and review-prompt timers; a test sets and pauses
// them as the board does before it opens an overlay. 0 is no timer.
struct StandInTimers {
    TimerId autospinTimerId = 0;
    TimerId freespinTimerId = 0;
    TimerId showReviewPageTimerId = 0;

    void clear() { *this = StandInTimers{}; }
};

// A scene that stands for the board beneath an overlay: it remembers whether it is gone and, as the
// board does, resumes its timers once it is uncovered.
class StandInBoard final : public Scene {
  public:
    // onUncovered, when set, hears the uncovering too (a test's own board controller).
    StandInBoard(int& alive, Runtime& runtime, const StandInTimers& timers,
                 const std::function<void(double)>& onUncovered)
        : alive_(alive), runtime_(runtime), timers_(timers), onUncovered_(onUncovered) {
        ++alive_;
    }
    ~StandInBoard() override { --alive_; }
    void uncovered(const SceneEvent& event) override {
        for (const TimerId id :
             {timers_.showReviewPageTimerId, timers_.autospinTimerId, timers_.freespinTimerId})
            if (id != 0)
                runtime_.resume(id, event.requestedAt);
        if (onUncovered_)
            onUncovered_(event.requestedAt);
    }

  private:
    int& alive_;
    Runtime& runtime_;
    const StandInTimers& timers_;
    const std::function<void(double)>& onUncovered_;
};

struct BonusTest : UiFixture {
    static constexpr const char* kBoard = "SceneBoardStandIn";

    // The services first: the scene manager's scenes reach them until it is gone.
    FakeAudio audio;
    RecordingAds ads;
    RecordingLevels analytics;
    StateFields fields;
    int boardsAlive = 0;
    StandInTimers boardTimers;
    std::function<void(double)> boardUncovered;
    SceneManager scenes{stage, runtime};

    BonusTest() {
        ctx.player.reset(GameSettings::createDefault(runtime.wallSeconds()));
        ctx.scenes = &scenes;
        ctx.audio = &audio;
        ctx.ads = &ads;
        ctx.analytics = &analytics;
        ctx.stateFields = &fields;
        for (const SceneEntry& entry : bonusScenes()) {
            auto make = entry.make;
            scenes.define(std::string(entry.name), [this, make] { return make(ctx); });
        }
        scenes.define(kBoard, [this] {
            return std::make_unique<StandInBoard>(boardsAlive, runtime, boardTimers, boardUncovered);
        });
        scenes.gotoScene(kBoard, SceneEffect::None, 0);
        scenes.applyRequests();
    }

    // Opens name as the board does (a 150 ms zoom, modal) and runs frames until it is fully shown;
    // returns that moment.
    double open(const std::string& name, nlohmann::json params = nlohmann::json::object()) {
        OverlayOptions options;
        options.params = std::move(params);
        scenes.showOverlay(name, std::move(options));
        scenes.applyRequests();
        for (int frame = 0; frame < 30 && !state().value("fullyShown", false) && scenes.inTransition();
             ++frame)
            runtime.advance(Runtime::kFrameMs);
        EXPECT_EQ(scenes.overlayName(), name);
        EXPECT_FALSE(scenes.inTransition());
        return runtime.msSinceStart();
    }
    // The headless "overlayState" field (null when no overlay is up).
    nlohmann::json state() const {
        const nlohmann::json line = nlohmann::json::parse(fields.line());
        return line.contains("overlayState") ? line["overlayState"] : nlohmann::json(nullptr);
    }
    // Advances to the moment at (ms on the clock).
    void until(double at) { runtime.advance(at - runtime.msSinceStart()); }
    // A press and a release at the centre of the touchable object id, as the headless tap does.
    bool tap(const std::string& id) {
        DisplayObject* object = stage.findTouchable(id);
        if (object == nullptr)
            return false;
        const Point p = object->contentPosition();
        stage.input().press(1, p);
        stage.input().release(1, p);
        return true;
    }
    std::int64_t coins() const { return ctx.gameSettings.totalAmount; }
};
