#pragma once

// A board scene on a 1280 x 720 stage that draws nothing, on the virtual clock, with a fresh record,
// the platform fakes and a way to force the grid of each spin.

#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "board/BoardFixture.h"
#include "board/LoadedBoards.h"
#include "board/SceneBoard.h"
#include "platform/Button.h"
#include "platform/Group.h"
#include "platform/Stage.h"
#include "ui/UiFixture.h"

struct ScreenTest : UiFixture {
    FakeAudio audio;
    FakeAlerts alerts;
    FakeScenes scenes;
    FakeDevice device;
    std::unique_ptr<SceneBoard> scene;
    Group* view = nullptr;
    std::map<SpinKind, std::deque<Grid>> forced;
    const nlohmann::json noParams = nlohmann::json::object();

    ScreenTest() {
        ctx.player.reset(GameSettings::createDefault(runtime.wallSeconds()));
        ctx.audio = &audio;
        ctx.alerts = &alerts;
        ctx.scenes = &scenes;
        ctx.device = &device;
    }
    ~ScreenTest() override {
        scene.reset();
        if (view != nullptr)
            view->removeSelf();
    }

    // Builds, creates and shows a board as the scene manager does on entry.
    SceneBoard& enter(std::string_view id) { return enter(boardOf(id)); }

    // The same for any registered board that has a screen.
    SceneBoard& enter(const BoardModel& board) {
        scene = std::make_unique<SceneBoard>(ctx, board);
        view = stage.sceneLayer().newGroup();
        scene->create({*view, noParams, ScenePhase::Did});
        scene->show({*view, noParams, ScenePhase::Will});
        scene->show({*view, noParams, ScenePhase::Did});
        scene->board().driver().setGridHook([this](SpinKind kind, SpinResult& result) {
            auto& queue = forced[kind];
            if (queue.empty())
                return;
            result.endingFrameIndex = queue.front();
            queue.pop_front();
        });
        return *scene;
    }
    // Hides the board as the scene manager does when it is left, then removes it.
    void leave() {
        scene->hide({*view, noParams, ScenePhase::Will});
        scene->hide({*view, noParams, ScenePhase::Did});
        scene.reset();
        view->removeSelf();
        view = nullptr;
    }
    void force(SpinKind kind, const Grid& grid) { forced[kind].push_back(grid); }

    const BoardScreen& screen() const { return scene->screen(); }
    Board& board() { return scene->board(); }
    const BoardModel& model() { return board().driver().model(); }

    // A press and release at the centre of the shown touchable object id, as a finger would.
    void tap(const std::string& id) {
        DisplayObject* o = stage.findTouchable(id);
        ASSERT_NE(o, nullptr) << "no touchable " << id;
        const Point p = o->contentPosition();
        stage.input().press(1, p);
        stage.input().release(1, p);
    }
    // Advances the clock by ms, frame by frame.
    void wait(double ms) { runtime.advance(ms); }
    // An overlay closes: the board beneath is uncovered.
    void closeOverlay() {
        scenes.shown.clear();
        board().onUncovered();
    }
    // Advances time, closing every overlay that opens, until Spin responds again and a tap on it
    // would spin rather than stop (or a minute passes).
    void playUntilIdle() {
        for (int i = 0; i < 600 && !(board().controls().responds(BoardButton::Spin) &&
                                     !screen().reels().isSpinning() && !board().driver().inStopTapWindow());
             ++i) {
            wait(100);
            if (!scenes.shown.empty())
                closeOverlay();
        }
    }
    // Taps Spin and waits for the settlement of a spin with the plain timing (1.05 x totalSpinTime).
    void spinAndSettle() {
        tap("Spin");
        wait(1.05 * board().driver().state().totalSpinTime + 40);
    }
};
