/*
 * Plays two million random-mode spins of each board with a fixed seed and holds the measured
 * return and feature rates against those computed by randomFillOdds. The allowances are four
 * standard errors, so they tighten as the spin count grows. Both sets of figures are also printed,
 * to help judge a failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

#include "ExactOdds.h"
#include "SimOptions.h"
#include "SimReport.h"
#include "Simulator.h"

namespace {

// The exact expectations of the random fill, against a simulator run within a few standard errors.
TEST(Simulator, RandomModeAgreesWithTheExactExpectations) {
    const std::int64_t spins = 2000000;
    for (const BoardModel* loaded : allBoards()) {
        const BoardModel& board = *loaded;
        const RandomFillOdds exact = randomFillOdds(board);
        SimOptions o;
        o.board = board;
        o.spins = spins;
        o.seed = 2024;
        o.threads = 4;
        const nlohmann::ordered_json report = simReport(o, runSimulation(o));
        const double rtp = report["rtp"];
        const double stdErr = report["rtpStdErr"];
        std::cout << boardName(board) << ": exact rtp " << exact.rtp << ", simulated " << rtp << " +- "
                  << stdErr << "; free spins exact " << exact.freeSpinsAwarded << ", simulated "
                  << report["freeSpinsAwardedRate"] << "; bonus exact " << exact.bonusGame
                  << ", fire column exact " << exact.fireColumn << '\n';
        EXPECT_NEAR(rtp, exact.rtp, 4 * stdErr) << boardName(board);
        // Four standard errors of a rate counted over the run: p = 0.01 allows 4 * sqrt(0.0099 /
        // 2000000), about 0.00028.
        const auto binomial = [&](double p) {
            return 4 * std::sqrt(p * (1 - p) / static_cast<double>(spins));
        };
        EXPECT_NEAR(report["freeSpinsAwardedRate"].get<double>(), exact.freeSpinsAwarded,
                    binomial(exact.freeSpinsAwarded));
        // With exact odds of 0 the binomial allowance is 0 as well; the 1e-12 leaves room for
        // rounding.
        EXPECT_NEAR(report["bonusGameRate"].get<double>(), exact.bonusGame,
                    binomial(exact.bonusGame) + 1e-12);
        EXPECT_NEAR(report["superSpinRate"].get<double>(), exact.fireColumn,
                    binomial(exact.fireColumn) + 1e-12);
    }
}

}  // namespace
