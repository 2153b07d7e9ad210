#include <gtest/gtest.h>

#include "core/GameSettings.h"
#include "core/Random.h"
#include "slots/FeatureRules.h"
#include "slots/SpinRules.h"

namespace {

TEST(FeatureRules, EachBoardPlaysTheFeatureOfItsModel) {
    struct Case {
        const BoardModel& board;
        FeatureKind kind;
        bool freeSpinsDrawRegularOnly;
        int superSpinRespins;
    };
    const Case cases[] = {
        {canyonBoard(), FeatureKind::sweep, false, 0},
        {deerBoard(), FeatureKind::superSpin, true, 2},
        {jungleBoard(), FeatureKind::expandingWild, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(featureKind(c.board), c.kind) << c.board.sceneName;
        EXPECT_EQ(featureRules(c.board).kind, c.kind);
        EXPECT_EQ(featureRules(c.board).freeSpinsDrawRegularOnly, c.freeSpinsDrawRegularOnly);
        EXPECT_EQ(superSpinRespins(c.board), c.superSpinRespins) << c.board.sceneName;
    }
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

}  // namespace
