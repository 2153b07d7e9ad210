#include "platform/Shapes.h"

#include <cmath>

#include "platform/Image.h"
#include "platform/Renderer.h"

void Rect::draw(DrawPass& pass, const Affine& toPixels, double alpha) const {
    Rgba colour = fill;
    colour.a *= alpha;
    pass.renderer.fillQuad(mapQuad(toPixels, localQuad()), colour);
}

Line::Line(Stage& stage, Point from, Point to) : DisplayObject(stage), points_{from, to} {
    anchorX = anchorY = 0;
}

void Line::draw(DrawPass& pass, const Affine& toPixels, double alpha) const {
    Rgba colour = stroke;
    colour.a *= alpha;
    // The stroke width scales with the line's own scale, as its points do.
    const double sx = std::hypot(toPixels.a, toPixels.b), sy = std::hypot(toPixels.c, toPixels.d);
    const double half = 0.5 * strokeWidth * 0.5 * (sx + sy);
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const Point a = toPixels.apply(points_[i - 1]);
        const Point b = toPixels.apply(points_[i]);
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len = std::hypot(dx, dy);
        if (len < 1e-9)
            continue;
        // Each segment is a quad, lengthened by half the width at both ends so the joints close.
        const double ux = dx / len * half, uy = dy / len * half;
        const double nx = -uy, ny = ux;
        const Point a0{a.x - ux, a.y - uy}, b0{b.x + ux, b.y + uy};
        pass.renderer.fillQuad({Point{a0.x + nx, a0.y + ny}, Point{a0.x - nx, a0.y - ny},
                                Point{b0.x - nx, b0.y - ny}, Point{b0.x + nx, b0.y + ny}},
                               colour);
    }
}
