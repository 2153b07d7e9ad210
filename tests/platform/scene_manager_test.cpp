/*
 * Checks how SceneManager turns requests into scene events, views and touch handling. gotoScene,
 * showOverlay, hideOverlay and removeScene only queue work; it is carried out when the frame ends
 * inside runtime.advance, or at once by applyRequests, so a test must do one of the two before it
 * looks at the result. The scenes built by the fixtures write their events to one shared log, and
 * most tests compare that log with the exact order expected. CoverTest adds scenes that also
 * report being covered and uncovered by an overlay.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/SceneManager.h"
#include "platform/Shapes.h"
#include "platform/StageFixture.h"

namespace {

// A scene that writes every event it gets, and removes itself when hidden (as the game's scenes do).
class LoggingScene : public Scene {
  public:
    LoggingScene(std::string name, std::vector<std::string>& log, SceneManager& scenes, bool removeWhenHidden)
        : name_(std::move(name)), log_(log), scenes_(scenes), removeWhenHidden_(removeWhenHidden) {}
    void create(const SceneEvent& e) override { write("create", e); }
    void show(const SceneEvent& e) override {
        write(e.phase == ScenePhase::Will ? "show.will" : "show.did", e);
    }
    void hide(const SceneEvent& e) override {
        write(e.phase == ScenePhase::Will ? "hide.will" : "hide.did", e);
        // Asked for from inside the manager's own event, the removal is carried out later: the
        // logs show destroy only after the incoming scene's show.did. The name is all it carries,
        // so a scene of the same name shown again in the meantime must not fall to it.
        if (e.phase == ScenePhase::Did && removeWhenHidden_)
            scenes_.removeScene(name_);
    }
    void destroy(const SceneEvent& e) override { write("destroy", e); }

  private:
    void write(const std::string& what, const SceneEvent& e) {
        std::string entry = name_ + "." + what;
        // The check must come first: params is const here, and operator[] on a const json requires
        // the key to exist. With level 3 the entry reads "SceneBuyCoins.create(3)", without a
        // level just "SceneBuyCoins.create".
        if (e.params.contains("level"))
            entry += "(" + e.params["level"].dump() + ")";
        log_.push_back(entry);
    }
    std::string name_;
    std::vector<std::string>& log_;
    SceneManager& scenes_;
    bool removeWhenHidden_;
};

struct SceneTest : StageFixture {
    std::vector<std::string> log;  // before the manager, which logs destroy events as it goes
    SceneManager scenes{stage, runtime};
    using Log = std::vector<std::string>;

    void define(const std::string& name, bool removeWhenHidden = true) {
        // The name and the flag are captured by value, since the factory runs after define has
        // returned and may run again for each new visit.
        scenes.define(name, [this, name, removeWhenHidden] {
            return std::make_unique<LoggingScene>(name, log, scenes, removeWhenHidden);
        });
    }
    void SetUp() override {
        // The one scene here that does not ask for its removal when hidden, so it can show what
        // the manager does by itself.
        define("SceneLoadingPage", false);
        define("SceneMenu");
        define("SceneBoardDeer");
        define("SceneBuyCoins");
        define("SceneBuyGems");
    }
};

}  // namespace

TEST_F(SceneTest, AGoToRunsTheEventsInOrderAndTheHiddenSceneRemovesItself) {
    scenes.gotoScene("SceneMenu", SceneEffect::None, 0);
    EXPECT_TRUE(log.empty()) << "requests wait for the end of the frame";
    runtime.advance(1);
    EXPECT_EQ(log, (Log{"SceneMenu.create", "SceneMenu.show.will", "SceneMenu.show.did"}));
    log.clear();
    scenes.gotoScene("SceneBoardDeer", SceneEffect::Fade, 100);
    runtime.advance(1);
    // The start of a transition: the new scene is built before the old one hears that it will go.
    // The two "did" events wait for the effect to finish.
    EXPECT_EQ(log, (Log{"SceneBoardDeer.create", "SceneMenu.hide.will", "SceneBoardDeer.show.will"}));
    // The name changes as the transition starts, not when it ends.
    EXPECT_EQ(scenes.currentSceneName(), "SceneBoardDeer");
    EXPECT_TRUE(scenes.inTransition());
    runtime.advance(100);
    EXPECT_EQ(log, (Log{"SceneBoardDeer.create", "SceneMenu.hide.will", "SceneBoardDeer.show.will",
                        "SceneMenu.hide.did", "SceneBoardDeer.show.did", "SceneMenu.destroy"}));
    EXPECT_FALSE(scenes.isBuilt("SceneMenu"));
    // The next visit builds the lobby afresh.
    log.clear();
    // SceneMenu removed itself above, so its first event must be create again; a view that had
    // been kept would begin with show.will.
    scenes.gotoScene("SceneMenu", SceneEffect::Fade, 100);
    runtime.advance(200);
    EXPECT_EQ(log.front(), "SceneMenu.create");
}

TEST_F(SceneTest, TheLoadingPageStaysBuiltAndHidden) {
    scenes.gotoScene("SceneLoadingPage", SceneEffect::Fade, 0);
    scenes.applyRequests();
    scenes.gotoScene("SceneMenu", SceneEffect::None, 0);
    // With a time of 0 the Fade above is over at once, and the second go-to needs no clock
    // movement either.
    scenes.applyRequests();
    EXPECT_TRUE(scenes.isBuilt("SceneLoadingPage"));
    EXPECT_FALSE(scenes.viewOf("SceneLoadingPage")->isVisible);
}

TEST_F(SceneTest, AnOverlayIsModalAndTheSceneBeneathKeepsRunning) {
    scenes.gotoScene("SceneMenu", SceneEffect::None, 0);
    scenes.applyRequests();
    Rect* tile = scenes.viewOf("SceneMenu")->newRect(480, 320);
    // Centred, the tile fills the 480 x 320 content area, so a press at its middle can only miss
    // it if something keeps the touch away.
    tile->x = 240;
    tile->y = 160;
    int touches = 0;
    tile->setTouchHandler([&](const TouchEvent&) {
        ++touches;
        return true;
    });
    int frames = 0, fired = 0;
    runtime.addFrameCallback([&](double) { ++frames; });
    runtime.performWithDelay(500, [&] { ++fired; });

    scenes.showOverlay("SceneBuyCoins", {SceneEffect::ZoomOutIn, 150, true, {{"level", 3}}});
    // Past the 150 ms of the effect, so what stops the touch below is the overlay itself and not
    // the transition.
    runtime.advance(200);
    EXPECT_EQ(scenes.overlayName(), "SceneBuyCoins");
    stage.input().press(1, {240, 160});
    stage.input().release(1, {240, 160});
    EXPECT_EQ(touches, 0) << "the empty overlay swallows the touch";
    // 600 ms have now passed since the counters were set up: the 500 ms timer has fired and 18
    // frames of 33.3 ms have run, all with the overlay up or coming in.
    runtime.advance(400);
    EXPECT_EQ(fired, 1);
    EXPECT_GE(frames, 18);

    // A second overlay replaces the first; hiding it hands touches back to the scene.
    scenes.showOverlay("SceneBuyGems", {SceneEffect::None, 0, true, nlohmann::json::object()});
    runtime.advance(1);
    EXPECT_FALSE(scenes.isBuilt("SceneBuyCoins"));
    scenes.hideOverlay();
    runtime.advance(1);
    EXPECT_EQ(scenes.overlayName(), "");
    // A new touch id, since touch 1 was pressed and released while the overlay was up.
    stage.input().press(2, {240, 160});
    EXPECT_EQ(touches, 1);
    EXPECT_NE(std::find(log.begin(), log.end(), "SceneBuyCoins.create(3)"), log.end())
        << "params reach create";
}

TEST_F(SceneTest, TouchesReachNothingDuringATransition) {
    scenes.gotoScene("SceneMenu", SceneEffect::None, 0);
    scenes.applyRequests();
    scenes.gotoScene("SceneBoardDeer", SceneEffect::ZoomOutIn, 300);
    // One millisecond is enough to apply the request and build the view, and leaves nearly all of
    // the 300 ms transition to press into.
    runtime.advance(1);
    Rect* r = scenes.viewOf("SceneBoardDeer")->newRect(480, 320);
    r->x = 240;
    r->y = 160;
    int touches = 0;
    r->setTouchHandler([&](const TouchEvent&) {
        ++touches;
        return true;
    });
    stage.input().press(1, {240, 160});
    EXPECT_EQ(touches, 0);
    runtime.advance(400);
    // This touch began during the transition, so its release must not reach the handler either:
    // the count of 1 below comes from the second press alone.
    stage.input().release(1, {240, 160});
    stage.input().press(2, {240, 160});
    EXPECT_EQ(touches, 1);
}

TEST_F(SceneTest, AnUnknownSceneIsReportedAndChangesNothing) {
    scenes.gotoScene("SceneMenu", SceneEffect::None, 0);
    // Both requests wait in the same frame. The unknown name must be dropped without undoing the
    // go-to queued before it.
    scenes.gotoScene("SceneNowhere", SceneEffect::Fade, 100);
    runtime.advance(200);
    EXPECT_EQ(scenes.currentSceneName(), "SceneMenu");
}

TEST_F(SceneTest, AnOverlayShownTwiceInOneFrameIsUpAndFreshAfterwards) {
    scenes.gotoScene("SceneMenu", SceneEffect::None, 0);
    scenes.showOverlay("SceneBuyCoins", {SceneEffect::None, 0, true, {{"level", 1}}});
    scenes.showOverlay("SceneBuyCoins", {SceneEffect::None, 0, true, {{"level", 2}}});
    scenes.applyRequests();
    // The first visit's removal, asked for as it was hidden, must not take the second visit down.
    EXPECT_EQ(scenes.overlayName(), "SceneBuyCoins");
    EXPECT_TRUE(scenes.isBuilt("SceneBuyCoins"));
    // The level in the entry tells the visits apart: the first one's destroy still carries its own
    // level 1, although the request with level 2 has replaced it. Exactly one means that the first
    // visit was taken down, and only once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "SceneBuyCoins.destroy(1)"), 1)
        << testing::PrintToString(log);
    EXPECT_NE(std::find(log.begin(), log.end(), "SceneBuyCoins.create(2)"), log.end()) << "built anew";
}

namespace {

// A logging scene that also writes when an overlay covers and uncovers it.
class CoverLoggingScene final : public LoggingScene {
  public:
    // name is copied to the base and moved only afterwards, into name_. The base is constructed
    // before the members, so the copy is taken while name is still whole. The class keeps its own
    // name and log because those of LoggingScene are private.
    CoverLoggingScene(std::string name, std::vector<std::string>& log, SceneManager& scenes)
        : LoggingScene(name, log, scenes, true), name_(std::move(name)), log_(log) {}
    void covered(const SceneEvent&) override { log_.push_back(name_ + ".covered"); }
    void uncovered(const SceneEvent&) override { log_.push_back(name_ + ".uncovered"); }

  private:
    std::string name_;
    std::vector<std::string>& log_;
};

// Starts each test with SceneBoardDeer showing and an empty log, so that the log holds only what
// the test itself causes.
struct CoverTest : SceneTest {
    void defineCovering(const std::string& name) {
        scenes.define(name, [this, name] { return std::make_unique<CoverLoggingScene>(name, log, scenes); });
    }
    void SetUp() override {
        SceneTest::SetUp();
        // Defining a name again replaces its factory. This has to come after the base SetUp, which
        // would otherwise put the plain logging scenes back, and before the first go-to builds
        // one.
        defineCovering("SceneBoardDeer");
        defineCovering("SceneMenu");
        scenes.gotoScene("SceneBoardDeer", SceneEffect::None, 0);
        scenes.applyRequests();
        log.clear();
    }
    // Shows an overlay without effect and applies the request at once, so the whole run of events,
    // show.did included, is in the log on return.
    void overlay(const std::string& name) {
        OverlayOptions options;
        options.effect = SceneEffect::None;
        scenes.showOverlay(name, options);
        scenes.applyRequests();
    }
};

}  // namespace

TEST_F(CoverTest, TheSceneBeneathHearsCoveredBeforeTheOverlayAndUncoveredAfterIt) {
    overlay("SceneBuyCoins");
    // The overlay is built first and the scene beneath is told next, before the overlay starts to
    // show.
    EXPECT_EQ(log, (Log{"SceneBuyCoins.create", "SceneBoardDeer.covered", "SceneBuyCoins.show.will",
                        "SceneBuyCoins.show.did"}));
    log.clear();
    scenes.hideOverlay();
    scenes.applyRequests();
    EXPECT_EQ(log, (Log{"SceneBuyCoins.hide.will", "SceneBuyCoins.hide.did", "SceneBoardDeer.uncovered",
                        "SceneBuyCoins.destroy"}));
    log.clear();
    scenes.hideOverlay();  // nothing is up: no event
    scenes.applyRequests();
    EXPECT_TRUE(log.empty());
}

TEST_F(CoverTest, AnOverlayReplacedByAnotherUncoversAndCoversTheSceneAgain) {
    overlay("SceneBuyCoins");
    log.clear();
    overlay("SceneBuyGems");
    // The scene beneath is released and covered again, not left covered across the change. The old
    // overlay's destroy comes last because its removal, asked for in hide.did, waits until the new
    // overlay is up.
    EXPECT_EQ(log, (Log{"SceneBuyCoins.hide.will", "SceneBuyCoins.hide.did", "SceneBoardDeer.uncovered",
                        "SceneBuyGems.create", "SceneBoardDeer.covered", "SceneBuyGems.show.will",
                        "SceneBuyGems.show.did", "SceneBuyCoins.destroy"}));
    log.clear();
    scenes.hideOverlay();
    scenes.applyRequests();
    EXPECT_EQ(log, (Log{"SceneBuyGems.hide.will", "SceneBuyGems.hide.did", "SceneBoardDeer.uncovered",
                        "SceneBuyGems.destroy"}));
}

TEST_F(CoverTest, AnUnknownOverlayReplacingOneUncoversTheScene) {
    overlay("SceneBuyCoins");
    log.clear();
    overlay("SceneNoSuchOverlay");
    // The old overlay goes before the new name turns out to be unknown, so the scene ends up
    // uncovered, with no second "covered" to follow.
    EXPECT_EQ(log, (Log{"SceneBuyCoins.hide.will", "SceneBuyCoins.hide.did", "SceneBoardDeer.uncovered",
                        "SceneBuyCoins.destroy"}));
}

TEST_F(CoverTest, ASceneChangeUnderAnOverlayUncoversTheOldSceneBeforeItIsHidden) {
    overlay("SceneBuyCoins");
    log.clear();
    scenes.gotoScene("SceneMenu", SceneEffect::None, 0);
    scenes.applyRequests();
    // The overlay is taken down completely before the go-to begins, so SceneBoardDeer is uncovered
    // while it is still the current scene. The destroys follow in the order the removals were
    // asked for: the overlay, then the scene.
    EXPECT_EQ(log, (Log{"SceneBuyCoins.hide.will", "SceneBuyCoins.hide.did", "SceneBoardDeer.uncovered",
                        "SceneMenu.create", "SceneBoardDeer.hide.will", "SceneMenu.show.will",
                        "SceneBoardDeer.hide.did", "SceneMenu.show.did", "SceneBuyCoins.destroy",
                        "SceneBoardDeer.destroy"}));
    log.clear();
    overlay("SceneBuyGems");
    // Entry 0 is the overlay's create, so the covering is entry 1.
    EXPECT_EQ(log[1], "SceneMenu.covered") << "the new scene is covered in its turn";
}

TEST_F(CoverTest, RemovalsUnderAndOfAShownOverlay) {
    overlay("SceneBuyCoins");
    log.clear();
    scenes.removeScene("SceneBuyCoins");  // removed while up: the scene beneath goes on
    scenes.applyRequests();
    // A removal skips the hide events, and the scene is uncovered only once the overlay is
    // destroyed.
    EXPECT_EQ(log, (Log{"SceneBuyCoins.destroy", "SceneBoardDeer.uncovered"}));
    EXPECT_EQ(scenes.overlayName(), "");

    overlay("SceneBuyCoins");
    log.clear();
    scenes.removeScene("SceneBoardDeer");  // removed beneath it: destroy only, and nothing later
    scenes.applyRequests();
    EXPECT_EQ(log, Log{"SceneBoardDeer.destroy"});
    log.clear();
    scenes.hideOverlay();
    scenes.applyRequests();
    // The overlay outlived the scene beneath it and hides as usual, but nobody is left to be told
    // "uncovered".
    EXPECT_EQ(log, (Log{"SceneBuyCoins.hide.will", "SceneBuyCoins.hide.did", "SceneBuyCoins.destroy"}));
}

namespace {

// A scene that notes when the request behind each covering came.
class CoverTimesScene final : public Scene {
  public:
    explicit CoverTimesScene(std::vector<double>& times) : times_(times) {}
    void covered(const SceneEvent& e) override { times_.push_back(e.requestedAt); }
    void uncovered(const SceneEvent& e) override { times_.push_back(e.requestedAt); }

  private:
    std::vector<double>& times_;
};

}  // namespace

TEST_F(SceneTest, CoverEventsCarryTheMomentTheirRequestWasMadeNotTheFramesEnd) {
    std::vector<double> times;
    // Takes the place of the factory from SetUp; it must be defined before the go-to below builds
    // the scene.
    scenes.define("SceneBoardDeer", [&times] { return std::make_unique<CoverTimesScene>(times); });
    scenes.gotoScene("SceneBoardDeer", SceneEffect::None, 0);
    runtime.advance(Runtime::kFrameMs);
    OverlayOptions options;
    options.effect = SceneEffect::None;
    // Both timers are set at kFrameMs, one frame into the run, so the requests are made at
    // kFrameMs + 10 and kFrameMs + 1010, each between two frame ends. An event stamped with the
    // time it was delivered would read 2 * kFrameMs for the first.
    runtime.performWithDelay(10, [&] { scenes.showOverlay("SceneBuyCoins", options); });
    runtime.performWithDelay(1010, [&] { scenes.hideOverlay(); });
    runtime.advance(Runtime::kFrameMs);
    ASSERT_EQ(times.size(), 1u) << "covered at the end of the frame";
    EXPECT_DOUBLE_EQ(times[0], Runtime::kFrameMs + 10);
    runtime.advance(1000);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_DOUBLE_EQ(times[1], Runtime::kFrameMs + 1010);
}

TEST_F(SceneTest, WhileMotionIsGentleAZoomComesAsAFadeOfTheSameTime) {
    bool gentle = true;
    // The manager holds a question rather than a value: flipping the flag changes what the next
    // transition does without another call.
    scenes.setGentleMotion([&] { return gentle; });
    scenes.gotoScene("SceneMenu", SceneEffect::None, 0);
    scenes.applyRequests();
    struct Case {
        bool gentle;
        // At 300 of 400 ms the incoming view is halfway through its own half, which runs from 200
        // to 400. A zoom is then at scale 0.5 and fully opaque, a gentle fade at full size and
        // alpha 0.5.
        double scaleMidway;  // of the incoming view, 3/4 of the way
        double alphaMidway;
    };
    // A go-to: the new view comes in over the second half, grown (zoom) or faded in (gentle).
    for (const Case c : {Case{true, 1, 0.5}, Case{false, 0.5, 1}}) {
        SCOPED_TRACE(c.gentle);
        gentle = c.gentle;
        // Goes to whichever of the two scenes is not current, so that each round has a real change
        // to animate.
        const std::string to = scenes.currentSceneName() == "SceneMenu" ? "SceneBoardDeer" : "SceneMenu";
        scenes.gotoScene(to, SceneEffect::ZoomOutIn, 400);
        // The first millisecond gets the request applied; 299 more bring the clock to 300 after it
        // was made.
        runtime.advance(1);
        runtime.advance(299);
        const Group* view = scenes.viewOf(to);
        ASSERT_NE(view, nullptr);
        EXPECT_NEAR(view->xScale, c.scaleMidway, 0.01);
        EXPECT_NEAR(view->alpha, c.alphaMidway, 0.01);
        // 399 ms after the request it is still under way, and at 401 it is over, in both rounds.
        runtime.advance(99);
        EXPECT_TRUE(scenes.inTransition()) << "the same time either way";
        runtime.advance(2);
        EXPECT_FALSE(scenes.inTransition());
    }

    // An overlay: asked as it starts, so a change midway does not turn it.
    gentle = true;
    scenes.showOverlay("SceneBuyCoins", {SceneEffect::ZoomOutIn, 150, true, nlohmann::json::object()});
    runtime.advance(1);
    gentle = false;
    // 75 of 150 ms. An overlay fades in over its whole time, unlike a go-to, so halfway means
    // alpha 0.5. The scale stays at 1 although the flag was turned off after the start.
    runtime.advance(74);
    const Group* overlay = scenes.viewOf("SceneBuyCoins");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->xScale, 1);
    EXPECT_NEAR(overlay->alpha, 0.5, 0.01);
    runtime.advance(100);
    EXPECT_EQ(overlay->alpha, 1);
}
