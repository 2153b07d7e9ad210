#pragma once

#include <array>
#include <cmath>

// A point in content-area units (or an object's own units, where a header says so).
struct Point {
    double x = 0;
    double y = 0;
};

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this after other: first other, then this.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // The inverse map; the identity when this one is not invertible (a zero scale).
    Affine inverse() const {
        const double det = a * d - b * c;
        if (std::abs(det) < 1e-12)
            return {};
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Translation, then clockwise rotation in degrees (y grows downward), then scale.
    static Affine place(double x, double y, double degrees, double sx, double sy) {
        const double r = degrees * 3.14159265358979323846 / 180.0;
        const double cs = std::cos(r), sn = std::sin(r);
        return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
    }
};

// Four corners in drawing order: top left, bottom left, bottom right, top right (the order of the
// corner offsets of every display object).
using Quad = std::array<Point, 4>;

// An RGBA colour with fractions from 0 to 1.
struct Rgba {
    double r = 1, g = 1, b = 1, a = 1;
};
