#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Renderer.h"

class Stage;
class Text;
struct DrawPass;

// How a sprite's caption stands on one frame of its sheet: so that a word can grow and fade with
// the animation it was drawn into.
struct CaptionFrame {
    int frame = 1;     // the sheet frame, from 1
    double scale = 1;  // times the caption's font size and room
    double alpha = 1;  // times the sprite's own
};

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
    // Sized by the picture's height and drawn in its own shape however unevenly the picture is
    // scaled: for a sheet drawn squeezed so that the game's stretch brings its art back to shape.
    bool upright = false;
    // A sprite's: the sheet frames it shows on, each with its size and fade (empty: every frame, as
    // it stands). Over a picture that is no sprite it always shows as it stands.
    std::vector<CaptionFrame> frames{};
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
    // How caption i stands on sheet frame (0: a picture that is no sprite); alpha 0 where it does
    // not show.
    CaptionFrame look(std::size_t i, int frame) const;
    // Maps caption i's own units to target pixels, given the picture's own toPixels and its top left
    // in its own units; also sizes the caption for that scale and the sheet frame shown (as in look;
    // pixelsPerUnit: target pixels per content unit).
    Affine transform(std::size_t i, const Affine& toPixels, double pixelsPerUnit, Point topLeft,
                     int frame = 0) const;
    // The same for caption i's shadow copy.
    Affine shadowTransform(std::size_t i, const Affine& toPixels, double pixelsPerUnit, Point topLeft,
                           int frame = 0) const;
    // Draws every caption that shows on sheet frame (as in look; shadow first) over the picture.
    void draw(DrawPass& pass, const Affine& toPixels, double alpha, Point topLeft, int frame = 0) const;

  private:
    struct Entry;
    std::vector<std::unique_ptr<Entry>> entries_;
};
