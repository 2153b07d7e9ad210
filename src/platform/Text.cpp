/*
 * Draws a string as a texture made at the screen's pixel size and reports its size in content
 * units. Measuring and drawing keep separate caches, each stamped with the pixel size it was made
 * for, so a text can be measured without being rendered. The setters only mark both stale; the
 * next width, height or draw call does the work. The end of the code walks a display tree for
 * texts wider than their box.
 */
#include "platform/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/Image.h"
#include "platform/Stage.h"

Text::Text(Stage& stage, std::string text, std::string font, double fontSize)
    : DisplayObject(stage), text_(std::move(text)), font_(std::move(font)), fontSize_(fontSize) {}

Text::~Text() {
    if (texture_.id != 0)
        stage().renderer().release(texture_.id);
}

void Text::setText(std::string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    measuredValid_ = false;
    // pixelSize never gives 0, so the next draw of a non-empty string sees a mismatch and releases
    // the old texture before replacing it.
    texturePx_ = 0;  // remade at the next draw
}

void Text::setFont(std::string font, double fontSize) {
    if (font == font_ && fontSize == fontSize_)
        return;
    font_ = std::move(font);
    fontSize_ = fontSize;
    measuredValid_ = false;
    texturePx_ = 0;
}

int Text::pixelSize(double pixelsPerUnit) const {
    return std::max(1, static_cast<int>(std::lround(fontSize_ * pixelsPerUnit)));
}

void Text::measure() const {
    const int px = pixelSize(stage().view().pixelsPerUnit);
    if (measuredValid_ && px == measuredPx_)
        return;
    measured_ = text_.empty() ? TextureInfo{0, 0, px, false} : stage().renderer().measureText(text_, px);
    measuredPx_ = px;
    measuredValid_ = true;
}

double Text::width() const {
    measure();
    // Dividing by the rounded pixel size undoes the scale measured at: size 20 at 1.5 pixels per
    // unit measures at 30, so 90 pixels become 60 units.
    return measured_.width * fontSize_ / measuredPx_;
}

double Text::height() const {
    measure();
    return measured_.height * fontSize_ / measuredPx_;
}

void Text::draw(DrawPass& pass, const Affine& toPixels, double alpha) const {
    if (text_.empty())
        return;
    const int px = pixelSize(pass.pixelsPerUnit);
    const bool recoloured =
        colour.r != textureColour_.r || colour.g != textureColour_.g || colour.b != textureColour_.b;
    if (texturePx_ != px || recoloured) {
        if (texture_.id != 0)
            pass.renderer.release(texture_.id);
        // Drawn in its colour: a tinted blend would cost the software renderer far more per pixel.
        texture_ = pass.renderer.renderText(text_, px, colour);
        texturePx_ = px;
        textureColour_ = colour;
    }
    if (texture_.id == 0)
        return;
    // The tint is white because the colour is already in the pixels; alpha is applied here, so a
    // fade needs no new texture.
    pass.renderer.drawTexture(texture_.id, {0, 0, texture_.width, texture_.height},
                              mapQuad(toPixels, localQuad()), {1, 1, 1, colour.a * alpha});
}

namespace {

// Drawing and measuring round to pixels: a text within this share of its box fits it.
constexpr double kOverflowTolerance = 1.02;

void collectOverflowing(const DisplayObject& object, std::vector<const Text*>& out) {
    if (!object.isVisible || object.alpha <= 0)
        return;
    if (const auto* text = dynamic_cast<const Text*>(&object)) {
        // Room is in the parent's units, so only the text's own scale counts, without its sign:
        // width 60 at xScale -2 is 120, over the 102 allowed for room 100.
        if (text->room > 0 && !text->text().empty() &&
            text->width() * std::abs(text->xScale) > text->room * kOverflowTolerance)
            out.push_back(text);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i)
        collectOverflowing(*object.childAt(i), out);
}

}  // namespace

std::vector<const Text*> overflowingTexts(const DisplayObject& root) {
    std::vector<const Text*> out;
    collectOverflowing(root, out);
    return out;
}
