// The spin history a board keeps: each paid spin's entry holds the chain exactly as the board played
// and paid it, written in the debit's own save.

#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "slots/ChainHistory.h"

namespace {

using History = BoardTest;

// What the board showed and paid at each settlement: the grid as it stood and the coins it paid.
struct Settled {
    std::string grid;
    std::int64_t paid;
    bool evaluated;
};

}  // namespace

// A feature chain on each board: the first paid spin of a new player brings Canyon's sweep, Deer's
// super spin (two held re-spins) and Jungle's expanding wild; scatters forced on Canyon bring free
// spins. Every spin of the chain is there in order, with the grid the board settled and what it paid.
TEST_F(History, AnEntryHoldsTheWholeChainAsTheBoardPlayedAndPaidIt) {
    struct Case {
        std::string_view board;
        bool forceAward;
        HistorySpinKind after;  // the kind of the spins after the paid one
        unsigned paidFeatures;  // at least these on the paid spin
        std::size_t atLeast;    // items of the chain
    };
    const Case cases[] = {
        {"canyon", false, HistorySpinKind::free, kFeatureSweep, 1},
        {"canyon", true, HistorySpinKind::free, kFeatureFreeSpins, 9},
        {"deer", false, HistorySpinKind::respin, kFeatureSuperSpin, 3},
        {"jungle", false, HistorySpinKind::free, kFeatureExpandingWild, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        context.player.reset(GameSettings::createDefault(runtime.wallSeconds()));
        forced.clear();
        spins.clear();
        saves.clear();
        Board& b = enter(c.board);
        if (c.forceAward)
            force(SpinKind::Paid, award(b.driver().model()));
        std::vector<Settled> settled;
        b.driver().setSettlementHook([&](const Settlement& s) {
            settled.push_back({historyGridOf(b.driver().model(), b.driver().result()),
                               s.evaluated ? s.credit + s.levelUpBonus : 0, s.evaluated});
        });
        const std::int64_t before = coins();
        const std::int64_t bet = b.driver().totalBet();
        const std::int64_t at = runtime.wallSeconds();
        tapSpin();
        playUntilIdle();

        const SpinHistory& history = context.gameSettings.spinHistory;
        ASSERT_EQ(history.size(), 1u);
        const HistoryEntry& e = history.newest(0);
        EXPECT_EQ(e.board, b.driver().model().sceneName);
        EXPECT_EQ(e.time, at);
        EXPECT_EQ(e.totalBet, bet);
        EXPECT_EQ(e.boost, 1);
        EXPECT_EQ(e.spinsLeftOut, 0);
        ASSERT_EQ(e.spins.size(), settled.size()) << "one item per settlement";
        EXPECT_EQ(e.spins.size(), spins.size()) << "one item per spin the board played";
        EXPECT_EQ(e.spins[0].kind, HistorySpinKind::paid);
        EXPECT_EQ(e.spins[0].features & c.paidFeatures, c.paidFeatures);
        for (std::size_t k = 0; k < settled.size(); ++k) {
            EXPECT_EQ(e.spins[k].grid, settled[k].grid) << "spin " << k;
            EXPECT_EQ(e.spins[k].win, settled[k].paid) << "spin " << k;
            if (k > 0) {
                EXPECT_EQ(e.spins[k].kind, c.after) << "spin " << k;
            }
        }
        EXPECT_GE(e.spins.size(), c.atLeast);
        EXPECT_EQ(coins() - (before - bet), e.totalWin) << "the chain's total is what was credited";
        EXPECT_FALSE(context.gameSettings.unsettledSpin);

        // Written with the stake, in the same save: never a save of its own.
        ASSERT_FALSE(saves.empty());
        EXPECT_EQ(saves.front().totalAmount, before - bet);
        EXPECT_EQ(saves.front().spinHistory, history);
        for (const GameSettings& s : saves)
            EXPECT_EQ(s.spinHistory, history);
        board.reset();
    }
}

// A boost is kept with the entry, and every paid spin adds one entry, the newest last.
TEST_F(History, EachPaidSpinAddsOneEntryWithItsBetAndBoost) {
    Board& b = enter("canyon");
    for (int k = 0; k < 3; ++k)
        force(SpinKind::Paid, losing(b.driver().model()).grid);
    tapSpin();
    playUntilIdle();
    b.controls().setUseBoostNumber(3);
    tapSpin();
    playUntilIdle();
    runtime.shiftWallClock(60);
    const std::int64_t last = runtime.wallSeconds();
    tapSpin();
    playUntilIdle();
    const SpinHistory& history = context.gameSettings.spinHistory;
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history.at(0).boost, 1);
    EXPECT_EQ(history.at(1).boost, 3);
    EXPECT_EQ(history.newest(0).time, last);
    EXPECT_GE(last, history.at(1).time + 60);
    for (std::size_t i = 0; i < history.size(); ++i) {
        EXPECT_EQ(history.at(i).spins.size(), 1u);
        EXPECT_EQ(history.at(i).totalWin, 0);
        EXPECT_EQ(history.at(i).spins[0].grid, "11 10 9 8 7/11 10 9 8 7/11 10 9 8 7/11 10 9 8 7");
    }
}
