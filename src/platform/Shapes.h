#pragma once

#include <vector>

#include "platform/DisplayObject.h"

// A filled rectangle of width x height units.
class Rect : public DisplayObject {
  public:
    Rect(Stage& stage, double width, double height) : DisplayObject(stage), width_(width), height_(height) {}

    double width() const override { return width_; }
    double height() const override { return height_; }
    void setSize(double width, double height) {
        width_ = width;
        height_ = height;
    }

    Rgba fill{1, 1, 1, 1};

    void draw(DrawPass& pass, const Affine& toPixels, double alpha) const override;

  private:
    double width_, height_;
};

// A polyline through points given in its own units (its origin is (x, y) in the parent), drawn with
// a stroke of strokeWidth units. It has no anchor and takes no touches by area.
class Line : public DisplayObject {
  public:
    Line(Stage& stage, Point from, Point to);

    // Adds a point at the end.
    void append(Point p) { points_.push_back(p); }
    const std::vector<Point>& points() const { return points_; }

    double strokeWidth = 1;
    Rgba stroke{1, 1, 1, 1};

    bool hasOwnArea() const override { return false; }
    void draw(DrawPass& pass, const Affine& toPixels, double alpha) const override;

  private:
    std::vector<Point> points_;
};
