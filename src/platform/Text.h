#pragma once

#include <string>
#include <vector>

#include "platform/DisplayObject.h"
#include "platform/Renderer.h"

// One line of text in the game's TrueType font, fontSize content units high on every screen. The
// rendered texture is kept and made again only when the string, the size, the colour (not its
// alpha) or the screen changes.
class Text : public DisplayObject {
  public:
    Text(Stage& stage, std::string text, std::string font, double fontSize);
    ~Text() override;

    // Changes the string; the same string again costs nothing.
    void setText(std::string text);
    const std::string& text() const { return text_; }
    void setFont(std::string font, double fontSize);
    const std::string& font() const { return font_; }
    double fontSize() const { return fontSize_; }

    Rgba colour{1, 1, 1, 1};
    // The width of the box the text is drawn in, in its parent's units (0: no box): a wider text
    // overflows it.
    double room = 0;

    double width() const override;
    double height() const override;
    void draw(DrawPass& pass, const Affine& toPixels, double alpha) const override;

  private:
    int pixelSize(double pixelsPerUnit) const;
    void measure() const;

    std::string text_;
    std::string font_;
    double fontSize_;
    mutable TextureInfo texture_;
    mutable int texturePx_ = 0;   // pixel size the texture was made at
    mutable Rgba textureColour_;  // the colour it was made in
    mutable TextureInfo measured_;
    mutable int measuredPx_ = 0;
    mutable bool measuredValid_ = false;
};

// The shown texts under root (every group above them visible) that are wider than their box.
std::vector<const Text*> overflowingTexts(const DisplayObject& root);
