#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Renderer.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct _TTF_Font;

// The renderer on SDL: the same code draws into the window (hardware renderer) and headless (the
// software renderer on an off-screen surface). Image files are resolved under the asset root,
// decoded once with SDL_image and kept; text is drawn with SDL_ttf in one font file.
//
// For the software renderer (prescale), a picture drawn at the same size on two frames running is
// scaled once into a texture of that size and drawn unscaled from then on: SDL's unscaled blits
// take fast paths, its scaled blends do not. Pictures without transparent pixels are copied
// rather than blended while drawn opaque. A scaled picture only partly inside the clip is scaled
// whole and its part inside copied, so a clip never changes a pixel it lets through.
//
// The frame stays on the target between frames, so a frame may draw only what changed: the
// software renderer draws straight into the window's (or the off-screen, ARGB8888) surface and a
// partial frame updates only its areas of the window; an accelerated one draws into a texture that
// holds the frame and copies it to the window whole, except into a browser's canvas that keeps its
// picture, which is drawn into straight, a partial frame scissored to its areas. The software
// renderer and the browser's kept canvas also hold the still layer, a texture of the frame's size
// (SdlStillLayer.cpp); an accelerated renderer in a window offers none.
class SdlRenderer : public Renderer {
  public:
    // renderer stays the caller's. present: show each frame on endFrame (a window). fontFile may be
    // empty: texts are then measured by estimate and not drawn.
    SdlRenderer(SDL_Renderer* renderer, std::filesystem::path assetRoot, std::filesystem::path fontFile,
                bool present, bool prescale = false);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    TextureInfo loadImage(const std::string& file) override;
    TextureInfo renderText(const std::string& text, int pixelSize, const Rgba& colour) override;
    TextureInfo measureText(const std::string& text, int pixelSize) override;
    void release(TextureId id) override;
    void beginFrame(int width, int height) override;
    void beginCoveredFrame(int width, int height) override;
    void drawTexture(TextureId id, const SourceRect& source, const Quad& quad, const Rgba& colour) override;
    void fillQuad(const Quad& quad, const Rgba& colour) override;
    void setClip(std::optional<PixelRect> clip) override;
    void endFrame() override;
    bool saveScreenshot(const std::string& path) override;
    std::optional<PixelRect> opaqueTextureArea(TextureId id, const SourceRect& source, const Quad& quad,
                                               const Rgba& colour) const override;
    std::optional<PixelRect> opaqueFillArea(const Quad& quad, const Rgba& colour) const override;
    bool wantsRedraw() const override { return copiesDeferred_; }
    bool keepsFrame() const override { return software_ || targets_ || canvasKeeps_; }
    bool beginPartialFrame(int width, int height, const std::vector<PixelRect>& areas,
                           const std::vector<char>& covered) override;
    bool keepsStillLayer() const override { return (software_ || canvasKeeps_) && !stillFailed_; }
    bool beginStillLayer(int width, int height, bool fresh) override;
    void endStillLayer() override;
    void drawStillLayer(const PixelRect& area) override;

    // Textures held now (images, placeholders and texts).
    std::size_t textureCount() const { return textures_.size(); }
    // Image files decoded so far (each once).
    std::size_t decodedCount() const { return decoded_; }
    // Scaled copies held now (prescale).
    std::size_t scaledCount() const { return scaled_.size(); }

  private:
    struct Held {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;  // kept for scaled copies (prescale, images only)
        bool opaque = false;
        int innerX = 0, innerY = 0, innerW = 0, innerH = 0;  // a part with no see-through pixel
    };
    // A part of a texture at a size and mirroring: the key of a scaled copy.
    struct ScaleKey {
        TextureId id;
        int sx, sy, sw, sh, w, h, flip;
        int alpha;  // the see-through drawing's alpha, baked into the copy's pixels (255: none)
        bool operator<(const ScaleKey& o) const;
    };
    struct Scaled {
        SDL_Texture* texture = nullptr;  // null until the size has held for two frames
        std::uint64_t lastFrame = 0;
        std::size_t bytes = 0;
        std::vector<SDL_Rect> parts;  // what holds visible pixels (see-through copies skip the rest)
    };
    TextureId keep(SDL_Texture* texture, SDL_Surface* pixels = nullptr, bool opaque = false,
                   const SDL_Rect* inner = nullptr);
    const Scaled* scaledCopy(const Held& held, const ScaleKey& key, bool now = false);
    // The pixels of a scaled copy: part of held scaled smoothly to the key's size, mirrored, its alpha
    // baked in; null when out of memory. The caller frees them.
    SDL_Surface* scaledPixels(const Held& held, const ScaleKey& key) const;
    // Draws part of held scaled onto dst from pixels scaled for this draw alone, as a copy would.
    void drawScaledOnce(const Held& held, const ScaleKey& key, const SDL_Rect& dst, int blend,
                        const Rgba& colour);
    // Draws part of held scaled (or mirrored) onto dst exactly as unclipped, under any clip.
    void drawScaledWhole(const Held& held, const ScaleKey& key, const SDL_Rect& dst, int blend,
                         const Rgba& colour);
    // Starts drawing into the frame texture (accelerated window), made anew at width x height.
    void drawIntoFrameTexture(int width, int height);
    void dropStaleCopies();
    TextureInfo placeholder();
    _TTF_Font* font(int pixelSize);

    SDL_Renderer* renderer_;
    std::filesystem::path assetRoot_;
    std::filesystem::path fontFile_;
    bool present_;
    bool prescale_;
    bool software_ = false;     // SDL's software renderer, onto a surface that keeps the frame
    bool targets_ = false;      // an accelerated renderer in a window that can draw into a frame texture
    bool canvasKeeps_ = false;  // a browser's canvas that keeps its picture: drawn into straight
    SDL_Texture* frameTexture_ = nullptr;
    int frameWidth_ = 0, frameHeight_ = 0;  // of the frame last drawn, 0 before the first
    std::vector<SDL_Rect> partialAreas_;    // of the frame under way, empty when it is whole
    SDL_Texture* stillTexture_ = nullptr;   // the still layer, in the frame's pixel format
    int stillWidth_ = 0, stillHeight_ = 0;
    bool stillFailed_ = false;       // no still layer could be made: none is offered again
    bool drawingStill_ = false;      // calls go to the still layer: scaled copies are made at once
    bool canvasHoldsStill_ = false;  // the canvas was drawn with the still layer's calls alone
    std::unordered_map<TextureId, Held> textures_;
    std::map<ScaleKey, Scaled> scaled_;
    std::size_t scaledBytes_ = 0;
    std::uint64_t frame_ = 0;
    std::optional<PixelRect> clip_;
    bool copiesDeferred_ = false;  // this frame saw sizes that get scaled copies next frame
    bool deferredThisFrame_ = false;
    std::map<std::string, TextureInfo> images_;
    std::map<int, _TTF_Font*> fonts_;
    TextureInfo placeholder_;
    TextureId nextId_ = 1;
    std::size_t decoded_ = 0;
    bool fontFailed_ = false;
};
