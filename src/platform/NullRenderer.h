#pragma once

#include <map>
#include <string>

#include "platform/Renderer.h"

// A renderer that draws nothing: images have the sizes a test gives them (64 x 64 otherwise) and
// text measures 0.6 x size per character by size. For tests of layout, touch and time.
class NullRenderer : public Renderer {
  public:
    // Makes file load as an image of width x height pixels.
    void setImageSize(const std::string& file, int width, int height) { sizes_[file] = {width, height}; }
    int loadCount(const std::string& file) const;

    TextureInfo loadImage(const std::string& file) override;
    TextureInfo renderText(const std::string& text, int pixelSize, const Rgba& colour) override;
    TextureInfo measureText(const std::string& text, int pixelSize) override;
    void release(TextureId) override { ++released; }
    void beginFrame(int, int) override { ++frames; }
    void drawTexture(TextureId, const SourceRect&, const Quad&, const Rgba&) override { ++draws; }
    void fillQuad(const Quad&, const Rgba&) override { ++draws; }
    void setClip(std::optional<PixelRect>) override {}
    void endFrame() override {}
    bool saveScreenshot(const std::string&) override { return false; }

    int frames = 0;
    int draws = 0;
    int texts = 0;     // text textures made
    int released = 0;  // text textures given back

  private:
    struct Size {
        int w, h;
    };
    std::map<std::string, Size> sizes_;
    std::map<std::string, TextureId> loaded_;
    std::map<std::string, int> loads_;
    TextureId next_ = 1;
};
