// The still layer of SdlRenderer: a target texture of the frame's size and pixel format, so that
// drawing into it takes the very blits and blends drawing into the frame takes, and copying from it
// is a plain copy of the same pixels.
#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "platform/sdl/SdlRenderer.h"

namespace {

// The pixel format of what the renderer draws into: the window's surface for the software renderer
// in a window; ARGB8888 for the off-screen surface (SdlTargets.cpp) and an accelerated frame texture.
Uint32 frameFormat(SDL_Renderer* renderer, bool software) {
    if (software) {
        if (SDL_Window* window = SDL_RenderGetWindow(renderer)) {
            const SDL_Surface* surface = SDL_GetWindowSurface(window);
            return surface != nullptr ? surface->format->format : Uint32{SDL_PIXELFORMAT_UNKNOWN};
        }
    }
    return Uint32{SDL_PIXELFORMAT_ARGB8888};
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
        if (format != SDL_PIXELFORMAT_UNKNOWN && makesTexturesOf(renderer_, format))
            stillTexture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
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
    if (SDL_SetRenderTarget(renderer_, stillTexture_) != 0)
        return false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
    if (fresh) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    drawingStill_ = true;
    return true;
}

void SdlRenderer::endStillLayer() {
    drawingStill_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
    SDL_SetRenderTarget(renderer_, nullptr);
}

void SdlRenderer::drawStillLayer(const PixelRect& area) {
    if (stillTexture_ == nullptr)
        return;
    const SDL_Rect r{area.x, area.y, area.w, area.h};
    SDL_RenderCopy(renderer_, stillTexture_, &r, &r);
}
