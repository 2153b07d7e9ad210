#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/GameSettings.h"
#include "core/Random.h"
#include "slots/BoardLoader.h"
#include "slots/FeatureRules.h"
#include "slots/SpinChain.h"
#include "slots/SpinRules.h"

namespace {

TEST(FeatureRules, EachBoardPlaysTheFeatureItsFileNames) {
    struct Case {
        const BoardModel& board;
        std::string_view feature;
        bool freeSpinsDrawRegularOnly;
        int superSpinRespins;
    };
    const Case cases[] = {
        {canyonBoard(), "sweep", false, 0},
        {deerBoard(), "fireColumn", true, 2},
        {jungleBoard(), "expandingWild", false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(featureRules(c.board).name, c.feature) << c.board.sceneName;
        EXPECT_EQ(findFeature(c.feature), &featureRules(c.board));
        EXPECT_EQ(c.board.freeSpinsDrawRegularOnly, c.freeSpinsDrawRegularOnly);
        EXPECT_EQ(superSpinRespins(c.board), c.superSpinRespins) << c.board.sceneName;
    }
    EXPECT_EQ(findFeature("fire"), nullptr);
}

// A board defined as data, apart from the game's own list, draws by its feature's rules exactly as a
// board of the game with the same data does: the same grids from the same seed, spin after spin.
TEST(FeatureRules, ABoardDefinedAsDataDrawsByItsFeatureLikeTheBoardItCopies) {
    for (const BoardModel* real : allBoards()) {
        const BoardModel copy = *real;
        ASSERT_NE(&copy, real);
        Random realRandom(5);
        Random copyRandom(5);
        GameSettings realRecord;
        GameSettings copyRecord;
        SpinResult realResult;
        SpinResult copyResult;
        // The scripted spins of a new player (big wins, forced symbols), then the ladder's own draws.
        for (int spin = 0; spin < 40; ++spin) {
            generatePaidSpin(*real, realRecord, 1, realRandom, realResult);
            generatePaidSpin(copy, copyRecord, 1, copyRandom, copyResult);
            ASSERT_EQ(copyResult.endingFrameIndex, realResult.endingFrameIndex) << real->sceneName << spin;
            generateFreeSpin(*real, realRandom, realResult);
            generateFreeSpin(copy, copyRandom, copyResult);
            ASSERT_EQ(copyResult.endingFrameIndex, realResult.endingFrameIndex) << real->sceneName << spin;
            generateRespin(*real, realRandom, realResult);
            generateRespin(copy, copyRandom, copyResult);
            ASSERT_EQ(copyResult.endingFrameIndex, realResult.endingFrameIndex) << real->sceneName << spin;
        }
        EXPECT_EQ(copyRandom, realRandom);
    }
}

// Sums a chain's credits and prizes.
struct Winnings final : public SpinChainObserver {
    std::vector<std::int64_t> credits;
    void spinSettled(const SpinCycle&, const Settlement& settlement) {
        credits.push_back(settlement.credit + settlement.levelUpBonus);
    }
    void miniGamePicked(std::int64_t coins) { credits.push_back(coins); }
};

std::vector<std::int64_t> playChains(const BoardModel& board, int chains) {
    GameSettings record;
    Random random(9);
    SpinCycle cycle(board, record.totalScore);
    Winnings winnings;
    for (int chain = 0; chain < chains; ++chain)
        SpinChain(cycle, record, random, 1, true, winnings).play();
    return winnings.credits;
}

// Whole chains (lines, transforms, re-spins, free spins, mini games) on a board defined as data pay
// what they pay on the board of the game it copies.
TEST(FeatureRules, ABoardDefinedAsDataPlaysItsChainsLikeTheBoardItCopies) {
    for (const BoardModel* real : allBoards()) {
        const BoardModel copy = *real;
        EXPECT_EQ(playChains(copy, 300), playChains(*real, 300)) << real->sceneName;
    }
}

// Boards defined as data one after the other, Deer's file with fewer lines: each is evaluated by its
// own lines, from tables built with it.
TEST(FeatureRules, EachBoardDefinedAsDataIsEvaluatedByItsOwnLines) {
    for (const int lines : {30, 10, 30, 1}) {
        nlohmann::json document = loadedBoard(deerBoard()).document;
        document["paylines"].erase(document["paylines"].begin() + lines, document["paylines"].end());
        const std::unique_ptr<LoadedBoard> built =
            buildBoard(BoardFile{"deer-lines.json", "deer", document}, deerBoard().number);
        const BoardModel& board = built->model;
        ASSERT_EQ(board.totalLineBet, lines);
        GameSettings record;
        Random random(21);
        int wins = 0;
        for (int spin = 0; spin < 400; ++spin) {
            SpinCycle cycle(board, record.totalScore);  // a board entered afresh: paid spins only
            cycle.generatePaid(record, 1, random);
            if (cycle.planStop().startsSuperSpin)
                continue;  // its grid is not evaluated
            cycle.settle(record, 1, false);
            for (const int line : cycle.result().winningLineIndex) {
                EXPECT_LE(line, lines);
                ++wins;
            }
        }
        EXPECT_GT(wins, 0) << lines;
    }
}

}  // namespace
