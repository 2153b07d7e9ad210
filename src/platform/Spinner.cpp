/*
 * Draws a ring of spokes whose brightness goes round with the clock. While started, the stage
 * calls animate each frame to pick the bright spoke, and draw shades the others by their distance
 * behind it; stopping leaves the last picture standing.
 */
#include "platform/Spinner.h"

#include <cmath>

#include "platform/Image.h"
#include "platform/Renderer.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"

namespace {
constexpr int kSpokes = 12;
constexpr double kTurnMs = 1000;
}  // namespace

Spinner::~Spinner() {
    if (running_)
        stage().stopAnimating(this);
}

void Spinner::start() {
    if (running_)
        return;
    running_ = true;
    stage().startAnimating(this);
}

void Spinner::stop() {
    if (!running_)
        return;
    running_ = false;
    stage().stopAnimating(this);
}

void Spinner::animate(double now) {
    // Taken from the clock itself, not from start(), so running spinners turn in step. At 300 ms,
    // 300 / 83.3 is 3.6, giving spoke 3.
    step_ = static_cast<int>(std::floor(now / (kTurnMs / kSpokes))) % kSpokes;
}

void Spinner::draw(DrawPass& pass, const Affine& toPixels, double alpha) const {
    // Spokes in own units around the centre of the natural square.
    const double cx = (0.5 - anchorX) * size_, cy = (0.5 - anchorY) * size_;
    const double inner = size_ * 0.22, outer = size_ * 0.48, half = size_ * 0.045;
    for (int i = 0; i < kSpokes; ++i) {
        const double angle = 2 * 3.14159265358979323846 * i / kSpokes;
        // Angle 0 points up and growing angles go clockwise, as y grows downwards.
        const double ux = std::sin(angle), uy = -std::cos(angle);
        const double nx = -uy * half, ny = ux * half;
        const Point a{cx + ux * inner, cy + uy * inner}, b{cx + ux * outer, cy + uy * outer};
        const Quad q{Point{a.x + nx, a.y + ny}, Point{a.x - nx, a.y - ny}, Point{b.x - nx, b.y - ny},
                     Point{b.x + nx, b.y + ny}};
        // The spoke at step_ is brightest; the ones behind it fade.
        const int behind = ((step_ - i) % kSpokes + kSpokes) % kSpokes;
        // Runs from 1 at the bright spoke to 0.25 at the one 11 behind. With step_ 2, spoke 5 is 9
        // behind and gets about 0.39.
        const double shade = 1.0 - 0.75 * behind / (kSpokes - 1);
        pass.renderer.fillQuad(mapQuad(toPixels, q), {1, 1, 1, alpha * shade});
    }
}
