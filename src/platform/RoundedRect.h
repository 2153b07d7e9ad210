#pragma once

#include "platform/Shapes.h"

// A filled rectangle with round corners of radius units (at most half the shorter side; a square
// with radius half its side is a disc). Touches and anchors as a Rect: by its whole rectangle.
class RoundedRect : public Rect {
  public:
    RoundedRect(Stage& stage, double width, double height, double radius)
        : Rect(stage, width, height), radius_(radius) {}

    double radius() const { return radius_; }
    void setRadius(double radius) { radius_ = radius; }

    void draw(DrawPass& pass, const Affine& toPixels, double alpha) const override;

  private:
    double radius_;
};
