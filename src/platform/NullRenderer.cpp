/*
 * Answers loads and text requests with invented ids and sizes and counts them for tests.
 */
#include "platform/NullRenderer.h"

int NullRenderer::loadCount(const std::string& file) const {
    const auto it = loads_.find(file);
    return it == loads_.end() ? 0 : it->second;
}

TextureInfo NullRenderer::loadImage(const std::string& file) {
    const auto size = sizes_.find(file);
    const int w = size == sizes_.end() ? 64 : size->second.w;
    const int h = size == sizes_.end() ? 64 : size->second.h;
    // Only the first load of a file takes a new id and is counted; later ones share that id.
    auto [it, fresh] = loaded_.try_emplace(file, 0);
    if (fresh) {
        it->second = next_++;
        ++loads_[file];
    }
    return {it->second, w, h, size == sizes_.end()};
}

TextureInfo NullRenderer::renderText(const std::string& text, int pixelSize, const Rgba&) {
    ++texts;
    TextureInfo info = measureText(text, pixelSize);
    info.id = next_++;
    return info;
}

TextureInfo NullRenderer::measureText(const std::string& text, int pixelSize) {
    // The length is in bytes: four ASCII letters at size 20 give a width of 48. Fractions are cut
    // off.
    return {0, static_cast<int>(0.6 * pixelSize * static_cast<double>(text.size())), pixelSize, false};
}
