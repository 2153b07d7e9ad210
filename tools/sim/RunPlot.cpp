/*
 * Works out the figures of a finished run and draws them with cairo as one page of three panels.
 * plotFigures turns the sums of the tally and the trace into shares, returns and bands without
 * touching cairo. renderRunPlot then has drawPage draw them on a PNG or SVG surface and gathers
 * the file's bytes in memory. The panels share one cairo context, so each sets the colours and
 * line widths it needs, while the font face is set once for the page.
 */
#include "RunPlot.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Simulator.h"
#include "slots/BoardModel.h"

namespace {

// In pixels for the PNG and points for the SVG. The panel frames in drawPage are fixed numbers
// chosen within this size, so they have to change with it.
constexpr double kWidth = 1200, kHeight = 860;
constexpr double kZ95 = 1.96;

// Picked by bucket index alone, so the order must be that of the tally's histogram. If
// kHistogramBuckets grew without a new label here, the last entry would be a null pointer, which
// text cannot take.
const char* const kBucketLabels[kHistogramBuckets] = {"0",     "<1x",    "1-2x",   "2-5x",
                                                      "5-10x", "10-20x", "20-50x", "50x+"};
// In ReturnSource order, like the colours below: drawSources indexes both by source.
const char* const kSourceLabels[kReturnSources] = {"line wins", "free spins", "features", "bonus game"};

struct Colour {
    double r, g, b;
};
constexpr Colour kInk{0.15, 0.15, 0.18}, kGrid{0.85, 0.85, 0.88}, kBar{0.20, 0.45, 0.75},
    kBand{0.70, 0.82, 0.95}, kLine{0.10, 0.30, 0.60};
constexpr Colour kSourceColours[kReturnSources] = {
    {0.20, 0.45, 0.75}, {0.90, 0.55, 0.15}, {0.35, 0.65, 0.30}, {0.75, 0.25, 0.40}};

// The standard error of the return after spins paid spins, from the exact sums.
double returnStdErr(double spins, long double won, long double squares, double totalBet) {
    // The sample variance divides by spins - 1, so one spin gives no spread to work with.
    if (spins < 2)
        return 0;
    // Variance of the coins won per spin, divided twice by the bet to put it in bets squared; the
    // floor catches rounding below zero. Four spins winning 0, 0, 0 and 200 at a bet of 100 give
    // (40000 - 10000) / 3 = 10000, which is 1 in bets squared, and an error of sqrt(1 / 4) = 0.5.
    const long double variance =
        std::max(0.0L, (squares - won * won / spins) / (spins - 1)) / totalBet / totalBet;
    return static_cast<double>(std::sqrt(variance / spins));
}

// A panel of the picture: its frame on the page.
struct Panel {
    // x and y are the top left corner. y grows downwards, so the drawing code turns larger values
    // into smaller y.
    double x, y, width, height;
};

void setColour(cairo_t* cr, Colour colour) {
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
}

// y is the baseline; x is the left end of the words at alignX 0, their middle at 0.5 and their
// right end at 1. The size is set before measuring because the extents depend on it.
void text(cairo_t* cr, double x, double y, const std::string& words, double size, double alignX = 0) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, words.c_str(), &extents);
    cairo_move_to(cr, x - alignX * extents.x_advance, y);
    cairo_show_text(cr, words.c_str());
}

// pattern must take exactly one double; a result over 63 characters is cut.
std::string format(const char* pattern, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

// Win sizes: the share of paid spins in each bucket, on a log scale from 1e-8 to 1.
void drawWinSizes(cairo_t* cr, const Panel& panel, const PlotFigures& figures) {
    setColour(cr, kInk);
    text(cr, panel.x, panel.y - 12, "Win sizes (multiples of the bet): share of paid spins, log scale", 15);
    constexpr int kDecades = 8;
    const auto yOf = [&](double share) {
        // Counts decades down from the top: a share of 0.01 is 2 of 8, a quarter of the way down.
        // Shares under 1e-8 land on the bottom line, giving a bar of no height.
        const double decades = std::clamp(-std::log10(share), 0.0, double(kDecades));
        return panel.y + panel.height * decades / kDecades;
    };
    cairo_set_line_width(cr, 1);
    for (int decade = 0; decade <= kDecades; ++decade) {
        const double y = panel.y + panel.height * decade / kDecades;
        setColour(cr, kGrid);
        cairo_move_to(cr, panel.x, y);
        cairo_line_to(cr, panel.x + panel.width, y);
        cairo_stroke(cr);
        setColour(cr, kInk);
        text(cr, panel.x - 6, y + 4, decade == 0 ? "1" : "1e-" + std::to_string(decade), 11, 1);
    }
    const double slot = panel.width / kHistogramBuckets;
    for (int bucket = 0; bucket < kHistogramBuckets; ++bucket) {
        const double share = figures.winShares[bucket];
        const double x = panel.x + slot * bucket;
        // An empty bucket keeps its label but gets no bar and no figure.
        if (share > 0) {
            setColour(cr, kBar);
            const double top = yOf(share);
            cairo_rectangle(cr, x + slot * 0.15, top, slot * 0.7, panel.y + panel.height - top);
            cairo_fill(cr);
            setColour(cr, kInk);
            text(cr, x + slot / 2, top - 4, format(share >= 0.001 ? "%.3f" : "%.1e", share), 10, 0.5);
        }
        setColour(cr, kInk);
        text(cr, x + slot / 2, panel.y + panel.height + 16, kBucketLabels[bucket], 12, 0.5);
    }
}

// Where the return comes from: one bar per source, in shares of the whole return.
void drawSources(cairo_t* cr, const Panel& panel, const PlotFigures& figures) {
    setColour(cr, kInk);
    text(cr, panel.x, panel.y - 12, "Share of the return", 15);
    const double row = panel.height / kReturnSources;
    for (int source = 0; source < kReturnSources; ++source) {
        const double share = figures.returnShares[source];
        const double y = panel.y + row * source;
        setColour(cr, kInk);
        text(cr, panel.x, y + row * 0.55, kSourceLabels[source], 13);
        // Keeps 95 on the left for the source's name and 110 on the right for the figures: the 460
        // wide panel leaves 255 for the bar.
        const double barX = panel.x + 95, barWidth = panel.width - 95 - 110;
        setColour(cr, kGrid);
        cairo_rectangle(cr, barX, y + row * 0.25, barWidth, row * 0.45);
        cairo_fill(cr);
        setColour(cr, kSourceColours[source]);
        cairo_rectangle(cr, barX, y + row * 0.25, barWidth * std::clamp(share, 0.0, 1.0), row * 0.45);
        cairo_fill(cr);
        setColour(cr, kInk);
        // The share, then the part of the return it stands for: 0.25 of a return of 0.96 reads
        // "25.0 %  (0.240)".
        text(cr, barX + barWidth + 8, y + row * 0.55,
             format("%.1f %%", 100 * share) + format("  (%.3f)", share * figures.rtp), 12);
    }
}

// The return as the run grows, spins on a log scale, with its 95 % band.
void drawGrowth(cairo_t* cr, const Panel& panel, const PlotFigures& figures) {
    setColour(cr, kInk);
    text(cr, panel.x, panel.y - 12,
         "Return as the run grows, with its 95 % confidence band (spins on a log scale)", 15);
    // Without points there is no front or back to take the scale from, so the panel stays at its
    // title.
    if (figures.growth.empty())
        return;
    const double firstSpins = figures.growth.front().spins, lastSpins = figures.growth.back().spins;
    // At least one decade wide, or a single point would make xOf divide by zero.
    const double lowX = std::log10(firstSpins), highX = std::max(lowX + 1, std::log10(lastSpins));
    // The band of the first points can be wide: the scale follows the later half, at least +-2 %.
    double low = figures.rtp - 0.02, high = figures.rtp + 0.02;
    // Five points give the last three; a single point is still included, as 1 / 2 is 0.
    for (std::size_t at = figures.growth.size() / 2; at < figures.growth.size(); ++at) {
        low = std::min(low, figures.growth[at].rtp - figures.growth[at].band);
        high = std::max(high, figures.growth[at].rtp + figures.growth[at].band);
    }
    const auto xOf = [&](double spins) {
        return panel.x + panel.width * (std::log10(spins) - lowX) / (highX - lowX);
    };
    const auto yOf = [&](double rtp) {
        // Early points whose band leaves the scale are drawn along the panel's edge. The margin of
        // 0.02 on both sides of the return keeps the divisor at 0.04 or more.
        return panel.y + panel.height * (1 - (std::clamp(rtp, low, high) - low) / (high - low));
    };
    cairo_set_line_width(cr, 1);
    for (int tick = 0; tick <= 4; ++tick) {
        const double rtp = low + (high - low) * tick / 4;
        setColour(cr, kGrid);
        cairo_move_to(cr, panel.x, yOf(rtp));
        cairo_line_to(cr, panel.x + panel.width, yOf(rtp));
        cairo_stroke(cr);
        setColour(cr, kInk);
        text(cr, panel.x - 6, yOf(rtp) + 4, format("%.3f", rtp), 11, 1);
    }
    // Lines stand only at whole powers of ten within the range: from 4096 to 1000000 spins lowX is
    // about 3.6, so they are at 1e4, 1e5 and 1e6.
    for (int decade = static_cast<int>(std::ceil(lowX)); decade <= static_cast<int>(highX); ++decade) {
        const double x = xOf(std::pow(10.0, decade));
        setColour(cr, kGrid);
        cairo_move_to(cr, x, panel.y);
        cairo_line_to(cr, x, panel.y + panel.height);
        cairo_stroke(cr);
        setColour(cr, kInk);
        text(cr, x, panel.y + panel.height + 16, "1e" + std::to_string(decade), 11, 0.5);
    }
    // The band is one closed shape, along the upper edge from first to last point and back along
    // the lower edge in reverse. The line is drawn after it so that it stays visible on top.
    setColour(cr, kBand);
    cairo_move_to(cr, xOf(firstSpins), yOf(figures.growth.front().rtp + figures.growth.front().band));
    for (const ReturnPoint& point : figures.growth)
        cairo_line_to(cr, xOf(point.spins), yOf(point.rtp + point.band));
    for (auto point = figures.growth.rbegin(); point != figures.growth.rend(); ++point)
        cairo_line_to(cr, xOf(point->spins), yOf(point->rtp - point->band));
    cairo_close_path(cr);
    cairo_fill(cr);
    setColour(cr, kLine);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, xOf(firstSpins), yOf(figures.growth.front().rtp));
    for (const ReturnPoint& point : figures.growth)
        cairo_line_to(cr, xOf(point.spins), yOf(point.rtp));
    cairo_stroke(cr);
}

void drawPage(cairo_t* cr, const PlotFigures& figures) {
    // A new image surface is black and an SVG has no background, so white is painted before
    // anything else.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    setColour(cr, kInk);
    text(cr, 40, 38, figures.title, 19);
    drawWinSizes(cr, {80, 100, 560, 300}, figures);
    drawSources(cr, {700, 100, 460, 300}, figures);
    drawGrowth(cr, {80, 500, 1080, 310}, figures);
}

}  // namespace

PlotFigures plotFigures(const SimOptions& options, const SimTally& tally, const RunTrace& trace) {
    PlotFigures figures{};
    const auto totalBet = static_cast<double>(boardModel(options.board).totalBet(options.lineMultiplier));
    const auto spins = static_cast<double>(tally.paidSpins);
    figures.rtp = spins > 0 ? static_cast<double>(tally.coinsWon) / (spins * totalBet) : 0;
    for (int bucket = 0; bucket < kHistogramBuckets; ++bucket)
        figures.winShares[bucket] = spins > 0 ? static_cast<double>(tally.histogram[bucket]) / spins : 0;
    // The shares divide by the sum of the sources, not by the tally's total, so they add up to 1
    // whenever anything was won.
    ExactSum won = 0;
    for (ExactSum coins : trace.bySource)
        won += coins;
    for (int source = 0; source < kReturnSources; ++source) {
        figures.returnShares[source] =
            won > 0 ? static_cast<double>(trace.bySource[source]) / static_cast<double>(won) : 0;
    }
    for (const TracePoint& point : trace.points) {
        const auto n = static_cast<double>(point.spins);
        // A point without spins has no return, and drawGrowth could not place it on a log scale.
        if (n <= 0)
            continue;
        const double rtp = static_cast<double>(point.coinsWon) / (n * totalBet);
        const double stdErr = returnStdErr(n, static_cast<long double>(point.coinsWon),
                                           static_cast<long double>(point.coinsWonSquared), totalBet);
        figures.growth.push_back({n, rtp, kZ95 * stdErr});
    }
    const std::string mode = options.mode == SimMode::random ? "random" : "player";
    // The figure after +- is the band at the last trace point, or 0 when there is none.
    figures.title = std::string(boardName(options.board)) + ", " + mode + " mode, " +
                    std::to_string(tally.paidSpins) + " paid spins, seed " + std::to_string(options.seed) +
                    ": return " + format("%.4f", figures.rtp) + " +- " +
                    format("%.4f", figures.growth.empty() ? 0.0 : figures.growth.back().band);
    return figures;
}

std::optional<PlotFormat> plotFormatOf(std::string_view path) {
    if (path.ends_with(".png"))
        return PlotFormat::png;
    if (path.ends_with(".svg"))
        return PlotFormat::svg;
    return std::nullopt;
}

// Both alternatives are strings, so only the index tells them apart: 0 holds the picture's bytes,
// 1 the error. Reading the result by type would not compile.
std::variant<std::string, std::string> renderRunPlot(const PlotFigures& figures, PlotFormat format) {
    std::string bytes;
    // cairo hands over the output piece by piece, with closure pointing at bytes, so bytes has to
    // live until the surface is destroyed.
    const cairo_write_func_t append = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_t* surface =
        format == PlotFormat::svg ? cairo_svg_surface_create_for_stream(append, &bytes, kWidth, kHeight)
                                  : cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(kWidth), int(kHeight));
    // On a failed surface this returns a context already in error, on which drawing does nothing;
    // the one status check after drawPage therefore covers creating the surface too.
    cairo_t* cr = cairo_create(surface);
    drawPage(cr, figures);
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status == CAIRO_STATUS_SUCCESS && format == PlotFormat::png)
        status = cairo_surface_write_to_png_stream(surface, append, &bytes);
    cairo_surface_finish(surface);  // an SVG is written out here
    // Finishing can fail on its own, so the surface is asked again, but an earlier error is kept.
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        return std::variant<std::string, std::string>(std::in_place_index<1>, cairo_status_to_string(status));
    return std::variant<std::string, std::string>(std::in_place_index<0>, std::move(bytes));
}
