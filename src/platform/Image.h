#pragma once

#include <string>

#include "platform/DisplayObject.h"
#include "platform/PictureCaption.h"
#include "platform/Renderer.h"

// A picture from a file. Its natural size is the picture's size in pixels, taken as content units.
class Image : public DisplayObject {
  public:
    Image(Stage& stage, const std::string& file);

    double width() const override { return texture_.width; }
    double height() const override { return texture_.height; }
    const std::string& file() const { return file_; }
    // True when the file could not be shown and a placeholder stands in for it.
    bool isPlaceholder() const { return texture_.placeholder; }

    // Draws caption over the picture from now on, over any added before.
    void addCaption(const PictureCaption& caption) { captions_.add(stage(), caption); }
    // The live words over the picture.
    const PictureCaptions& captions() const { return captions_; }

    void draw(DrawPass& pass, const Affine& toPixels, double alpha) const override;

  private:
    std::string file_;
    TextureInfo texture_;
    PictureCaptions captions_;
};

// Maps a quad through m.
Quad mapQuad(const Affine& m, const Quad& q);
