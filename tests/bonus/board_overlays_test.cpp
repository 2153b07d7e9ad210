// The overlays over a playing board: the board opens them after a spin, they show what the spin
// brought, and once they close the board goes on.
#include <gtest/gtest.h>

#include <memory>

#include "board/BoardFixture.h"
#include "bonus/BonusFixture.h"
#include "core/UtilityBasic.h"

namespace {

struct OverBoard : BonusTest {
    RecordingPresentation screen{runtime};
    std::unique_ptr<Board> board;
    std::map<SpinKind, std::deque<Grid>> forced;
    int spinsStarted = 0;

    Board& enter(std::string_view id) {
        board = std::make_unique<Board>(ctx, boardOf(id), screen);
        boardUncovered = [this](double since) { board->onUncovered(since); };
        board->driver().setGridHook([this](SpinKind kind, SpinResult& result) {
            // Counted before the queue is looked at, so a spin without a forced grid counts too;
            // such a spin keeps the result it came with.
            ++spinsStarted;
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
    void tapSpin() {
        board->driver().SpinEvent(TouchPhase::Press);
        board->driver().SpinEvent(TouchPhase::Release);
    }
    // Runs frames until name is the overlay and fully shown (or ms pass); returns that moment.
    double waitFor(const std::string& name, double ms = 60'000) {
        const double end = runtime.msSinceStart() + ms;
        // The name alone is not enough: the overlay already has it while it is still zooming in,
        // and its closing time runs from the end of that.
        while (runtime.msSinceStart() < end && (scenes.overlayName() != name || scenes.inTransition()))
            runtime.advance(Runtime::kFrameMs);
        EXPECT_EQ(scenes.overlayName(), name);
        return runtime.msSinceStart();
    }
    // The board is hidden here, while the screen and the fixture's services that it was given
    // still exist.
    ~OverBoard() override {
        if (board)
            board->onHide();
    }
};

}  // namespace

TEST_F(OverBoard, FreeSpinsWaitForTheAwardAndEndWithTheirTotal) {
    Board& b = enter("canyon");
    forced[SpinKind::Paid].push_back(award(b.driver().model()));
    // Losing grids keep the eight free spins from awarding more, so the count below is exactly 1 +
    // 8.
    for (int i = 0; i < 8; ++i)
        forced[SpinKind::Free].push_back(losing(b.driver().model()).grid);
    tapSpin();
    const double shown = waitFor("SceneBonusFreeSpin");
    EXPECT_EQ(state()["texts"], std::vector<std::string>{"8"});
    ASSERT_TRUE(runtime.isPaused(b.driver().waitingTimers().freespinTimerId)) << "the first free spin waits";
    until(shown + 1999);
    EXPECT_EQ(spinsStarted, 1);
    until(shown + 2000);
    EXPECT_EQ(scenes.overlayName(), "");
    runtime.advance(500 + Runtime::kFrameMs);  // the line time the free spin had left
    EXPECT_EQ(spinsStarted, 2) << "the free spins go on";

    waitFor("SceneBonusFreeSpinTotalWin");
    EXPECT_EQ(spinsStarted, 9) << "the awarding spin and its 8 free spins";
    EXPECT_EQ(state()["texts"],
              std::vector<std::string>{UtilityBasic::comma(b.driver().freeSpins().freeSpinTotalWin)});
    // The total closes 2000 ms after it is fully shown; the other 200 ms let the board hand its
    // controls back.
    runtime.advance(2200);
    EXPECT_EQ(scenes.overlayName(), "");
    EXPECT_TRUE(b.controls().responds(BoardButton::Spin)) << "back to the player";
}

TEST_F(OverBoard, TheLevelUpBonusIsCreditedOnceAndShownAsCredited) {
    // Just short of 100, where level 1 ends, so the winning spin carries the score into level 2.
    editRecord(ctx, [](GameSettings& s) { s.totalScore = 99.9; });
    Board& b = enter("canyon");
    forced[SpinKind::Paid].push_back(mega(b.driver().model()));
    // Read before the bet is taken, which is why the expected balance subtracts it: before - bet +
    // win + 10,000.
    const std::int64_t before = coins();
    tapSpin();
    const double shown = waitFor("SceneBonusLevelClear");
    EXPECT_EQ(state()["level"], 2);
    EXPECT_EQ(state()["texts"], (std::vector<std::string>{"2", "Bonus: 10,000"}));
    EXPECT_EQ(analytics.levels, std::vector<int>{2});
    runtime.advance(450);
    const std::int64_t paid = before - b.driver().totalBet() + b.driver().result().totalWin + 10000;
    EXPECT_EQ(coins(), paid);
    until(shown + 4000 + 1000);
    EXPECT_EQ(scenes.overlayName(), "");
    EXPECT_EQ(ads.interstitials, std::vector<std::string>{"LevelUp"});
    EXPECT_EQ(coins(), paid) << "the overlay adds nothing of its own";
}

TEST_F(OverBoard, AutoSpinGoesOnAfterTheMiniGamePaysItsPicks) {
    Board& b = enter("jungle");
    const BoardModel& m = b.driver().model();
    forced[SpinKind::Paid].push_back(
        losing(m).set(1, 2, m.bonusIndex).set(2, 2, m.bonusIndex).set(3, 2, m.bonusIndex).grid);
    forced[SpinKind::Paid].push_back(losing(m).grid);
    // The press is held with no release; after 1100 ms it has turned auto spin on.
    board->driver().SpinEvent(TouchPhase::Press);
    runtime.advance(1100);
    ASSERT_TRUE(b.driver().timing().isAutospin);
    const double shown = waitFor("SceneMiniJungle");
    EXPECT_TRUE(runtime.isPaused(b.driver().waitingTimers().autospinTimerId)) << "the next auto spin waits";
    runtime.advance(450);  // the spin's own count-up
    // Read once the spin's own win has been counted in, so that the later difference holds the
    // game's prizes alone.
    const std::int64_t beforeGame = coins();
    until(shown + 1000);
    for (const char* id : {"2", "3", "5"})
        ASSERT_TRUE(tap(id));
    // Taken while the overlay is up, because its state is null after the close.
    const std::int64_t total = state()["totalBonusAmount"];
    const double last = runtime.msSinceStart();
    until(last + 3000);
    EXPECT_EQ(scenes.overlayName(), "");
    EXPECT_EQ(coins(), beforeGame + total) << "exactly the three prizes revealed";
    EXPECT_EQ(spinsStarted, 1);
    runtime.advance(500 + Runtime::kFrameMs);
    EXPECT_EQ(spinsStarted, 2) << "auto spin goes on";
    board->driver().stopAutoSpin();
}
