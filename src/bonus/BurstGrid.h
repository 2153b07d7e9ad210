#pragma once

#include <vector>

#include "platform/Geometry.h"

class Random;

// Where and when the big-win bursts of a celebration go off. The board frame is cut into 2n + 3
// equal steps across and down; copy k (from 1) of an n x n grid lies in column k mod n and row
// (k - 1) / n, both from 0, anywhere in the two steps of its cell.
namespace BurstGrid {

// The whole-number range, both ends included, of one coordinate of cell index (0-based) on an axis of
// length design units: from length * (2 index - n) / (2n + 3) to length * (2 index - n + 2) / (2n + 3),
// each end cut toward zero.
struct Range {
    int low, high;
};
Range range(double length, int n, int index);

// The n x n burst locations in design units, copy 1 first, drawn once from random.
std::vector<Point> positions(Random& random, int n);

// The start of copy k (from 1) counted from the build: spanMs * (k - 1 + firstStep) / (n x n).
double startMs(double spanMs, int firstStep, int n, int k);

}  // namespace BurstGrid
