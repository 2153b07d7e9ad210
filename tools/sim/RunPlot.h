#pragma once

#include <array>
#include <string>
#include <vector>

#include "RunTrace.h"
#include "SimOptions.h"
#include "SimTally.h"

// The picture of a run (slots-sim --plot): what a slot designer looks at first. The figures are
// worked out apart from the drawing, so that they can be checked without a picture.

// One point of the return as the run grows.
struct ReturnPoint {
    double spins;
    double rtp;   // coins won / coins bet so far
    double band;  // half the 95 % confidence band: 1.96 standard errors of the return so far
};

// The figures the picture shows.
struct PlotFigures {
    std::string title;                                // board, mode, spins, seed and the return
    std::array<double, kHistogramBuckets> winShares;  // share of paid spins per histogram bucket
    std::array<double, kReturnSources> returnShares;  // share of the return per ReturnSource
    double rtp = 0;                                   // of the whole run
    std::vector<ReturnPoint> growth;                  // in order of spins
};

// The figures of a finished run from its options, tally and trace.
PlotFigures plotFigures(const SimOptions& options, const SimTally& tally, const RunTrace& trace);

// Draws the figures into path, a PNG or (by its name's end) an SVG file; an empty string when it was
// written, else what went wrong.
std::string drawRunPlot(const PlotFigures& figures, const std::string& path);
