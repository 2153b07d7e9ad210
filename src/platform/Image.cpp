/*
 * Loads a picture's texture at construction and draws it as a mapped quad with its captions on
 * top.
 */
#include "platform/Image.h"

#include "platform/Stage.h"

Quad mapQuad(const Affine& m, const Quad& q) {
    return {m.apply(q[0]), m.apply(q[1]), m.apply(q[2]), m.apply(q[3])};
}

Image::Image(Stage& stage, const std::string& file)
    : DisplayObject(stage), file_(file), texture_(stage.renderer().loadImage(file)) {}

void Image::draw(DrawPass& pass, const Affine& toPixels, double alpha) const {
    pass.renderer.drawTexture(texture_.id, {0, 0, texture_.width, texture_.height},
                              mapQuad(toPixels, localQuad()), {1, 1, 1, alpha});
    // Top left corner as seen from the anchor: width 100 at anchorX 0.5 gives -50.
    captions_.draw(pass, toPixels, alpha, {-anchorX * width(), -anchorY * height()});
}
