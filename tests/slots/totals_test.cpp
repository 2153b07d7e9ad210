// The totals-only evaluation against the full one: every result it returns, on every scan backend,
// over many grids of every kind, and whole sessions of the spin cycle in lockstep. The default run
// takes a modest number of grids; the build's slow twin (slots_totals_slow_tests, label slow) takes
// millions per board.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/GameSettings.h"
#include "core/Random.h"
#include "slots/BoardTables.h"
#include "slots/CellDraw.h"
#include "slots/Generation.h"
#include "slots/LineScan.h"
#include "slots/Payout.h"
#include "slots/RandomSpins.h"
#include "slots/SpinCycle.h"

#ifndef SLOTS_TOTALS_GRIDS
#define SLOTS_TOTALS_GRIDS 60000
#endif
#ifndef SLOTS_TOTALS_PAID_SPINS
#define SLOTS_TOTALS_PAID_SPINS 3000
#endif

namespace {

constexpr int kGridsPerBoard = SLOTS_TOTALS_GRIDS;
constexpr int kPaidSpinsPerBoard = SLOTS_TOTALS_PAID_SPINS;

// Every evaluation result but the three lists.
auto totalsOf(const SpinResult& r) {
    return std::make_tuple(r.winNumber, r.totalWin, r.winningLineCount, r.freeSpinsAwarded, r.freeSpinsToAdd,
                           r.bonusGameTriggered, r.wildOnReelThree, r.scored, r.scoreIncrement,
                           r.totalScoreAfter, r.levelAfter, r.levelUp, r.levelUpBonus, r.isMegaWin,
                           r.canyonWinSound);
}

// Grids of four kinds in turn: the random fill; the fill with extra wilds and reel 1's symbols, for
// long runs; extra scatters and bonus symbols, for the feature tests; any symbol of the board in
// any cell, wilds on reel 1 and scatters on reel 5 included.
Grid someGrid(const BoardModel& board, Random& random, int kind) {
    Grid grid{};
    fillRandom(board, random, grid);
    if (kind == 0)
        return grid;
    for (int reel = 0; reel < 5; ++reel) {
        for (int cell = 0; cell < board.cellsPerReel(); ++cell) {
            std::uint8_t& shown = grid[reel][cell];
            const int roll = random.uniform(1, 8);
            if (kind == 1 && roll == 1)
                shown = static_cast<std::uint8_t>(board.wildIndex);
            if (kind == 1 && roll == 2)
                shown = grid[0][cell];
            if (kind == 2 && roll <= 2)
                shown = static_cast<std::uint8_t>(board.scatterIndex);
            if (kind == 2 && roll == 3 && board.bonusIndex != 0)
                shown = static_cast<std::uint8_t>(board.bonusIndex);
            if (kind == 3)
                shown = static_cast<std::uint8_t>(random.uniform(1, board.numSymbols));
        }
    }
    return grid;
}

// A context that moves from grid to grid: bet, boost, free spins, level and score.
PayoutContext someContext(Random& random) {
    PayoutContext context;
    context.lineMultiplier = random.uniform(0, 1) == 0 ? 100 : 20000;
    context.useBoostNumber = random.uniform(1, 5);
    context.isFreespin = random.uniform(0, 3) == 0;
    context.levelBefore = random.uniform(1, 40);
    context.totalScore = 100.0 * (context.levelBefore - 1) + random.uniform(0, 150);
    return context;
}

void expectSameSets(const LineSets& a, const LineSets& b, const std::string& where) {
    EXPECT_EQ(a.winners, b.winners) << where;
    for (int count = 3; count <= 5; ++count)
        EXPECT_EQ(a.runOfAtLeast[count], b.runOfAtLeast[count]) << where << " count " << count;
}

TEST(TotalsOnly, CheckPayoutWithoutListsAgreesWithTheFullEvaluation) {
    Random random(77);
    for (const BoardModel* board : allBoards()) {
        SCOPED_TRACE(std::string(board->sceneName));
        SpinResult full, totals;
        for (int i = 0; i < kGridsPerBoard; ++i) {
            const Grid grid = someGrid(*board, random, i % 4);
            const PayoutContext context = someContext(random);
            full.endingFrameIndex = grid;
            totals.endingFrameIndex = grid;
            checkPayout(*board, context, full, WinningLists::build);
            checkPayout(*board, context, totals, WinningLists::skip);
            ASSERT_EQ(totalsOf(totals), totalsOf(full)) << "grid " << i;
            ASSERT_EQ(full.winningLineCount, static_cast<int>(full.winningLineIndex.size())) << "grid " << i;
            ASSERT_TRUE(totals.winningLineIndex.empty() && totals.winningLineNumber.empty() &&
                        totals.winningCells.empty())
                << "grid " << i;
            const GridTotals fromScan = gridTotals(context, scanLines(*board, grid));
            ASSERT_EQ(std::make_tuple(fromScan.winNumber, fromScan.totalWin, fromScan.winningLineCount,
                                      fromScan.freeSpinsAwarded, fromScan.bonusGameTriggered,
                                      fromScan.wildOnReelThree),
                      std::make_tuple(full.winNumber, full.totalWin, full.winningLineCount,
                                      full.freeSpinsAwarded, full.bonusGameTriggered, full.wildOnReelThree))
                << "grid " << i;
        }
    }
}

// The same lists are built whatever the scan backend: the vector ones against the plain bytes.
TEST(TotalsOnly, EveryScanBackendGivesTheSameScan) {
    std::vector<ScanBackend> backends;
    for (ScanBackend backend : kScanBackends) {
        if (backend == ScanBackend::portable)
            continue;
        if (scanBackendAvailable(backend))
            backends.push_back(backend);
    }
    if (backends.empty())
        GTEST_SKIP() << "no vector backend on this processor";
    Random random(78);
    for (const BoardModel* board : allBoards()) {
        for (int i = 0; i < kGridsPerBoard; ++i) {
            const Grid grid = someGrid(*board, random, i % 4);
            LineSets plainSets{};
            const LineTotals plain = scanLinesOn(ScanBackend::portable, *board, grid, &plainSets);
            for (ScanBackend backend : backends) {
                const std::string where = std::string(board->sceneName) + " backend " +
                                          std::to_string(static_cast<int>(backend)) + " grid " +
                                          std::to_string(i);
                LineSets sets{};
                ASSERT_EQ(scanLinesOn(backend, *board, grid, &sets).bits, plain.bits) << where;
                ASSERT_EQ(scanLinesOn(backend, *board, grid).bits, plain.bits) << where << " without sets";
                expectSameSets(sets, plainSets, where);
            }
        }
    }
}

// The fused fill and scan draws the same grid from the same stream as fillRandom, and scans it as
// scanLines does, on every backend; the run is long enough to meet rejected draws.
TEST(TotalsOnly, FusedFillAndScanIsFillRandomThenTheScan) {
    for (const BoardModel* board : allBoards()) {
        for (ScanBackend backend : kScanBackends) {
            if (!scanBackendAvailable(backend))
                continue;
            Random fused(79), apart(79);
            for (int i = 0; i < kGridsPerBoard / 3; ++i) {
                Grid fusedGrid{}, apartGrid{};
                const LineTotals scan = fillRandomAndScanOn(backend, *board, fused, fusedGrid);
                fillRandom(*board, apart, apartGrid);
                ASSERT_EQ(fusedGrid, apartGrid) << board->sceneName << " spin " << i;
                ASSERT_EQ(fused, apart) << board->sceneName << " spin " << i;
                ASSERT_EQ(scan.bits, scanLinesOn(ScanBackend::portable, *board, apartGrid).bits)
                    << board->sceneName << " spin " << i;
            }
        }
    }
}

// The random mode's loop on every backend counts what fillRandom and checkPayout give spin by spin,
// draws the same stream, and carries on across calls as one run; the boosts move the histogram.
TEST(TotalsOnly, RandomSpinLoopCountsWhatTheEvaluationGives) {
    for (const BoardModel* board : allBoards()) {
        const int totalBet = board->totalLineBet;
        for (int boost : {1, 4}) {
            // Buckets of units x boost: 0, below the bet, then from 1, 2 and 5 bets up.
            const auto bucketOfWin = [&](std::int64_t win) {
                return win == 0             ? 0
                       : win < totalBet     ? 1
                       : win < 2 * totalBet ? 2
                       : win < 5 * totalBet ? 3
                                            : 4;
            };
            // The last entry, all from 5 bets up.
            std::vector<std::uint8_t> bucketOf(
                static_cast<std::size_t>((5 * totalBet + boost - 1) / boost + 1));
            for (std::size_t units = 0; units < bucketOf.size(); ++units)
                bucketOf[units] =
                    static_cast<std::uint8_t>(bucketOfWin(static_cast<std::int64_t>(units) * boost));
            const RandomSpinRules rules{bucketOf};
            const int spins = kGridsPerBoard / 6;
            RandomSpinCounts expected;
            Random apart(81);
            SpinResult result;
            const PayoutContext context;
            for (int spin = 0; spin < spins; ++spin) {
                fillRandom(*board, apart, result.endingFrameIndex);
                checkPayout(*board, context, result, WinningLists::skip);
                const std::int64_t won = result.winNumber;
                expected.units += won;
                expected.unitsSquared += static_cast<std::uint64_t>(won * won);
                expected.maxUnits = std::max(expected.maxUnits, won);
                expected.hits += won > 0;
                expected.histogram[static_cast<std::size_t>(bucketOfWin(won * boost))] += 1;
                expected.freeSpinAwards += result.freeSpinsAwarded;
                expected.bonusGames += result.bonusGameTriggered;
                expected.superSpins += isFireColumn(*board, result.endingFrameIndex);
            }
            for (ScanBackend backend : kScanBackends) {
                if (!scanBackendAvailable(backend))
                    continue;
                const std::string where = std::string(board->sceneName) + " backend " +
                                          std::to_string(static_cast<int>(backend)) + " boost " +
                                          std::to_string(boost);
                Random fused(81);
                RandomSpinCounts counts;
                playRandomSpinsOn(backend, *board, fused, spins / 3, rules, counts);
                playRandomSpinsOn(backend, *board, fused, spins - spins / 3, rules, counts);
                EXPECT_EQ(counts, expected) << where;
                EXPECT_EQ(fused, apart) << where;
            }
            EXPECT_GT(expected.freeSpinAwards, 0) << board->sceneName;
            if (board->fireIndex != 0)
                EXPECT_GT(expected.superSpins, 0) << board->sceneName;
            EXPECT_GT(expected.histogram[3] + expected.histogram[4], 0) << board->sceneName;
        }
    }
}

// A piece drawn in a rejected zone is drawn again before the next spin's words, on every backend,
// whether it falls in the first or the second spin of a pair the vector loops draw together: seeds
// whose first or second spin redraws, played as 2 and 3 spins against the portable loop.
TEST(TotalsOnly, RandomSpinLoopRedrawsInStreamOrderInEitherSpinOfAPair) {
    for (const BoardModel* board : allBoards()) {
        const int words = fillRandomDraws(*board).words;
        // Whether the spin drawn from random takes more words than its lanes need.
        const auto redraws = [&](Random& random) {
            Random plain = random;
            Grid grid{};
            fillRandom(*board, random, grid);
            for (int word = 0; word < words; ++word)
                plain.next();
            return !(plain == random);
        };
        std::optional<std::uint64_t> firstOnly, secondOnly;
        for (std::uint64_t seed = 1; seed < 100000 && !(firstOnly && secondOnly); ++seed) {
            Random random(seed);
            const bool first = redraws(random);
            const bool second = redraws(random);
            if (first && !second && !firstOnly)
                firstOnly = seed;
            if (second && !first && !secondOnly)
                secondOnly = seed;
        }
        ASSERT_TRUE(firstOnly && secondOnly) << board->sceneName;
        const std::vector<std::uint8_t> bucketOf(static_cast<std::size_t>(board->totalLineBet * 50 + 1), 1);
        for (const std::uint64_t seed : {*firstOnly, *secondOnly}) {
            for (const int spins : {2, 3}) {
                RandomSpinCounts expected;
                Random expectedRandom(seed);
                playRandomSpinsOn(ScanBackend::portable, *board, expectedRandom, spins, {bucketOf}, expected);
                for (ScanBackend backend : kScanBackends) {
                    if (!scanBackendAvailable(backend))
                        continue;
                    RandomSpinCounts counts;
                    Random random(seed);
                    playRandomSpinsOn(backend, *board, random, spins, {bucketOf}, counts);
                    const std::string where = std::string(board->sceneName) + " " +
                                              std::string(scanBackendName(backend)) + " seed " +
                                              std::to_string(seed) + " spins " + std::to_string(spins);
                    EXPECT_EQ(counts, expected) << where;
                    EXPECT_EQ(random, expectedRandom) << where;
                }
            }
        }
    }
}

// The portable loop on the lines as numbered, taken by a board whose lines the renumbering cannot
// hold (more than 16 from one reel 1 row), counts what the renumbered loop counts: the shipped
// boards, made to take it.
TEST(TotalsOnly, PortableLoopOnLinesAsNumberedCountsTheSame) {
    for (const BoardModel* board : allBoards()) {
        ASSERT_TRUE(board->tables->scan.tables.masks.packed) << board->sceneName;
        BoardTables unpackedTables = *board->tables;
        unpackedTables.scan.tables.masks.packed = false;
        BoardModel unpacked = *board;
        unpacked.tables = &unpackedTables;
        const std::vector<std::uint8_t> bucketOf(static_cast<std::size_t>(board->totalLineBet * 50 + 1), 1);
        RandomSpinCounts packedCounts, unpackedCounts;
        Random packedRandom(83), unpackedRandom(83);
        playRandomSpinsOn(ScanBackend::portable, *board, packedRandom, kGridsPerBoard / 6, {bucketOf},
                          packedCounts);
        playRandomSpinsOn(ScanBackend::portable, unpacked, unpackedRandom, kGridsPerBoard / 6, {bucketOf},
                          unpackedCounts);
        EXPECT_EQ(unpackedCounts, packedCounts) << board->sceneName;
        EXPECT_EQ(unpackedRandom, packedRandom) << board->sceneName;
        EXPECT_GT(packedCounts.units, 0) << board->sceneName;
    }
}

// Two spin cycles with the same player, bet and seed, one building the lists and one not, settle
// every spin alike: the golden session's setting (a rich fresh player, bet 1000, boost 2), played as
// auto spin.
TEST(TotalsOnly, SpinCyclesWithAndWithoutListsSettleAlike) {
    for (const BoardModel* board : allBoards()) {
        SCOPED_TRACE(std::string(board->sceneName));
        GameSettings record;
        record.totalAmount = 1'000'000'000'000;
        record.totalGem = 1'000'000;
        record.lineMultiplier = 1000;
        GameSettings fullRecord = record, totalsRecord = record;
        SpinCycle full(*board, record.totalScore, WinningLists::build);
        SpinCycle totals(*board, record.totalScore, WinningLists::skip);
        Random fullRandom(80), totalsRandom(80);
        const int boost = 2;
        // One spin up to its settlement, as the simulator plays it; returns the spin's kind.
        const auto spin = [&](SpinCycle& cycle, GameSettings& settings, Random& random) {
            const SpinRequest request = cycle.requestSpin(settings, boost);
            settings.totalAmount -= request.coins;
            settings.totalGem -= request.gems;
            if (request.kind == SpinKind::Paid) {
                cycle.generatePaid(settings, boost, random);
            } else {
                cycle.generateUnpaid(random);
            }
            const StopPlan plan = cycle.planStop();
            if (plan.startsSuperSpin)
                cycle.startSuperSpin();
            if (plan.feature != StopFeature::none)
                cycle.applyTransform(random);
            const Settlement settlement = cycle.settle(settings, boost, true);
            if (settlement.scored)
                settings.totalScore = settlement.totalScore;
            settings.totalAmount += settlement.credit + settlement.levelUpBonus;
            return std::pair{request.kind, settlement};
        };
        const auto fields = [](const Settlement& s) {
            return std::make_tuple(s.evaluated, s.superSpinEnded, s.freeSpinsEntered, s.freeSpinsEnded,
                                   s.credit, s.scored, s.totalScore, s.next, s.soundsWinSize, s.askReview,
                                   s.overlay, s.levelUpBonus);
        };
        int awards = 0, overlays = 0;
        for (int paid = 0, at = 0; paid < kPaidSpinsPerBoard; ++at) {
            const auto [kind, a] = spin(full, fullRecord, fullRandom);
            const auto [totalsKind, b] = spin(totals, totalsRecord, totalsRandom);
            paid += kind == SpinKind::Paid;
            awards += full.result().freeSpinsAwarded && a.evaluated;
            overlays += a.overlay != SpinOverlay::none;
            ASSERT_EQ(kind, totalsKind) << "spin " << at;
            ASSERT_EQ(fields(a), fields(b)) << "spin " << at;
            ASSERT_EQ(totalsOf(full.result()), totalsOf(totals.result())) << "spin " << at;
            ASSERT_EQ(full.result().endingFrameIndex, totals.result().endingFrameIndex) << "spin " << at;
        }
        EXPECT_EQ(fullRecord.toJson(), totalsRecord.toJson());
        EXPECT_GT(awards, 10) << "the session goes through free spins";
        EXPECT_GT(overlays, 50);
    }
}

}  // namespace
