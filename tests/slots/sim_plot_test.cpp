// The picture of a run: the trace the chunks leave behind and the figures drawn from it.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "RunPlot.h"
#include "RunTrace.h"
#include "SimReport.h"
#include "Simulator.h"

namespace {

SimOptions options(const BoardModel& board, SimMode mode, std::int64_t spins, std::int64_t chunkSpins,
                   int threads) {
    SimOptions o;
    o.board = board;
    o.mode = mode;
    o.spins = spins;
    o.seed = 11;
    o.threads = threads;
    o.chunkSpins = chunkSpins;
    o.boost = 2;
    return o;
}

auto sums(const TracePoint& point) {
    return std::make_tuple(point.spins, point.coinsWon, point.coinsWonSquared);
}

// The trace ends on the run's own sums, grows spin by spin, and puts every coin won under one
// source; asking for it changes no figure, and the threads change no point of it.
TEST(RunTrace, AgreesWithTheTallyInEveryMode) {
    for (SimMode mode : {SimMode::random, SimMode::player}) {
        for (const BoardModel* loaded : allBoards()) {
            const BoardModel& board = *loaded;
            SCOPED_TRACE(std::string(boardName(board)) + (mode == SimMode::random ? " random" : " player"));
            // Two chunks: the first crosses a progress step, the second is short.
            const std::int64_t spins = mode == SimMode::random ? 70000 : 12000;
            SimOptions o = options(board, mode, spins, mode == SimMode::random ? 66000 : 7000, 1);
            RunTrace trace;
            const SimResult traced = runSimulation(o, nullptr, nullptr, nullptr, &trace);
            EXPECT_EQ(simReport(o, traced)["tally"], simReport(o, runSimulation(o))["tally"]);

            ASSERT_FALSE(trace.points.empty());
            EXPECT_EQ(sums(trace.points.back()),
                      std::make_tuple(spins, traced.tally.coinsWon, traced.tally.coinsWonSquared));
            for (std::size_t at = 1; at < trace.points.size(); ++at) {
                EXPECT_GT(trace.points[at].spins, trace.points[at - 1].spins);
                EXPECT_GE(trace.points[at].coinsWon, trace.points[at - 1].coinsWon);
            }
            EXPECT_TRUE(std::accumulate(trace.bySource.begin(), trace.bySource.end(), ExactSum{0}) ==
                        traced.tally.coinsWon);
            if (mode == SimMode::random) {
                EXPECT_TRUE(trace.bySource[0] == traced.tally.coinsWon) << "the random mode is all line wins";
            } else {
                EXPECT_GT(trace.bySource[static_cast<int>(ReturnSource::freeSpins)], 0);
            }

            o.threads = 3;
            RunTrace threaded;
            runSimulation(o, nullptr, nullptr, nullptr, &threaded);
            ASSERT_EQ(threaded.points.size(), trace.points.size());
            for (std::size_t at = 0; at < trace.points.size(); ++at)
                EXPECT_EQ(sums(threaded.points[at]), sums(trace.points[at])) << "point " << at;
        }
    }
}

// The random mode with a dump plays spin by spin, the one without it in the fused loop: both leave
// the same trace.
TEST(RunTrace, TheDumpedRandomModeLeavesTheSameTrace) {
    const SimOptions o = options(deerBoard(), SimMode::random, 70000, 66000, 1);
    RunTrace fast, dumped;
    std::string dump;
    runSimulation(o, nullptr, nullptr, nullptr, &fast);
    runSimulation(o, nullptr, &dump, nullptr, &dumped);
    ASSERT_EQ(dumped.points.size(), fast.points.size());
    for (std::size_t at = 0; at < fast.points.size(); ++at)
        EXPECT_EQ(sums(dumped.points[at]), sums(fast.points[at])) << "point " << at;
    EXPECT_TRUE(dumped.bySource == fast.bySource);
}

// A trace keeps every point up to kMaxTracePoints (a small run's picture is as it always was), and
// past that a bounded, evenly spaced share of them that always ends on the latest.
TEST(RunTrace, ThinsALongTraceToABoundedOneEndingOnTheLatestPoint) {
    constexpr auto kMost = static_cast<std::int64_t>(kMaxTracePoints);
    const std::int64_t sizes[] = {1, kMost, kMost + 1, 3 * kMost + 7, 40 * kMost + 1};
    for (const std::int64_t offered : sizes) {
        SCOPED_TRACE(offered);
        RunTrace trace;
        for (std::int64_t n = 1; n <= offered; ++n)
            trace.add({n, n * 3, n * 9});
        ASSERT_FALSE(trace.points.empty());
        EXPECT_LE(trace.points.size(), kMaxTracePoints + 1);
        EXPECT_EQ(trace.points.back().spins, offered) << "the latest point is always kept";
        if (offered <= kMost) {
            EXPECT_EQ(static_cast<std::int64_t>(trace.points.size()), offered) << "every point kept";
            continue;
        }
        EXPECT_GE(trace.points.size(), kMaxTracePoints / 2);
        // Evenly spaced: one stride between all the points but the latest.
        const std::int64_t stride = trace.points.front().spins;
        for (std::size_t at = 0; at + 1 < trace.points.size(); ++at)
            ASSERT_EQ(trace.points[at].spins, stride * static_cast<std::int64_t>(at + 1)) << "point " << at;
    }

    // Chunks joined are thinned the same way, whatever the length of each.
    std::vector<RunTrace> chunks(3 * kMaxTracePoints);
    for (RunTrace& chunk : chunks)
        chunk.add({2, 1, 1});
    const RunTrace run = joinTraces(chunks);
    EXPECT_LE(run.points.size(), kMaxTracePoints + 1);
    EXPECT_EQ(run.points.back().spins, 6 * kMost);
}

// The bonus game and the features of the player mode show in the shares, which add up to the whole
// return; the return as the run grows ends on the report's, inside its band.
TEST(RunPlot, FiguresOfAPlayerRun) {
    const SimOptions o = options(jungleBoard(), SimMode::player, 20000, 5000, 2);
    RunTrace trace;
    const SimResult result = runSimulation(o, nullptr, nullptr, nullptr, &trace);
    const PlotFigures figures = plotFigures(o, result.tally, trace);
    const nlohmann::ordered_json report = simReport(o, result);

    EXPECT_NEAR(std::accumulate(figures.returnShares.begin(), figures.returnShares.end(), 0.0), 1, 1e-12);
    EXPECT_GT(figures.returnShares[static_cast<int>(ReturnSource::bonusGame)], 0);
    EXPECT_GT(figures.returnShares[static_cast<int>(ReturnSource::features)], 0);
    EXPECT_NEAR(std::accumulate(figures.winShares.begin(), figures.winShares.end(), 0.0), 1, 1e-12);
    ASSERT_FALSE(figures.growth.empty());
    EXPECT_DOUBLE_EQ(figures.growth.back().rtp, report["rtp"].get<double>());
    EXPECT_DOUBLE_EQ(figures.rtp, report["rtp"].get<double>());
    EXPECT_NEAR(figures.growth.back().band, 1.96 * report["rtpStdErr"].get<double>(), 1e-12);
    EXPECT_GT(figures.growth.front().band, figures.growth.back().band) << "the band narrows";
}

// The picture comes out as a PNG or an SVG, chosen by the file name's end.
TEST(RunPlot, DrawsAPngOrAnSvg) {
    const SimOptions o = options(canyonBoard(), SimMode::random, 100000, 30000, 2);
    RunTrace trace;
    const SimResult result = runSimulation(o, nullptr, nullptr, nullptr, &trace);
    const PlotFigures figures = plotFigures(o, result.tally, trace);
    const auto png = renderRunPlot(figures, PlotFormat::png);
    ASSERT_EQ(png.index(), 0u) << std::get<1>(png);
    EXPECT_EQ(std::get<0>(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
    const auto svg = renderRunPlot(figures, PlotFormat::svg);
    ASSERT_EQ(svg.index(), 0u) << std::get<1>(svg);
    EXPECT_NE(std::get<0>(svg).find("<svg"), std::string::npos);
    EXPECT_NE(std::get<0>(svg).find("</svg>"), std::string::npos) << "the SVG is finished";

    EXPECT_EQ(plotFormatOf("run.png"), PlotFormat::png);
    EXPECT_EQ(plotFormatOf("out/run.svg"), PlotFormat::svg);
    EXPECT_EQ(plotFormatOf("run.svg.txt"), std::nullopt);
    EXPECT_EQ(plotFormatOf("png"), std::nullopt);
}

}  // namespace
