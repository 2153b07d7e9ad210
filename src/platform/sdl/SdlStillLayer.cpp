// The still layer of SdlRenderer, a texture of the frame's size copied into the areas of frames
// drawn by parts.
//
// The software renderer draws the layer's calls into a target texture of the frame's pixel format,
// so that drawing into it takes the very blits and blends drawing into the frame takes, and copying
// from it is a plain copy of the same pixels.
//
// The browser's kept canvas (WebGL) does not draw into a target texture: there SDL's GLES2 renderer
// draws upside down, and pictures scaled with smoothing come out a step apart from the same
// pictures drawn into the canvas on some pixels. The layer's calls are drawn into the canvas itself,
// as a whole frame draws them, and the canvas's pixels read into the layer: a frame's picture and
// the layer's agree bit for bit. The frame that drew the layer is then drawn whole.
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <vector>

#include "platform/sdl/SdlRenderer.h"

namespace {

// The pixel format of what the renderer draws into: the window's surface for the software renderer
// in a window; ARGB8888 for the off-screen surface (SdlTargets.cpp). The canvas's layer holds its
// pixels in the byte order WebGL reads them, which SDL's GLES2 renderer takes without converting.
Uint32 frameFormat(SDL_Renderer* renderer, bool software) {
    if (software) {
        if (SDL_Window* window = SDL_RenderGetWindow(renderer)) {
            const SDL_Surface* surface = SDL_GetWindowSurface(window);
            return surface != nullptr ? surface->format->format : Uint32{SDL_PIXELFORMAT_UNKNOWN};
        }
        return Uint32{SDL_PIXELFORMAT_ARGB8888};
    }
    return Uint32{SDL_PIXELFORMAT_ABGR8888};
}

// Whether the renderer makes textures of format as asked (else SDL would convert behind them).
bool makesTexturesOf(SDL_Renderer* renderer, Uint32 format) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0)
        return false;
    return std::find(info.texture_formats, info.texture_formats + info.num_texture_formats, format) !=
           info.texture_formats + info.num_texture_formats;
}

}  // namespace

bool SdlRenderer::beginStillLayer(int width, int height, bool fresh) {
    if (!keepsStillLayer())
        return false;
    if (stillTexture_ != nullptr && (stillWidth_ != width || stillHeight_ != height)) {
        SDL_DestroyTexture(stillTexture_);
        stillTexture_ = nullptr;
    }
    if (stillTexture_ == nullptr) {
        if (!fresh)
            return false;  // nothing to draw over
        const Uint32 format = frameFormat(renderer_, software_);
        const int access = software_ ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
        if (format != SDL_PIXELFORMAT_UNKNOWN && makesTexturesOf(renderer_, format))
            stillTexture_ = SDL_CreateTexture(renderer_, format, access, width, height);
        if (stillTexture_ == nullptr) {
            // Frames are drawn by parts without it from now on.
            std::cerr << "slots: cannot keep a still layer (" << SDL_GetError() << ")\n";
            stillFailed_ = true;
            return false;
        }
        SDL_SetTextureBlendMode(stillTexture_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(stillTexture_, SDL_ScaleModeNearest);
        stillWidth_ = width, stillHeight_ = height;
    }
    if (software_ && SDL_SetRenderTarget(renderer_, stillTexture_) != 0)
        return false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
    if (fresh) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    } else if (!software_) {
        SDL_RenderCopy(renderer_, stillTexture_, nullptr, nullptr);  // grown over what it holds
    }
    drawingStill_ = true;
    canvasHoldsStill_ = !software_;
    return true;
}

void SdlRenderer::endStillLayer() {
    drawingStill_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
    if (software_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        return;
    }
    const int pitch = stillWidth_ * 4;
    std::vector<Uint8> pixels(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(stillHeight_));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), pitch) != 0 ||
        SDL_UpdateTexture(stillTexture_, nullptr, pixels.data(), pitch) != 0) {
        // This frame is drawn whole (the canvas holds the layer's calls); none is offered again.
        std::cerr << "slots: cannot keep a still layer (" << SDL_GetError() << ")\n";
        SDL_DestroyTexture(stillTexture_);
        stillTexture_ = nullptr;
        stillFailed_ = true;
    }
}

void SdlRenderer::drawStillLayer(const PixelRect& area) {
    if (stillTexture_ == nullptr)
        return;
    const SDL_Rect r{area.x, area.y, area.w, area.h};
    SDL_RenderCopy(renderer_, stillTexture_, &r, &r);
}
