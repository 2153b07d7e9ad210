#include "ui/TextFit.h"

#include <algorithm>

#include "platform/Text.h"

namespace TextFit {

void show(Text& text, const std::string& content, double designSize, double maxWidth) {
    if (content == text.text() && text.fontSize() <= designSize && text.width() <= maxWidth)
        return;
    text.setText(content);
    double size = designSize;
    text.setFont(text.font(), size);
    // Text widths grow almost in proportion to the size; the pixel rounding of the font may need a
    // second, slightly smaller try.
    for (int attempt = 0; attempt < 8 && size > kSmallestSize; ++attempt) {
        const double width = text.width();
        if (width <= maxWidth || width <= 0)
            return;
        size = std::max(kSmallestSize, std::min(size * 0.97, size * maxWidth / width));
        text.setFont(text.font(), size);
    }
}

double leftEdge(const DisplayObject& object) {
    return object.x - object.width() * object.xScale * object.anchorX;
}

double rightEdge(const DisplayObject& object) {
    return object.x + object.width() * object.xScale * (1 - object.anchorX);
}

}  // namespace TextFit
