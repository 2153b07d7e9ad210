/*
 * Scatters n * n random points, one per cell of a centred grid, and spaces their start times
 * evenly over a span.
 */
#include "bonus/BurstGrid.h"

#include "core/GlobalVariable.h"
#include "core/Random.h"

namespace BurstGrid {

// For length 900 and n = 3, indexes 0 to 2 give -300 to -100, -100 to 100 and 100 to 300.
Range range(double length, int n, int index) {
    const double steps = 2.0 * n + 3;
    return {static_cast<int>(length * (2 * index - n) / steps),
            static_cast<int>(length * (2 * index - n + 2) / steps)};
}

std::vector<Point> positions(Random& random, int n) {
    std::vector<Point> points;
    for (int k = 1; k <= n * n; ++k) {
        // For n = 3 the columns run 1, 2, 0 within each row.
        const Range x = range(GlobalVariable::boardBackgroundWidth, n, k % n);
        const Range y = range(GlobalVariable::boardBackgroundHeight, n, (k - 1) / n);
        // Drawing x in its own statement fixes the order of the random draws.
        const int px = random.uniform(x.low, x.high);
        points.push_back({static_cast<double>(px), static_cast<double>(random.uniform(y.low, y.high))});
    }
    return points;
}

double startMs(double spanMs, int firstStep, int n, int k) {
    return spanMs * (k - 1 + firstStep) / (n * n);
}

}  // namespace BurstGrid
