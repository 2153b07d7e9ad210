#pragma once

#include "platform/DisplayObject.h"

// The activity spinner: twelve spokes around the centre, the bright one going round once a second
// while it runs. Its natural size is size x size units.
class Spinner : public DisplayObject {
  public:
    Spinner(Stage& stage, double size) : DisplayObject(stage), size_(size) {}
    ~Spinner() override;

    void start();
    void stop();
    bool isRunning() const { return running_; }
    // The spoke drawn brightest now (0 to 11).
    int step() const { return step_; }

    double width() const override { return size_; }
    double height() const override { return size_; }
    void animate(double now) override;
    void draw(DrawPass& pass, const Affine& toPixels, double alpha) const override;

  private:
    double size_;
    bool running_ = false;
    int step_ = 0;
};
