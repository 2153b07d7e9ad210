#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

// The renderer on SDL: the same code draws into the window (hardware renderer) and headless (the
// software renderer on an off-screen surface). Image files are resolved under the asset root,
// decoded once with SDL_image and kept; text is drawn with SDL_ttf in one font file.
class SdlRenderer : public Renderer {
  public:
    // renderer stays the caller's. present: show each frame on endFrame (a window). fontFile may be
    // empty: texts are then measured by estimate and not drawn.
    SdlRenderer(SDL_Renderer* renderer, std::filesystem::path assetRoot, std::filesystem::path fontFile,
                bool present);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    TextureInfo loadImage(const std::string& file) override;
    TextureInfo renderText(const std::string& text, int pixelSize) override;
    TextureInfo measureText(const std::string& text, int pixelSize) override;
    void release(TextureId id) override;
    void beginFrame(int width, int height) override;
    void drawTexture(TextureId id, const SourceRect& source, const Quad& quad, const Rgba& colour) override;
    void fillQuad(const Quad& quad, const Rgba& colour) override;
    void setClip(std::optional<PixelRect> clip) override;
    void endFrame() override;
    bool saveScreenshot(const std::string& path) override;

    // Textures held now (images, placeholders and texts).
    std::size_t textureCount() const { return textures_.size(); }
    // Image files decoded so far (each once).
    std::size_t decodedCount() const { return decoded_; }

  private:
    TextureId keep(SDL_Texture* texture);
    TextureInfo placeholder();
    _TTF_Font* font(int pixelSize);

    SDL_Renderer* renderer_;
    std::filesystem::path assetRoot_;
    std::filesystem::path fontFile_;
    bool present_;
    std::unordered_map<TextureId, SDL_Texture*> textures_;
    std::map<std::string, TextureInfo> images_;
    std::map<int, _TTF_Font*> fonts_;
    TextureInfo placeholder_;
    TextureId nextId_ = 1;
    std::size_t decoded_ = 0;
    bool fontFailed_ = false;
};
