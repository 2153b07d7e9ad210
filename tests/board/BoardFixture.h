#pragma once

// A board on the virtual clock with a fresh record, a seeded source, the fakes, and helpers to force
// grids and play whole spins.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "app/AppSettings.h"
#include "app/GameContext.h"
#include "board/Board.h"
#include "board/BoardFakes.h"
#include "board/LoadedBoards.h"
#include "platform/Runtime.h"
#include "services/UtilityAds.h"
#include "services/UtilityPopup.h"
#include "support/TempDir.h"

// Grids to force outcomes with, reel by reel (every cell of a reel the same, then single cells set).
struct GridBuilder {
    const BoardModel& board;
    Grid grid{};

    GridBuilder(const BoardModel& model, std::array<int, 5> symbolPerReel) : board(model) {
        for (int reel = 1; reel <= 5; ++reel)
            for (int cell = 1; cell <= board.cellsPerReel(); ++cell)
                grid[reel - 1][cell - 1] = symbolPerReel[reel - 1];
    }
    GridBuilder& set(int reel, int cell, int symbol) {
        grid[reel - 1][cell - 1] = static_cast<std::uint8_t>(symbol);
        return *this;
    }
    GridBuilder& column(int reel, int symbol) {
        for (int cell = 2; cell <= board.cellsPerReel(); ++cell)
            set(reel, cell, symbol);
        return *this;
    }
};

// A grid on which no line wins and no feature starts: reel 1 shows a three-to-pay symbol, reel 2
// another one.
inline GridBuilder losing(const BoardModel& board) {
    if (board.worldName == "canyon")
        return GridBuilder(board, {11, 10, 9, 8, 7});
    if (board.worldName == "deer")
        return GridBuilder(board, {8, 7, 6, 5, 4});
    return GridBuilder(board, {9, 8, 7, 6, 5});
}
// Scatters on the top row of reels 1, 2, 3: free spins, nothing won.
inline Grid award(const BoardModel& b) {
    return losing(b).set(1, 2, b.scatterIndex).set(2, 2, b.scatterIndex).set(3, 2, b.scatterIndex).grid;
}
// Every cell symbol 2: every line pays five of a kind, far above seven times the bet.
inline Grid mega(const BoardModel& b) {
    return GridBuilder(b, {2, 2, 2, 2, 2}).grid;
}
// One line wins a few units (Canyon line 1, Deer and Jungle line 2: the top row on reels 1 to 3).
inline Grid smallWin(const BoardModel& b) {
    return losing(b).set(1, 2, 3).set(2, 2, 3).set(3, 2, 3).grid;
}

struct BoardTest : ::testing::Test {
    static constexpr std::int64_t kWall = 1'800'000'000;

    TempDir dir;
    Runtime runtime{Runtime::Options::virtualClock(kWall)};
    GameContext context{runtime, UtilityLoadsave(dir.path()), 7};
    RecordingPresentation screen{runtime};
    FakeAlerts alerts;
    FakeAudio audio;
    FakeDevice device;
    FakeScenes scenes;
    AppSettings settings = AppSettings::builtIn();
    std::optional<UtilityAds> ads;
    std::optional<UtilityPopup> popup;
    std::unique_ptr<Board> board;

    // Every save, as the record stood when it was written.
    std::vector<GameSettings> saves;
    // Grids to force, per spin kind, used in order; a kind with none left keeps its generated grid.
    std::map<SpinKind, std::deque<Grid>> forced;
    std::vector<SpinKind> spins;           // the kind of every spin generated
    std::vector<std::string> countAtSpin;  // the free-spin count the HUD showed as each spin started

    void SetUp() override {
        context.player.reset(GameSettings::createDefault(runtime.wallSeconds()));
        context.alerts = &alerts;
        context.audio = &audio;
        context.device = &device;
        context.scenes = &scenes;
        ads.emplace(context, settings, nullptr, nullptr);
        popup.emplace(context);
        context.ads = &*ads;
        context.popup = &*popup;
        context.player.file().interruptWrite = [this] {
            saves.push_back(context.gameSettings);
            return true;
        };
    }

    // Loads, creates and shows a board, as the scene manager does on entry.
    Board& enter(std::string_view id) {
        board = std::make_unique<Board>(context, boardOf(id), screen);
        board->driver().setGridHook([this](SpinKind kind, SpinResult& result) {
            spins.push_back(kind);
            countAtSpin.push_back(screen.hud.freeSpinCount);
            auto& queue = forced[kind];
            if (queue.empty())
                return;
            result.endingFrameIndex = queue.front();
            queue.pop_front();
        });
        board->onCreate();
        board->onShow();
        return *board;
    }
    void force(SpinKind kind, const Grid& grid) { forced[kind].push_back(grid); }

    // A tap on Spin: press and release.
    void tapSpin() {
        board->driver().SpinEvent(TouchPhase::Press);
        board->driver().SpinEvent(TouchPhase::Release);
    }
    // An overlay closes: the board beneath is uncovered.
    void closeOverlay() {
        scenes.shown.clear();
        board->onUncovered();
    }
    // Advances time, closing every overlay that opens, until the board is idle (buttons back) or ms pass.
    void playUntilIdle(double ms = 600'000) {
        const double end = runtime.msSinceStart() + ms;
        while (runtime.msSinceStart() < end) {
            runtime.advance(100);
            if (!scenes.shown.empty())
                closeOverlay();
            if (board->controls().responds(BoardButton::Spin) && runtime.pendingTimerCount() == 0)
                return;
        }
    }
    std::int64_t coins() const { return context.gameSettings.totalAmount; }
    int spinsOf(SpinKind kind) const {
        return static_cast<int>(std::count(spins.begin(), spins.end(), kind));
    }
};
