#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Renderer.h"

class Stage;
class Text;
struct DrawPass;

// A word drawn live over a picture in the game's font, so that it stays sharp however far the
// picture is enlarged. Sizes and places are the picture's pixels.
struct PictureCaption {
    std::string text;
    double fontSize = 20;
    Point centre;     // from the picture's top left: where the word's middle (see anchorX) lies
    double room = 0;  // widest it may be (0: no limit): a longer word is drawn smaller
    Rgba colour{1, 1, 1, 1};
    Rgba shadow{0, 0, 0, 0};  // a copy drawn beneath, offset down and right (alpha 0: none)
    double shadowOffset = 0;  // picture pixels
    double anchorX = 0.5;     // the share of the word's width left of centre.x: 1 ends it there
};

// The captions of one picture, in drawing order, each made at the size it is shown.
class PictureCaptions {
  public:
    PictureCaptions();
    ~PictureCaptions();
    PictureCaptions(PictureCaptions&&) noexcept;
    PictureCaptions& operator=(PictureCaptions&&) noexcept;

    // Adds caption over the picture from now on.
    void add(Stage& stage, const PictureCaption& caption);
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    // Caption i's live text (i < size()).
    const Text& text(std::size_t i) const;
    // Maps caption i's own units to target pixels, given the picture's own toPixels and its top left
    // in its own units; also sizes the caption for that scale (pixelsPerUnit: target pixels per
    // content unit).
    Affine transform(std::size_t i, const Affine& toPixels, double pixelsPerUnit, Point topLeft) const;
    // The same for caption i's shadow copy.
    Affine shadowTransform(std::size_t i, const Affine& toPixels, double pixelsPerUnit, Point topLeft) const;
    // Draws every caption (shadow first) over the picture.
    void draw(DrawPass& pass, const Affine& toPixels, double alpha, Point topLeft) const;

  private:
    struct Entry;
    std::vector<std::unique_ptr<Entry>> entries_;
};
