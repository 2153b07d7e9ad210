/*
 * Follows the ladder that decides what a paid spin gets. ladderStepFor chooses from plain numbers:
 * first the script for a board's early spins, then the drawn big win, then the boost bonus, then a
 * plain fill. generatePaidSpin does the same on a GameSettings record and moves that record on.
 * Each board has its own spin counter and big win frequency there, while the count of boost
 * bonuses is one for all boards. Several tests therefore set a counter to get past the script, or
 * a huge frequency to keep big wins away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameSettings.h"
#include "core/Random.h"
#include "slots/Generation.h"
#include "slots/Payout.h"
#include "slots/SpinRules.h"

namespace {

// A reference into the record, so a test can write through it to move the board along its script.
std::int64_t& counterOf(GameSettings& settings, const BoardModel& board) {
    return *settings.totalSpinTimes.forBoard(board.sceneName);
}

// The steps a fresh record takes on its first paid spins, with big wins drawn out of the way.
std::vector<LadderStep> firstSteps(const BoardModel& board, int spins) {
    std::vector<LadderStep> steps;
    // The 2 is a drawn number that is no big win (1 would be one), the 1 a spin without boost, the
    // 0 no bonus given yet.
    for (int n = 0; n < spins; ++n)
        steps.push_back(ladderStepFor(board, n, 2, 1, 0));
    return steps;
}

TEST(Ladder, ScriptedStepsOfANewPlayer) {
    using enum LadderStep;
    // In here fillRandom and forceBigWin are steps: the using enum hides the functions of those
    // names from Generation.h. The index is the number of spins already made, so 20 is the 21st
    // spin.
    std::vector<LadderStep> canyon(22, fillRandom);
    canyon[0] = forceBigWin;
    canyon[20] = forceScatterOnLine;
    EXPECT_EQ(firstSteps(canyonBoard(), 22), canyon);
    EXPECT_EQ(firstSteps(deerBoard(), 6),
              (std::vector<LadderStep>{forceBigWin, fillRandom, fillRandom, fillRandom, forceSymbolOnReels,
                                       fillRandom}));
    EXPECT_EQ(firstSteps(jungleBoard(), 7),
              (std::vector<LadderStep>{forceSymbolOnReels, fillRandom, fillRandom, forceSymbolOnReels,
                                       fillRandom, forceSymbolOnReels, fillRandom}));
}

// The calls drop one condition at a time: spin 0 is scripted, a drawn 1 wins next, then a boost
// above 1, and a bonus already given or no boost leaves the plain fill.
TEST(Ladder, BigWinComesBeforeTheBoostBonusAndScriptBeforeBoth) {
    const BoardModel& deer = deerBoard();
    EXPECT_EQ(ladderStepFor(deer, 0, 1, 3, 0), LadderStep::forceBigWin);
    EXPECT_EQ(ladderStepFor(deer, 1, 1, 3, 0), LadderStep::bigWin);
    EXPECT_EQ(ladderStepFor(deer, 1, 2, 3, 0), LadderStep::boostBonus);
    EXPECT_EQ(ladderStepFor(deer, 1, 2, 3, 1), LadderStep::fillRandom);
    EXPECT_EQ(ladderStepFor(deer, 1, 2, 1, 0), LadderStep::fillRandom);
}

TEST(Ladder, FirstPaidSpinShowsEachBoardsFeature) {
    Random random(1);
    GameSettings settings;
    SpinResult result;
    EXPECT_EQ(generatePaidSpin(canyonBoard(), settings, 1, random, result), LadderStep::forceBigWin);
    EXPECT_TRUE(hasSuperOnFirstReel(canyonBoard(), result.endingFrameIndex));
    EXPECT_EQ(settings.bigWinFrequency[0], 5) << "the scripted big win does not raise the frequency";

    EXPECT_EQ(generatePaidSpin(deerBoard(), settings, 1, random, result), LadderStep::forceBigWin);
    EXPECT_TRUE(isFireColumn(deerBoard(), result.endingFrameIndex));
    EXPECT_EQ(settings.bigWinFrequency[1], 4);

    EXPECT_EQ(generatePaidSpin(jungleBoard(), settings, 1, random, result), LadderStep::forceSymbolOnReels);
    // The wild shows as a flag on the result, which markPendingTransforms has to set first; the
    // other two features are read from the grid.
    markPendingTransforms(jungleBoard(), result);
    EXPECT_TRUE(result.expandingWildPending);
    EXPECT_EQ(settings.bigWinFrequency[2], 5);

    EXPECT_EQ((*settings.totalSpinTimes.forBoard("SceneBoardCanyon")), 1);
    EXPECT_EQ((*settings.totalSpinTimes.forBoard("SceneBoardDeer")), 1);
    EXPECT_EQ((*settings.totalSpinTimes.forBoard("SceneBoardJungle")), 1);
    EXPECT_EQ(settings.totalSpinTimes.Total, 3);
}

TEST(Ladder, ScriptedFeaturesLandOnTheirSpins) {
    Random random(2);
    GameSettings settings;
    settings.bigWinFrequency[2] = 1000000;  // keep drawn big wins out of the script
    settings.bigWinFrequency[1] = 1000000;
    SpinResult result;
    PayoutContext context;
    for (int n = 0; n < 6; ++n) {
        const LadderStep step = generatePaidSpin(jungleBoard(), settings, 1, random, result);
        checkPayout(jungleBoard(), context, result);
        if (n == 3) {
            EXPECT_TRUE(result.bonusGameTriggered);
        }
        if (n == 5) {
            EXPECT_TRUE(result.freeSpinsAwarded || result.bonusGameTriggered);
            EXPECT_EQ(step, LadderStep::forceSymbolOnReels);
        }
    }
    // Deer counts its own spins, so its script starts at 0 although the record holds six from
    // Jungle. The fifth spin, n = 4, brings the free spins.
    for (int n = 0; n < 5; ++n) {
        generatePaidSpin(deerBoard(), settings, 1, random, result);
        checkPayout(deerBoard(), context, result);
        if (n == 4) {
            EXPECT_TRUE(result.freeSpinsAwarded);
        }
    }
}

struct FrequencyCase {
    const BoardModel& board;
    std::vector<std::int64_t> sequence;  // after each drawn big win, starting from the default
};

// Each drawn big win adds the board's step, cut off at its cap: Jungle goes from 5 by 3 up to 38,
// and 38 + 3 = 41 becomes 40. The loop runs until as many values are seen as expected.
TEST(Ladder, BigWinFrequencyGrowsToItsCapAndStays) {
    const FrequencyCase cases[] = {
        {canyonBoard(), {5, 6, 7, 8}},
        {deerBoard(), {4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60, 60}},
        {jungleBoard(), {5, 8, 11, 14, 17, 20, 23, 26, 29, 32, 35, 38, 40, 40}},
    };
    for (const FrequencyCase& c : cases) {
        SCOPED_TRACE(std::string(c.board.sceneName));
        Random random(3);
        GameSettings settings;
        counterOf(settings, c.board) = 100;  // past the script
        SpinResult result;
        std::vector<std::int64_t> seen = {settings.bigWinFrequencyOf(c.board.number)};
        while (seen.size() < c.sequence.size()) {
            const std::int64_t before = settings.bigWinFrequencyOf(c.board.number);
            const LadderStep step = generatePaidSpin(c.board, settings, 1, random, result);
            if (step == LadderStep::bigWin) {
                seen.push_back(settings.bigWinFrequencyOf(c.board.number));
            } else {
                ASSERT_EQ(settings.bigWinFrequencyOf(c.board.number), before)
                    << "the frequency never changes without a big win";
            }
        }
        EXPECT_EQ(seen, c.sequence);
    }
    // Canyon's list above stops at 8, far from its cap, so the record is set to 39 here: the first
    // big win makes it 40 and the next one leaves it there.
    GameSettings settings;
    settings.bigWinFrequency[0] = 39;
    (*settings.totalSpinTimes.forBoard("SceneBoardCanyon")) = 100;
    Random random(4);
    SpinResult result;
    while (generatePaidSpin(canyonBoard(), settings, 1, random, result) != LadderStep::bigWin) {
    }
    EXPECT_EQ(settings.bigWinFrequency[0], 40);
    while (generatePaidSpin(canyonBoard(), settings, 1, random, result) != LadderStep::bigWin) {
    }
    EXPECT_EQ(settings.bigWinFrequency[0], 40);
}

TEST(Ladder, FrequencyOneMakesEveryUnscriptedSpinABigWin) {
    Random random(5);
    GameSettings settings;
    (*settings.totalSpinTimes.forBoard("SceneBoardCanyon")) = 1;
    settings.bigWinFrequency[0] = 1;
    settings.totalBoostTimes = 0;
    SpinResult result;
    for (int spin = 0; spin < 30; ++spin) {
        // A big win raises the frequency, and above 1 the next one would no longer be sure, so it
        // goes back to 1 before each spin.
        settings.bigWinFrequency[0] = 1;
        const LadderStep step = generatePaidSpin(canyonBoard(), settings, 2, random, result);
        // The counter began at 1, so spin 19 is the one where the script comes before the sure big
        // win.
        if (spin == 19) {
            EXPECT_EQ(step, LadderStep::forceScatterOnLine);  // n = 20
        } else {
            EXPECT_EQ(step, LadderStep::bigWin) << spin;
            EXPECT_TRUE(hasSuperOnFirstReel(canyonBoard(), result.endingFrameIndex));
        }
    }
    EXPECT_EQ(settings.totalBoostTimes, 0) << "big wins came first every time";
}

TEST(Ladder, BoostBonusIsOncePerPlayerAcrossBoards) {
    Random random(6);
    GameSettings settings;
    settings.bigWinFrequency[0] = 1000000;
    settings.bigWinFrequency[1] = 1000000;
    SpinResult result;
    // A boosted first spin still takes the script.
    EXPECT_EQ(generatePaidSpin(deerBoard(), settings, 3, random, result), LadderStep::forceBigWin);
    EXPECT_EQ(settings.totalBoostTimes, 0);
    // Unboosted spins leave the gift for later.
    EXPECT_EQ(generatePaidSpin(deerBoard(), settings, 1, random, result), LadderStep::fillRandom);
    // With n = 2 no scripted step is due (Deer has them at 0 and 4), so the boost of 2 gets its
    // bonus.
    EXPECT_EQ(generatePaidSpin(deerBoard(), settings, 2, random, result), LadderStep::boostBonus);
    EXPECT_EQ(settings.totalBoostTimes, 1);
    PayoutContext context;
    checkPayout(deerBoard(), context, result);
    EXPECT_TRUE(result.freeSpinsAwarded);
    (*settings.totalSpinTimes.forBoard("SceneBoardCanyon")) = 1;
    // Canyon is past its first spin and boosted, but the one bonus went to Deer.
    EXPECT_EQ(generatePaidSpin(canyonBoard(), settings, 2, random, result), LadderStep::fillRandom);
    EXPECT_EQ(settings.totalBoostTimes, 1);
}

TEST(Ladder, HandEditedFrequencyBelowOneStillDraws) {
    Random random(7);
    GameSettings settings;
    (*settings.totalSpinTimes.forBoard("SceneBoardJungle")) = 10;
    settings.bigWinFrequency[2] = 0;
    SpinResult result;
    // A stored 0 draws like 1, so the win is certain. The step is added to the stored value: 0 + 3
    // = 3, where starting from 1 would give 4.
    EXPECT_EQ(generatePaidSpin(jungleBoard(), settings, 1, random, result), LadderStep::bigWin);
    EXPECT_EQ(settings.bigWinFrequency[2], 3);
}

TEST(Ladder, LadderStepNames) {
    EXPECT_EQ(ladderStepName(LadderStep::forceBigWin), "forceBigWin");
    EXPECT_EQ(ladderStepName(LadderStep::forceScatterOnLine), "forceScatterOnLine");
    EXPECT_EQ(ladderStepName(LadderStep::forceSymbolOnReels), "forceSymbolOnReels");
    EXPECT_EQ(ladderStepName(LadderStep::bigWin), "bigWin");
    EXPECT_EQ(ladderStepName(LadderStep::boostBonus), "boostBonus");
    EXPECT_EQ(ladderStepName(LadderStep::fillRandom), "fillRandom");
}

}  // namespace
