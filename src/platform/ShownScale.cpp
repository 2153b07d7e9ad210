#include "platform/ShownScale.h"

#include <algorithm>
#include <cmath>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

namespace {

// The larger stretch of m's two axes.
double axisScale(const Affine& m) {
    return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

// Each caption of a picture that shows on its sheet frame (0: no sprite), as a live text.
void addCaptions(const PictureCaptions& captions, const DisplayObject& picture, const Affine& toPixels,
                 double pixelsPerUnit, std::vector<ShownScale>& out, int frame = 0) {
    const Point topLeft{-picture.anchorX * picture.width(), -picture.anchorY * picture.height()};
    for (std::size_t i = 0; i < captions.size(); ++i) {
        if (captions.look(i, frame).alpha <= 0)
            continue;
        // A live text is made at its size in content units times pixelsPerUnit.
        const Affine caption = captions.transform(i, toPixels, pixelsPerUnit, topLeft, frame);
        out.push_back({"", captions.text(i).text(), axisScale(caption) / pixelsPerUnit});
    }
}

void collect(const DisplayObject& object, double pixelsPerUnit, std::vector<ShownScale>& out) {
    if (!object.isVisible || object.alpha <= 0)
        return;
    // Own units to target pixels: a picture's own unit is one of its pixels.
    const Affine toPixels = Affine{pixelsPerUnit, 0, 0, pixelsPerUnit, 0, 0} * object.contentTransform();
    if (const auto* image = dynamic_cast<const Image*>(&object)) {
        if (!image->isPlaceholder())
            out.push_back({image->file(), "", axisScale(toPixels)});
        addCaptions(image->captions(), *image, toPixels, pixelsPerUnit, out);
    } else if (const auto* button = dynamic_cast<const Button*>(&object)) {
        out.push_back({button->file(), "", axisScale(toPixels)});
        addCaptions(button->captions(), *button, toPixels, pixelsPerUnit, out);
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) {
        const SpriteSheet& sheet = sprite->sheet();
        const int frame = sprite->sheetFrame();
        const TextureInfo* part = sheet.parts.empty() ? nullptr : &sheet.parts.front();
        if (part != nullptr && !part->placeholder)
            out.push_back({sheet.file, "", axisScale(toPixels)});
        addCaptions(sprite->captions(), *sprite, toPixels, pixelsPerUnit, out, frame);
    } else if (const auto* text = dynamic_cast<const Text*>(&object)) {
        if (!text->text().empty())
            out.push_back({"", text->text(), axisScale(toPixels) / pixelsPerUnit});
    }
    for (std::size_t i = 0; i < object.childCount(); ++i)
        collect(*object.childAt(i), pixelsPerUnit, out);
}

}  // namespace

std::vector<ShownScale> shownScales(const DisplayObject& root, double pixelsPerUnit) {
    std::vector<ShownScale> out;
    collect(root, pixelsPerUnit, out);
    return out;
}
