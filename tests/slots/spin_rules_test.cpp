/*
 * Checks the rules behind a spin directly, without the cycle that normally calls them. Evaluating
 * a grid may award free spins and change the run's state, booking then uses up one spin and adds
 * its win, and the overlay is chosen from the flags left in the result. The same result object is
 * passed on from spin to spin, so stale flags or lost held cells would show. The mini game's
 * prizes are checked both for their odds and at the ends of the integer range.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "GridBuilder.h"
#include "core/GameSettings.h"
#include "core/Random.h"
#include "slots/Generation.h"
#include "slots/MiniGame.h"
#include "slots/SpinRules.h"

namespace {

// Scatters, symbol 12, stand on reels 1, 2 and 3 in three different rows, so the award cannot
// depend on a shared row.
Grid canyonScatters() {
    return gridFromRows(canyonBoard(),
                        {{12, 10, 11, 3, 4}, {9, 12, 11, 3, 4}, {9, 10, 12, 3, 4}, {9, 10, 11, 3, 4}});
}

// Each reel repeats a single symbol that no other reel has, so no run can form.
Grid canyonLosing() {
    return gridFromRows(canyonBoard(),
                        {{9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}, {9, 10, 11, 3, 4}});
}

TEST(FreeSpins, OneAwardPlaysTheAwardingSpinAndEightMore) {
    const BoardModel& canyon = canyonBoard();
    GameSettings settings;
    FreeSpinState freeSpins;
    SpinResult result;
    result.endingFrameIndex = canyonScatters();
    evaluateSpin(canyon, settings, 1, 1, freeSpins, result);
    ASSERT_TRUE(result.freeSpinsAwarded);
    EXPECT_FALSE(result.scored) << "the award takes effect before the score step";
    EXPECT_TRUE(freeSpins.isFreespin);
    EXPECT_EQ(freeSpins.freespinLeft, 8);
    // The awarding spin is booked too and takes the count from 8 to 7. Seven more bookings bring
    // it to 0, and the one after that, finding 0, ends the run: eight spins after the award.
    EXPECT_FALSE(bookFreeSpin(freeSpins, result.totalWin));
    EXPECT_EQ(freeSpins.freespinLeft, 7);

    int played = 0;
    bool ended = false;
    while (!ended) {
        result.endingFrameIndex = canyonLosing();
        evaluateSpin(canyon, settings, 1, 1, freeSpins, result);
        EXPECT_FALSE(result.scored);
        // The booked win is a fixed 1000, not the losing grid's own, so the total shows how many
        // bookings were added: 8 x 1000 = 8000.
        ended = bookFreeSpin(freeSpins, 1000);
        ++played;
        // The result still held the award from the first spin, so an overlay of none also shows
        // that evaluation clears old flags.
        EXPECT_EQ(overlayAfterSpin(result, ended), ended ? SpinOverlay::freeSpinTotalWin : SpinOverlay::none);
    }
    EXPECT_EQ(played, 8);
    EXPECT_FALSE(freeSpins.isFreespin);
    EXPECT_EQ(freeSpins.freespinLeft, 0);
    EXPECT_EQ(freeSpins.freeSpinTotalWin, 8000);
}

TEST(FreeSpins, AnAwardOnTheLastFreeSpinAddsEightMore) {
    const BoardModel& canyon = canyonBoard();
    GameSettings settings;
    // A run on its last spin: none left and 500 won so far.
    FreeSpinState freeSpins{true, 0, 500};
    SpinResult result;
    result.endingFrameIndex = canyonScatters();
    evaluateSpin(canyon, settings, 1, 1, freeSpins, result);
    EXPECT_EQ(freeSpins.freespinLeft, 8);
    EXPECT_EQ(freeSpins.freeSpinTotalWin, 500) << "the run goes on";
    // Evaluation has to come before booking. The award lifts the count from 0 to 8 first, so
    // booking finds spins left; booked at 0, the run would end.
    EXPECT_FALSE(bookFreeSpin(freeSpins, 0));
    EXPECT_EQ(overlayAfterSpin(result, false), SpinOverlay::freeSpin);
}

TEST(Overlay, RankingKeepsOnlyTheHighest) {
    // Flags pile up on one result, so each new one has to outrank those already set. From the top:
    // mini game, free spins, level clear, mega win. The total of an ended run also goes above
    // level clear.
    SpinResult result;
    result.levelUp = true;
    result.isMegaWin = true;
    EXPECT_EQ(overlayAfterSpin(result, false), SpinOverlay::levelClear);
    EXPECT_EQ(overlayAfterSpin(result, true), SpinOverlay::freeSpinTotalWin);
    result.freeSpinsAwarded = true;
    EXPECT_EQ(overlayAfterSpin(result, false), SpinOverlay::freeSpin);
    result.bonusGameTriggered = true;
    EXPECT_EQ(overlayAfterSpin(result, false), SpinOverlay::miniGame) << "the level-up bonus is forfeited";
    result = SpinResult{};
    result.isMegaWin = true;
    EXPECT_EQ(overlayAfterSpin(result, false), SpinOverlay::megaWin);
    EXPECT_EQ(overlayAfterSpin(SpinResult{}, false), SpinOverlay::none);
}

TEST(SuperSpin, DeerFireColumnHoldsThroughTwoRespins) {
    const BoardModel& deer = deerBoard();
    EXPECT_EQ(superSpinRespins(deer), 2);
    EXPECT_EQ(superSpinRespins(canyonBoard()), 0);
    Random random(20);
    GameSettings settings;
    SpinResult result;
    generatePaidSpin(deer, settings, 1, random, result);
    // Stops the test here if there is no column, since the re-spins would then have nothing to
    // hold.
    ASSERT_TRUE(isFireColumn(deer, result.endingFrameIndex));
    for (int respin = 0; respin < superSpinRespins(deer); ++respin) {
        // The re-spin works on the previous result in place, which is how the fire cells carry
        // over. It is not handed the settings, so the spin count stays at 1.
        generateRespin(deer, random, result);
        EXPECT_TRUE(isFireColumn(deer, result.endingFrameIndex)) << "fire cells are held";
    }
    EXPECT_EQ((*settings.totalSpinTimes.forBoard("SceneBoardDeer")), 1) << "re-spins are not counted";
}

TEST(FreeSpinGeneration, DeerFreeSpinsCannotAwardFreeSpinsByThemselves) {
    const BoardModel& deer = deerBoard();
    Random random(21);
    SpinResult result;
    GameSettings settings;
    // The state is never booked, so all 5000 evaluations run as free spins with a run in progress.
    FreeSpinState freeSpins{true, 5, 0};
    for (int spin = 0; spin < 5000; ++spin) {
        generateFreeSpin(deer, random, result);
        evaluateSpin(deer, settings, 1, 1, freeSpins, result);
        ASSERT_FALSE(result.freeSpinsAwarded);
    }
    EXPECT_EQ(settings.totalSpinTimes.Total, 0);
}

TEST(MiniGame, PrizesAreMultipliersOfTheMinimumOrAFlatHundred) {
    Random random(22);
    std::map<std::int64_t, long> prizes;
    const int picks = 70000;
    for (int pick = 0; pick < picks; ++pick) {
        ++prizes[miniGamePrize(random, kMiniGameMaxMultiplier, miniGameMinBonus(100))];
    }
    // Seven draws are equally likely. Two pay the flat 100 and the other five pay 1 to 5 times the
    // minimum, which is 1000 for the argument 100.
    const std::map<std::int64_t, double> odds = {{100, 2.0 / 7},  {1000, 1.0 / 7}, {2000, 1.0 / 7},
                                                 {3000, 1.0 / 7}, {4000, 1.0 / 7}, {5000, 1.0 / 7}};
    // Comparing sizes first rules out any prize that is not in the table.
    ASSERT_EQ(prizes.size(), odds.size());
    for (const auto& [prize, p] : odds)
        EXPECT_NEAR(prizes[prize], picks * p, 600) << prize;

    Random big(23);
    for (int pick = 0; pick < 100; ++pick) {
        const std::int64_t prize = miniGamePrize(big, kMiniGameMaxMultiplier, miniGameMinBonus(10000000));
        EXPECT_TRUE(prize == 100 || (prize >= 100000000 && prize <= 500000000 && prize % 100000000 == 0))
            << prize;
    }
}

// Prizes past the 64-bit range stop at its top, as a balance does, and the largest multipliers
// still draw: nothing wraps to a negative prize or a draw outside 1 to maxMultiplier + 2.
TEST(MiniGame, PrizesAtTheEdgesOfTheirRangesSaturate) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        int maxMultiplier;
        std::int64_t minBonus;
        std::int64_t smallest, largest;  // of the multiplier prizes; the flat prize may come too
    };
    // 2 x (kMax / 2 + 1) is one more than kMax, the smallest overflow there is, and must stop at
    // kMax. A huge maxMultiplier is held to kMiniGameMultiplierLimit, a negative one acts as 1,
    // and a negative minimum bonus pays 0.
    const Case cases[] = {
        {5, kMax - 1, kMax - 1, kMax},
        {5, kMax / 2 + 1, kMax / 2 + 1, kMax},
        {std::numeric_limits<int>::max(), 1, 1, kMiniGameMultiplierLimit},
        {std::numeric_limits<int>::max(), kMax, kMax, kMax},
        {std::numeric_limits<int>::min(), 1000, 1000, 1000},
        {5, -1000, 0, 0},
    };
    for (const Case& c : cases) {
        Random random(5);
        for (int pick = 0; pick < 2000; ++pick) {
            const std::int64_t prize = miniGamePrize(random, c.maxMultiplier, c.minBonus);
            // The flat prize does not scale with the minimum bonus and lies outside the bounds of
            // several cases.
            if (prize != kMiniGameFlatPrize) {
                ASSERT_GE(prize, c.smallest) << c.maxMultiplier << " x " << c.minBonus;
                ASSERT_LE(prize, c.largest) << c.maxMultiplier << " x " << c.minBonus;
            }
        }
    }
    EXPECT_EQ(addMiniGamePrize(kMax - 5, kMax), kMax);
    // Lands exactly on the top of the range, so the sum is reached without being cut.
    EXPECT_EQ(addMiniGamePrize(kMax - 5, 5), kMax);
    EXPECT_EQ(addMiniGamePrize(1000, 100), 1100);
}

}  // namespace
