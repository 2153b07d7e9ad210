#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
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

// The picture's file kinds.
enum class PlotFormat { png, svg };

// The format a --plot file name asks for by its end (.png or .svg), or nothing.
std::optional<PlotFormat> plotFormatOf(std::string_view path);

// The figures drawn as the bytes of a PNG or SVG file, or a one-line error from the drawing library.
std::variant<std::string, std::string> renderRunPlot(const PlotFigures& figures, PlotFormat format);
