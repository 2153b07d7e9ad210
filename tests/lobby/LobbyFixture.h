#pragma once

// The lobby and its menus on a real scene manager and stage, with recording stand-ins for the dialogs,
// the audio, the device, the ads and the analytics services.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Manifest.h"
#include "app/GameContext.h"
#include "core/BoardRegistry.h"
#include "lobby/SceneCatalogue.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/ScriptRegistry.h"
#include "services/UtilityAnalytics.h"
#include "support/Fakes.h"
#include "support/RecordEdit.h"
#include "ui/UiFixture.h"
#include "ui/UtilitySpin.h"

// Every ad request as one word and its label ("interstitial Bootup", "rewarded MenuFreeCoins");
// addVungleBonus is "bonus" and pays the reward as the ads module does.
class RecordingAds final : public VideoAds {
  public:
    explicit RecordingAds(GameContext& ctx) : ctx_(ctx) {}
    std::vector<std::string> calls;

    void loadInterstitialVideo() override { calls.emplace_back("load interstitial"); }
    void loadRewardedVideo() override { calls.emplace_back("load rewarded"); }
    void createInterstitial(std::string_view label) override {
        calls.push_back("interstitial " + std::string(label));
    }
    void createRewardedVideo(std::string_view label) override {
        calls.push_back("rewarded " + std::string(label));
    }
    void addVungleBonus() override {
        calls.emplace_back("bonus");
        UtilitySpin::updateScore(ctx_, GlobalVariable::vungleMenupageBonusAmount);
    }

  private:
    GameContext& ctx_;
};

// Forwards every request to the real scene manager and keeps a copy of each.
class RecordingNavigator final : public SceneNavigator {
  public:
    explicit RecordingNavigator(SceneManager& scenes) : scenes_(scenes) {}
    struct Request {
        std::string kind;  // "goto", "overlay", "hide", "remove"
        std::string name;
        SceneEffect effect = SceneEffect::None;
        int time = 0;
        nlohmann::json params;
    };
    std::vector<Request> requests;

    void gotoScene(std::string_view name, SceneEffect effect, int timeMs, nlohmann::json params) override {
        requests.push_back({"goto", std::string(name), effect, timeMs, params});
        scenes_.gotoScene(name, effect, timeMs, std::move(params));
    }
    void showOverlay(std::string_view name, OverlayOptions options) override {
        requests.push_back({"overlay", std::string(name), options.effect, options.time, options.params});
        scenes_.showOverlay(name, std::move(options));
    }
    void hideOverlay(SceneEffect effect, int timeMs) override {
        requests.push_back({"hide", "", effect, timeMs, nullptr});
        scenes_.hideOverlay(effect, timeMs);
    }
    void removeScene(std::string_view name) override {
        requests.push_back({"remove", std::string(name), SceneEffect::None, 0, nullptr});
        scenes_.removeScene(name);
    }
    std::string currentSceneName() const override { return scenes_.currentSceneName(); }
    std::string overlayName() const override { return scenes_.overlayName(); }

    // The names requested with kind, in order.
    std::vector<std::string> named(const std::string& kind) const {
        std::vector<std::string> out;
        for (const Request& r : requests)
            if (r.kind == kind)
                out.push_back(r.name);
        return out;
    }

  private:
    SceneManager& scenes_;
};

// A scene standing in for a board: like every scene but the loading page, it removes itself once hidden.
class StandInScene final : public Scene {
  public:
    StandInScene(GameContext& ctx, std::string name) : ctx_(ctx), name_(std::move(name)) {}
    void hide(const SceneEvent& event) override {
        if (event.phase == ScenePhase::Did)
            ctx_.scenes->removeScene(name_);
    }

  private:
    GameContext& ctx_;
    std::string name_;
};

struct LobbyFixture : UiFixture {
    FakeAlerts alerts;
    FakeAudio audio;
    FakeDevice device;
    RecordingAds ads{ctx};
    RecordingAttribution attribution;
    RecordingAnalytics analyticsService;
    UtilityAnalytics analytics{&attribution, &analyticsService};
    AppSettings settings = AppSettings::builtIn();
    ScriptCommands commands;
    StateFields fields;
    // Last, so the scenes go before the services they use.
    SceneManager manager{stage, runtime};
    RecordingNavigator scenes{manager};

    LobbyFixture() {
        // Pictures measure what the generated art measures.
        for (const assetgen::PictureEntry& picture : assetgen::shippedPictures().pictures)
            renderer.setImageSize(std::string(picture.path), picture.width(), picture.height());
        ctx.scenes = &scenes;
        ctx.alerts = &alerts;
        ctx.audio = &audio;
        ctx.device = &device;
        ctx.ads = &ads;
        ctx.analytics = &analytics;
        ctx.settings = &settings;
        ctx.scriptCommands = &commands;
        ctx.stateFields = &fields;
        defineScenes(manager, ctx);
        // A player who has just started: the record as first created, saved.
        ctx.player.reset(GameSettings::createDefault(runtime.wallSeconds()));
        ctx.saveSettings();
    }

    // The scenes that are still built go with the manager, after the recorder.
    ~LobbyFixture() override { ctx.scenes = nullptr; }

    // Boards stand in for the board screens, which the board folder builds.
    void defineStandInBoards() {
        for (const BoardIdentity& board : boardIdentities()) {
            GameContext* c = &ctx;
            const std::string name = board.sceneName;
            manager.define(name, [c, name] { return std::make_unique<StandInScene>(*c, name); });
        }
    }

    // Goes to the lobby as the loading page does (no effect) and lets one frame run.
    void openLobby() {
        scenes.gotoScene("SceneMenu", SceneEffect::None, 0, nlohmann::json::object());
        manager.applyRequests();
        frame();
    }
    void openOverlay(const std::string& name) {
        scenes.showOverlay(name, OverlayOptions{SceneEffect::None, 0, true, nlohmann::json::object()});
        manager.applyRequests();
        frame();
    }
    void frame() { runtime.advance(Runtime::kFrameMs); }

    // The lobby's headless state field, or null when no lobby is built.
    nlohmann::json lobbyState() const { return nlohmann::json::parse(fields.line())["lobby"]; }

    // The centre of an object's natural rectangle, in content units.
    static Point centreOf(const DisplayObject& o) {
        const Quad q = o.localQuad(false);
        return o.contentTransform().apply({(q[0].x + q[2].x) / 2, (q[0].y + q[2].y) / 2});
    }
    // The touchable object id on screen now; fails the test (and returns null) when there is none.
    DisplayObject* touchable(const std::string& id) {
        DisplayObject* o = stage.findTouchable(id);
        if (o == nullptr)
            ADD_FAILURE() << "no touchable '" << id << "' on screen";
        return o;
    }
    // Press and release at the centre of id, then one frame for the requests to take effect.
    void tap(const std::string& id) {
        if (DisplayObject* o = touchable(id)) {
            const Point p = centreOf(*o);
            stage.input().press(nextFinger_, p);
            stage.input().release(nextFinger_++, p);
        }
        frame();
    }
    // Press at the centre of id; returns the finger (0 when id is not on screen).
    int press(const std::string& id) {
        DisplayObject* o = touchable(id);
        if (o == nullptr)
            return 0;
        stage.input().press(nextFinger_, centreOf(*o));
        return nextFinger_++;
    }

    // The analytics event names sent since the last call.
    std::vector<std::string> takeEvents() {
        std::vector<std::string> names;
        names.swap(analyticsService.names);
        return names;
    }
    std::vector<std::string> takeAds() {
        std::vector<std::string> calls;
        calls.swap(ads.calls);
        return calls;
    }
    // The record as saved in the file.
    nlohmann::json savedRecord() const { return nlohmann::json::parse(dir.read("gamesettings.json")); }
    std::int64_t now() const { return runtime.wallSeconds(); }

  private:
    int nextFinger_ = 1;
};
