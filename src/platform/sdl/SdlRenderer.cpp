#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

Uint8 byte(double fraction) {
    const double v = std::round(std::clamp(fraction, 0.0, 1.0) * 255.0);
    return static_cast<Uint8>(v);
}

bool near(double a, double b) {
    return std::abs(a - b) < 1e-3;
}

// A quad whose edges run along the axes can be drawn as a (possibly flipped) rectangle, which the
// software renderer does much faster than triangles.
bool axisAligned(const Quad& q) {
    return near(q[0].x, q[1].x) && near(q[2].x, q[3].x) && near(q[0].y, q[3].y) && near(q[1].y, q[2].y);
}

// A quad that is a rectangle turned by some angle (no corner offsets), as RenderCopyEx draws it.
struct TurnedRect {
    SDL_FRect dst;   // the unturned rectangle, centred where the quad is
    double degrees;  // clockwise turn
    bool mirrored;   // drawn flipped horizontally
};

std::optional<TurnedRect> turnedRectOf(const Quad& q) {
    // Corners: 0 top-left, 1 bottom-left, 2 bottom-right, 3 top-right of the source picture.
    const double ax = q[3].x - q[0].x, ay = q[3].y - q[0].y;  // along the picture's width
    const double bx = q[1].x - q[0].x, by = q[1].y - q[0].y;  // along its height
    const double w = std::hypot(ax, ay), h = std::hypot(bx, by);
    if (w < 1e-6 || h < 1e-6)
        return std::nullopt;
    const bool parallelogram = near(q[2].x, q[0].x + ax + bx) && near(q[2].y, q[0].y + ay + by);
    const bool rightAngled = std::fabs(ax * bx + ay * by) <= 1e-4 * w * h;
    if (!parallelogram || !rightAngled)
        return std::nullopt;
    const bool mirrored = ax * by - ay * bx < 0;
    const double degrees = mirrored ? std::atan2(-ay, -ax) * 180 / M_PI : std::atan2(ay, ax) * 180 / M_PI;
    const double cx = (q[0].x + q[2].x) / 2, cy = (q[0].y + q[2].y) / 2;
    return TurnedRect{{static_cast<float>(cx - w / 2), static_cast<float>(cy - h / 2), static_cast<float>(w),
                       static_cast<float>(h)},
                      degrees,
                      mirrored};
}

SDL_FRect rectOf(const Quad& q) {
    const float x0 = static_cast<float>(std::min(q[0].x, q[3].x)),
                x1 = static_cast<float>(std::max(q[0].x, q[3].x));
    const float y0 = static_cast<float>(std::min(q[0].y, q[1].y)),
                y1 = static_cast<float>(std::max(q[0].y, q[1].y));
    return {x0, y0, x1 - x0, y1 - y0};
}

// A rectangle cut to a range whose pixel numbers fit an int.
SDL_FRect clamped(SDL_FRect r) {
    constexpr float kFar = 1e7f;
    const float x0 = std::clamp(r.x, -kFar, kFar), y0 = std::clamp(r.y, -kFar, kFar);
    const float x1 = std::clamp(r.x + r.w, -kFar, kFar), y1 = std::clamp(r.y + r.h, -kFar, kFar);
    return {x0, y0, x1 - x0, y1 - y0};
}

// True when every pixel of an ARGB8888 surface is fully opaque.
bool isOpaque(SDL_Surface* s) {
    SDL_LockSurface(s);
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] >> 24) != 0xff) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(s);
    return opaque;
}

// Whether row y of an ARGB8888 surface is opaque from x0 to x1 (exclusive).
bool opaqueRun(SDL_Surface* s, int y, int x0, int x1) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = x0; x < x1; ++x) {
        if ((row[x] >> 24) != 0xff)
            return false;
    }
    return true;
}

// A large rectangle of an ARGB8888 picture with no see-through pixel (a panel's inside, its rounded
// corners left out), or an empty one: the opaque run across the middle row, grown up and down while
// every row holds it, or the same down the middle column grown sideways, whichever is larger.
SDL_Rect opaqueInterior(SDL_Surface* s) {
    if (s->w < 8 || s->h < 8)
        return {0, 0, 0, 0};
    SDL_LockSurface(s);
    auto at = [&](int x, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] >> 24;
    };
    SDL_Rect best{0, 0, 0, 0};
    const int cx = s->w / 2, cy = s->h / 2;
    if (at(cx, cy) == 0xff) {
        // Across the middle row.
        int x0 = cx, x1 = cx + 1;
        while (x0 > 0 && at(x0 - 1, cy) == 0xff)
            --x0;
        while (x1 < s->w && at(x1, cy) == 0xff)
            ++x1;
        int y0 = cy, y1 = cy + 1;
        while (y0 > 0 && opaqueRun(s, y0 - 1, x0, x1))
            --y0;
        while (y1 < s->h && opaqueRun(s, y1, x0, x1))
            ++y1;
        best = {x0, y0, x1 - x0, y1 - y0};
        // Down the middle column.
        y0 = cy, y1 = cy + 1;
        while (y0 > 0 && at(cx, y0 - 1) == 0xff)
            --y0;
        while (y1 < s->h && at(cx, y1) == 0xff)
            ++y1;
        auto columnOpaque = [&](int x) {
            for (int y = y0; y < y1; ++y) {
                if (at(x, y) != 0xff)
                    return false;
            }
            return true;
        };
        x0 = cx, x1 = cx + 1;
        while (x0 > 0 && columnOpaque(x0 - 1))
            --x0;
        while (x1 < s->w && columnOpaque(x1))
            ++x1;
        if (std::int64_t{x1 - x0} * (y1 - y0) > std::int64_t{best.w} * best.h)
            best = {x0, y0, x1 - x0, y1 - y0};
    }
    SDL_UnlockSurface(s);
    return best;
}

// The parts of an ARGB8888 picture that hold a pixel not wholly transparent, as rectangles of
// whole tiles: drawing only them gives the same picture, since such a pixel blends to what lies
// beneath. Frames and borders are mostly see-through, and blending costs the software renderer
// per pixel whatever the pixel's alpha.
std::vector<SDL_Rect> visibleParts(SDL_Surface* s) {
    constexpr int kTile = 32;
    const int columns = (s->w + kTile - 1) / kTile, rows = (s->h + kTile - 1) / kTile;
    std::vector<char> visible(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        char* tiles = &visible[static_cast<std::size_t>(y / kTile) * static_cast<std::size_t>(columns)];
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] >> 24) != 0)
                tiles[x / kTile] = 1;
        }
    }
    SDL_UnlockSurface(s);
    // Runs of visible tiles along each row of tiles, joined with the same run of the row above.
    std::vector<SDL_Rect> parts, open;
    for (int r = 0; r < rows; ++r) {
        const int y0 = r * kTile, h = std::min(s->h, y0 + kTile) - y0;
        std::vector<SDL_Rect> next;
        for (int c = 0; c < columns;) {
            if (!visible[static_cast<std::size_t>(r * columns + c)]) {
                ++c;
                continue;
            }
            const int c0 = c;
            while (c < columns && visible[static_cast<std::size_t>(r * columns + c)])
                ++c;
            const int x0 = c0 * kTile, w = std::min(s->w, c * kTile) - x0;
            const auto above = std::find_if(open.begin(), open.end(), [&](const SDL_Rect& o) {
                return o.x == x0 && o.w == w && o.y + o.h == y0;
            });
            if (above != open.end()) {
                next.push_back({x0, above->y, w, above->h + h});
                open.erase(above);
            } else {
                next.push_back({x0, y0, w, h});
            }
        }
        parts.insert(parts.end(), open.begin(), open.end());
        open = std::move(next);
    }
    parts.insert(parts.end(), open.begin(), open.end());
    return parts;
}

// Mirrors an ARGB8888 surface in place (flip: SDL_RendererFlip bits).
void mirror(SDL_Surface* out, int flip) {
    if (flip == 0)
        return;
    auto* px = static_cast<Uint32*>(out->pixels);
    const int stride = out->pitch / 4;
    if (flip & SDL_FLIP_HORIZONTAL) {
        for (int y = 0; y < out->h; ++y)
            std::reverse(px + y * stride, px + y * stride + out->w);
    }
    if (flip & SDL_FLIP_VERTICAL) {
        for (int y = 0; y < out->h / 2; ++y) {
            std::swap_ranges(px + y * stride, px + y * stride + out->w, px + (out->h - 1 - y) * stride);
        }
    }
}

// What the scaled copies of the software renderer may hold at most.
constexpr std::size_t kScaledBudgetBytes = std::size_t{160} << 20;
// Pictures drawn smaller than this many pixels are not given scaled copies. Snowflakes held at their
// size are worth one: frames drawn by parts spend most of their time on them.
constexpr int kPrescaleMinPixels = 24 * 24;
constexpr int kPrescaleMaxSide = 4096;

// Whether the browser's canvas keeps its picture between frames: a WebGL context made with a
// preserved drawing buffer (the page makes it, web/page.js). Never outside a browser.
bool canvasKeepsPicture() {
#ifdef __EMSCRIPTEN__
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_get_current_context();
    EmscriptenWebGLContextAttributes attributes;
    return context != 0 &&
           emscripten_webgl_get_context_attributes(context, &attributes) == EMSCRIPTEN_RESULT_SUCCESS &&
           attributes.preserveDrawingBuffer;
#else
    return false;
#endif
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::filesystem::path assetRoot,
                         std::filesystem::path fontFile, bool present, bool prescale)
    : renderer_(renderer),
      assetRoot_(std::move(assetRoot)),
      fontFile_(std::move(fontFile)),
      present_(present),
      prescale_(prescale) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        canvasKeeps_ = !software_ && present_ && canvasKeepsPicture();
        targets_ = !software_ && !canvasKeeps_ && present_ && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    }
}

SdlRenderer::~SdlRenderer() {
    if (frameTexture_ != nullptr)
        SDL_DestroyTexture(frameTexture_);
    if (stillTexture_ != nullptr)
        SDL_DestroyTexture(stillTexture_);
    for (auto& [key, copy] : scaled_) {
        if (copy.texture != nullptr)
            SDL_DestroyTexture(copy.texture);
    }
    for (auto& [id, held] : textures_) {
        SDL_DestroyTexture(held.texture);
        if (held.pixels != nullptr)
            SDL_FreeSurface(held.pixels);
    }
    for (auto& [size, f] : fonts_)
        TTF_CloseFont(f);
}

bool SdlRenderer::ScaleKey::operator<(const ScaleKey& o) const {
    return std::tie(id, sx, sy, sw, sh, w, h, flip, alpha) <
           std::tie(o.id, o.sx, o.sy, o.sw, o.sh, o.w, o.h, o.flip, o.alpha);
}

TextureId SdlRenderer::keep(SDL_Texture* texture, SDL_Surface* pixels, bool opaque, const SDL_Rect* inner) {
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const TextureId id = nextId_++;
    Held held{texture, pixels, opaque};
    if (inner != nullptr)
        held.innerX = inner->x, held.innerY = inner->y, held.innerW = inner->w, held.innerH = inner->h;
    textures_[id] = held;
    return id;
}

TextureInfo SdlRenderer::placeholder() {
    if (placeholder_.id != 0)
        return placeholder_;
    // Magenta with a dark frame: impossible to miss, and never mistaken for art.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 60, 0, 60, 255));
    const SDL_Rect inner{4, 4, 56, 56};
    SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, 255, 0, 255, 255));
    SDL_Surface* pixels = prescale_ ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    placeholder_ = {keep(SDL_CreateTextureFromSurface(renderer_, s), pixels, true), 64, 64, true};
    SDL_FreeSurface(s);
    return placeholder_;
}

TextureInfo SdlRenderer::loadImage(const std::string& file) {
    const auto it = images_.find(file);
    if (it != images_.end())
        return it->second;
    const std::filesystem::path path =
        std::filesystem::path(file).is_absolute() ? std::filesystem::path(file) : assetRoot_ / file;
    TextureInfo info;
    if (SDL_Surface* loaded = IMG_Load(path.string().c_str())) {
        ++decoded_;
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (surface != nullptr) {
            if (SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface)) {
                SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
                const bool opaque = isOpaque(surface);
                const SDL_Rect inner = opaque ? SDL_Rect{0, 0, 0, 0} : opaqueInterior(surface);
                info = {keep(texture, prescale_ ? surface : nullptr, opaque, &inner), surface->w, surface->h,
                        false};
            }
            if (!prescale_ || info.id == 0)
                SDL_FreeSurface(surface);
        }
    }
    if (info.id == 0) {
        std::cerr << "slots: cannot show image '" << file << "' (" << IMG_GetError()
                  << "); drawing a placeholder\n";
        info = placeholder();
    }
    images_.emplace(file, info);
    return info;
}

_TTF_Font* SdlRenderer::font(int pixelSize) {
    if (fontFile_.empty() || fontFailed_)
        return nullptr;
    const auto it = fonts_.find(pixelSize);
    if (it != fonts_.end())
        return it->second;
    TTF_Font* f = TTF_OpenFont(fontFile_.string().c_str(), pixelSize);
    if (f == nullptr) {
        std::cerr << "slots: cannot open font '" << fontFile_.string() << "' (" << TTF_GetError()
                  << "); texts are not drawn\n";
        fontFailed_ = true;
        return nullptr;
    }
    fonts_[pixelSize] = f;
    return f;
}

TextureInfo SdlRenderer::measureText(const std::string& text, int pixelSize) {
    int w = 0, h = 0;
    TTF_Font* f = font(pixelSize);
    if (f == nullptr || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) {
        return {0, static_cast<int>(0.55 * pixelSize * static_cast<double>(text.size())), pixelSize, false};
    }
    return {0, w, h, false};
}

TextureInfo SdlRenderer::renderText(const std::string& text, int pixelSize, const Rgba& colour) {
    TTF_Font* f = font(pixelSize);
    if (f == nullptr || text.empty())
        return measureText(text, pixelSize);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(
        f, text.c_str(), SDL_Color{byte(colour.r), byte(colour.g), byte(colour.b), 255});
    if (surface == nullptr)
        return measureText(text, pixelSize);
    TextureInfo info;
    if (SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface)) {
        // Kept for drawing it scaled under a clip (software renderer).
        SDL_Surface* pixels =
            prescale_ ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (pixels != nullptr)
            SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
        info = {keep(texture, pixels), surface->w, surface->h, false};
    }
    SDL_FreeSurface(surface);
    return info;
}

void SdlRenderer::release(TextureId id) {
    if (id == placeholder_.id)
        return;
    for (const auto& [file, info] : images_) {
        if (info.id == id)
            return;  // images stay for the whole run
    }
    const auto it = textures_.find(id);
    if (it == textures_.end())
        return;
    SDL_DestroyTexture(it->second.texture);
    if (it->second.pixels != nullptr)
        SDL_FreeSurface(it->second.pixels);
    textures_.erase(it);
}

void SdlRenderer::drawIntoFrameTexture(int width, int height) {
    if (frameTexture_ != nullptr && (frameWidth_ != width || frameHeight_ != height)) {
        SDL_DestroyTexture(frameTexture_);
        frameTexture_ = nullptr;
    }
    if (frameTexture_ == nullptr) {
        frameTexture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (frameTexture_ == nullptr) {
            // Drawn straight into the window, whole, from now on.
            std::cerr << "slots: cannot keep the frame in a texture (" << SDL_GetError() << ")\n";
            targets_ = false;
            return;
        }
        SDL_SetTextureBlendMode(frameTexture_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(frameTexture_, SDL_ScaleModeNearest);
    }
    SDL_SetRenderTarget(renderer_, frameTexture_);
}

void SdlRenderer::beginFrame(int width, int height) {
    partialAreas_.clear();
    canvasHoldsStill_ = false;
    if (targets_)
        drawIntoFrameTexture(width, height);
    frameWidth_ = width, frameHeight_ = height;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
    SDL_RenderClear(renderer_);
}

void SdlRenderer::beginCoveredFrame(int width, int height) {
    partialAreas_.clear();
    canvasHoldsStill_ = false;
    if (targets_)
        drawIntoFrameTexture(width, height);
    frameWidth_ = width, frameHeight_ = height;
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
}

bool SdlRenderer::beginPartialFrame(int width, int height, const std::vector<PixelRect>& areas,
                                    const std::vector<char>& covered) {
    // The canvas holds the still layer's calls alone, not the last frame: this one is drawn whole.
    const bool canvasHeldStill = std::exchange(canvasHoldsStill_, false);
    if (!keepsFrame() || width != frameWidth_ || height != frameHeight_ || canvasHeldStill)
        return false;
    if (targets_) {
        if (frameTexture_ == nullptr)
            return false;
        SDL_SetRenderTarget(renderer_, frameTexture_);
    } else {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w != width || h != height)
            return false;
    }
    partialAreas_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
    // Cleared as a whole frame starts, each area alone (SDL's clear would ignore a clip).
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const SDL_Rect r{areas[i].x, areas[i].y, areas[i].w, areas[i].h};
        if (i >= covered.size() || !covered[i])
            SDL_RenderFillRect(renderer_, &r);
        partialAreas_.push_back(r);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

const SdlRenderer::Scaled* SdlRenderer::scaledCopy(const Held& held, const ScaleKey& key, bool now) {
    auto [it, fresh] = scaled_.try_emplace(key);
    Scaled& copy = it->second;
    const bool heldLastFrame = !fresh && copy.lastFrame + 1 >= frame_;
    copy.lastFrame = frame_;
    if (copy.texture != nullptr)
        return &copy;
    // A size seen for the first time may be a tween passing through: scale it only once it holds
    // (unless it is needed now).
    if (!heldLastFrame && !now) {
        deferredThisFrame_ = true;
        return nullptr;
    }
    if (scaledBytes_ > kScaledBudgetBytes)
        return nullptr;
    SDL_Surface* out = scaledPixels(held, key);
    if (out == nullptr)
        return nullptr;
    const bool opaque = held.opaque && key.alpha == 255;
    copy.parts = opaque ? std::vector<SDL_Rect>{SDL_Rect{0, 0, out->w, out->h}} : visibleParts(out);
    copy.texture = SDL_CreateTextureFromSurface(renderer_, out);
    SDL_FreeSurface(out);
    if (copy.texture != nullptr) {
        SDL_SetTextureBlendMode(copy.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        copy.bytes = static_cast<std::size_t>(key.w) * static_cast<std::size_t>(key.h) * 4;
        scaledBytes_ += copy.bytes;
    }
    return copy.texture != nullptr ? &copy : nullptr;
}

SDL_Surface* SdlRenderer::scaledPixels(const Held& held, const ScaleKey& key) const {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out == nullptr)
        return nullptr;
    SDL_Rect src{key.sx, key.sy, key.sw, key.sh};
    // Smoothed as the renderer scales a picture it draws (SDL_BlitScaled would pick nearest pixels):
    // a picture looks the same on the frame it first shows at a size and on every frame after.
    SDL_Rect whole{0, 0, key.w, key.h};
    SDL_SoftStretchLinear(held.pixels, &src, out, &whole);
    mirror(out, key.flip);
    if (key.alpha < 255) {
        // Drawn see-through: the software renderer blends a picture's own alpha several times faster
        // than one it must also multiply by an alpha of the drawing.
        const auto a = static_cast<Uint32>(key.alpha);
        for (int y = 0; y < out->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
            for (int x = 0; x < out->w; ++x)
                row[x] = (row[x] & 0x00ffffffu) | ((row[x] >> 24) * a / 255) << 24;
        }
    }
    return out;
}

void SdlRenderer::drawScaledOnce(const Held& held, const ScaleKey& key, const SDL_Rect& dst, int blend,
                                 const Rgba& colour) {
    SDL_Surface* out = scaledPixels(held, key);
    if (out == nullptr)
        return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, out);
    SDL_FreeSurface(out);
    if (texture == nullptr)
        return;
    SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(blend));
    SDL_SetTextureColorMod(texture, byte(colour.r), byte(colour.g), byte(colour.b));
    SDL_SetTextureAlphaMod(texture, key.alpha < 255 ? 255 : byte(colour.a));
    SDL_RenderCopy(renderer_, texture, nullptr, &dst);
    SDL_DestroyTexture(texture);
}

void SdlRenderer::drawScaledWhole(const Held& held, const ScaleKey& key, const SDL_Rect& dst, int blend,
                                  const Rgba& colour) {
    const std::int64_t area = std::int64_t{dst.w} * dst.h;
    const Scaled* copy = area >= kPrescaleMinPixels ? scaledCopy(held, key, true) : nullptr;
    if (copy == nullptr) {
        // Small, or past the copies' budget: scaled for this draw alone, as a copy would be.
        drawScaledOnce(held, key, dst, blend, colour);
        return;
    }
    SDL_SetTextureBlendMode(copy->texture, static_cast<SDL_BlendMode>(blend));
    SDL_SetTextureColorMod(copy->texture, byte(colour.r), byte(colour.g), byte(colour.b));
    SDL_SetTextureAlphaMod(copy->texture, key.alpha < 255 ? 255 : byte(colour.a));
    for (const SDL_Rect& part : copy->parts) {
        const SDL_Rect at{dst.x + part.x, dst.y + part.y, part.w, part.h};
        SDL_RenderCopy(renderer_, copy->texture, &part, &at);
    }
}

void SdlRenderer::dropStaleCopies() {
    // Copies not drawn for ten seconds (a scene left, a size that changed).
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->second.lastFrame + 300 < frame_) {
            if (it->second.texture != nullptr)
                SDL_DestroyTexture(it->second.texture);
            scaledBytes_ -= it->second.bytes;
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::drawTexture(TextureId id, const SourceRect& source, const Quad& quad, const Rgba& colour) {
    const auto it = textures_.find(id);
    if (it == textures_.end() || source.w <= 0 || source.h <= 0)
        return;
    const Held& held = it->second;
    SDL_Texture* texture = held.texture;
    const Uint8 alpha = byte(colour.a);
    if (alpha == 0)
        return;
    // Opaque pictures are copied, unless drawn see-through.
    const SDL_BlendMode blend = held.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (axisAligned(quad)) {
        int flip = SDL_FLIP_NONE;
        if (quad[3].x < quad[0].x)
            flip |= SDL_FLIP_HORIZONTAL;
        if (quad[1].y < quad[0].y)
            flip |= SDL_FLIP_VERTICAL;
        const SDL_FRect f = rectOf(quad);
        // Whole pixels: a picture drawn at its own size is then blitted, not scaled.
        const int x0 = static_cast<int>(std::lround(f.x)), y0 = static_cast<int>(std::lround(f.y));
        const SDL_Rect dst{x0, y0, static_cast<int>(std::lround(f.x + f.w)) - x0,
                           static_cast<int>(std::lround(f.y + f.h)) - y0};
        if (dst.w <= 0 || dst.h <= 0)
            return;
        SDL_Rect src{source.x, source.y, source.w, source.h};
        // Tiny pictures blend fast enough scaled; sizes that change in tweens (flying stars) get no
        // copy, as only a size held two frames running does. Copies are kept only up to a sane size: a
        // picture blown up far past the target is rare and would otherwise cost gigabytes.
        const std::int64_t area = std::int64_t{dst.w} * dst.h;
        const bool large =
            area >= kPrescaleMinPixels && dst.w <= kPrescaleMaxSide && dst.h <= kPrescaleMaxSide;
        // Under a clip SDL's software renderer scales only the part it shows, which rounds differently
        // from scaling the whole: such a picture is scaled whole (drawScaledWhole). One that only the
        // target's edge cuts SDL scales whole itself.
        const int sx0 = std::max(dst.x, 0), sy0 = std::max(dst.y, 0);
        const int sx1 = std::min(dst.x + dst.w, frameWidth_), sy1 = std::min(dst.y + dst.h, frameHeight_);
        const bool unclipped =
            !clip_ || sx1 <= sx0 || sy1 <= sy0 ||
            (sx0 >= clip_->x && sy0 >= clip_->y && sx1 <= clip_->x + clip_->w && sy1 <= clip_->y + clip_->h);
        const bool scaledOrMirrored = dst.w != src.w || dst.h != src.h || flip != 0;
        // A large see-through drawing in the picture's own colours is drawn from pixels with its alpha
        // baked in, held in a copy or made for the draw alone, never by SDL's scaling.
        const bool white = byte(colour.r) == 255 && byte(colour.g) == 255 && byte(colour.b) == 255;
        const bool baked = prescale_ && large && scaledOrMirrored && held.pixels != nullptr && white;
        const ScaleKey key{id, src.x, src.y, src.w, src.h, dst.w, dst.h, flip, baked ? alpha : 255};
        if (software_ && !unclipped && scaledOrMirrored && held.pixels != nullptr &&
            dst.w <= kPrescaleMaxSide && dst.h <= kPrescaleMaxSide) {
            drawScaledWhole(held, key, dst, blend, colour);
            return;
        }
        if (prescale_ && large && unclipped && held.pixels != nullptr && scaledOrMirrored) {
            // Into the still layer, copied for frames to come, as a picture looks once it holds.
            if (const Scaled* copy = scaledCopy(held, key, drawingStill_)) {
                SDL_SetTextureBlendMode(copy->texture, blend);
                SDL_SetTextureColorMod(copy->texture, byte(colour.r), byte(colour.g), byte(colour.b));
                SDL_SetTextureAlphaMod(copy->texture, key.alpha < 255 ? 255 : alpha);
                for (const SDL_Rect& part : copy->parts) {
                    const SDL_Rect at{dst.x + part.x, dst.y + part.y, part.w, part.h};
                    SDL_RenderCopy(renderer_, copy->texture, &part, &at);
                }
                return;
            }
            if (key.alpha < 255) {
                drawScaledOnce(held, key, dst, blend, colour);
                return;
            }
        }
        SDL_SetTextureBlendMode(texture, blend);
        SDL_SetTextureColorMod(texture, byte(colour.r), byte(colour.g), byte(colour.b));
        SDL_SetTextureAlphaMod(texture, alpha);
        if (flip == SDL_FLIP_NONE) {
            SDL_RenderCopy(renderer_, texture, &src, &dst);
        } else {
            SDL_RenderCopyEx(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }
    // Turned: RenderCopyEx, which every renderer (the software one too) draws robustly.
    if (const auto turned = turnedRectOf(quad)) {
        const SDL_Rect src{source.x, source.y, source.w, source.h};
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, byte(colour.r), byte(colour.g), byte(colour.b));
        SDL_SetTextureAlphaMod(texture, alpha);
        SDL_RenderCopyExF(renderer_, texture, &src, &turned->dst, turned->degrees, nullptr,
                          turned->mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        return;
    }
    // With corner offsets (the flip effect): two triangles.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const float u0 = static_cast<float>(source.x) / static_cast<float>(tw);
    const float v0 = static_cast<float>(source.y) / static_cast<float>(th);
    const float u1 = static_cast<float>(source.x + source.w) / static_cast<float>(tw);
    const float v1 = static_cast<float>(source.y + source.h) / static_cast<float>(th);
    const SDL_Color c{byte(colour.r), byte(colour.g), byte(colour.b), alpha};
    const SDL_FPoint uv[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    SDL_Vertex v[4];
    for (std::size_t i = 0; i < 4; ++i) {
        v[i] = {{static_cast<float>(quad[i].x), static_cast<float>(quad[i].y)}, c, uv[i]};
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
}

void SdlRenderer::fillQuad(const Quad& quad, const Rgba& colour) {
    const SDL_Color c{byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a)};
    if (c.a == 0)
        return;
    if (axisAligned(quad)) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        const SDL_FRect r = rectOf(quad);
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = {{static_cast<float>(quad[static_cast<std::size_t>(i)].x),
                 static_cast<float>(quad[static_cast<std::size_t>(i)].y)},
                c,
                {0, 0}};
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

// Where drawTexture puts an axis-aligned picture: its corners rounded to whole pixels.
std::optional<PixelRect> SdlRenderer::opaqueTextureArea(TextureId id, const SourceRect& source,
                                                        const Quad& quad, const Rgba& colour) const {
    const auto it = textures_.find(id);
    if (it == textures_.end() || source.w <= 0 || source.h <= 0 || byte(colour.a) != 255 ||
        !axisAligned(quad))
        return std::nullopt;
    const Held& held = it->second;
    const SDL_FRect f = clamped(rectOf(quad));
    const int x0 = static_cast<int>(std::lround(f.x)), y0 = static_cast<int>(std::lround(f.y));
    const PixelRect r{x0, y0, static_cast<int>(std::lround(f.x + f.w)) - x0,
                      static_cast<int>(std::lround(f.y + f.h)) - y0};
    if (r.w <= 0 || r.h <= 0)
        return std::nullopt;
    if (held.opaque)
        return r;
    // A see-through picture with an opaque inside: the inside, a source pixel in from its edges (where
    // smoothing would mix in a see-through neighbour) and a target pixel more for rounding.
    const int ix0 = std::max(held.innerX + 1, source.x),
              ix1 = std::min(held.innerX + held.innerW - 1, source.x + source.w);
    const int iy0 = std::max(held.innerY + 1, source.y),
              iy1 = std::min(held.innerY + held.innerH - 1, source.y + source.h);
    if (ix1 <= ix0 || iy1 <= iy0)
        return std::nullopt;
    // Offsets in the part drawn, mirrored as it is drawn.
    double u0 = ix0 - source.x, u1 = ix1 - source.x, v0 = iy0 - source.y, v1 = iy1 - source.y;
    if (quad[3].x < quad[0].x)
        std::tie(u0, u1) = std::pair(source.w - u1, source.w - u0);
    if (quad[1].y < quad[0].y)
        std::tie(v0, v1) = std::pair(source.h - v1, source.h - v0);
    const double sx = static_cast<double>(r.w) / source.w, sy = static_cast<double>(r.h) / source.h;
    const int ox0 = static_cast<int>(std::ceil(r.x + u0 * sx)) + 1,
              ox1 = static_cast<int>(std::floor(r.x + u1 * sx)) - 1;
    const int oy0 = static_cast<int>(std::ceil(r.y + v0 * sy)) + 1,
              oy1 = static_cast<int>(std::floor(r.y + v1 * sy)) - 1;
    if (ox1 <= ox0 || oy1 <= oy0)
        return std::nullopt;
    return PixelRect{ox0, oy0, ox1 - ox0, oy1 - oy0};
}

// A fill's edges may round either way: only the pixels a whole pixel inside them count.
std::optional<PixelRect> SdlRenderer::opaqueFillArea(const Quad& quad, const Rgba& colour) const {
    if (byte(colour.a) != 255 || !axisAligned(quad))
        return std::nullopt;
    const SDL_FRect f = clamped(rectOf(quad));
    const int x0 = static_cast<int>(std::ceil(f.x)) + 1, y0 = static_cast<int>(std::ceil(f.y)) + 1;
    const int x1 = static_cast<int>(std::floor(f.x + f.w)) - 1,
              y1 = static_cast<int>(std::floor(f.y + f.h)) - 1;
    if (x1 <= x0 || y1 <= y0)
        return std::nullopt;
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

void SdlRenderer::setClip(std::optional<PixelRect> clip) {
    clip_ = clip;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::endFrame() {
    ++frame_;
    copiesDeferred_ = deferredThisFrame_;
    deferredThisFrame_ = false;
    // Once a second: walking every copy on every frame costs more than the search it saves.
    if (prescale_ && frame_ % 30 == 0)
        dropStaleCopies();
    if (!present_)
        return;
    if (targets_ && frameTexture_ != nullptr) {
        // The window's buffers hold no frame of their own once shown: the kept one is copied whole.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
        return;
    }
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    if (software_ && !partialAreas_.empty() && window != nullptr) {
        SDL_RenderFlush(renderer_);
        SDL_UpdateWindowSurfaceRects(window, partialAreas_.data(), static_cast<int>(partialAreas_.size()));
        return;
    }
    SDL_RenderPresent(renderer_);
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The kept frame, not what the window's buffer holds after showing it.
    const bool fromTexture = targets_ && frameTexture_ != nullptr;
    if (fromTexture) {
        SDL_SetRenderTarget(renderer_, frameTexture_);
        w = frameWidth_, h = frameHeight_;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = s != nullptr &&
              SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG(s, path.c_str()) == 0;
    if (fromTexture)
        SDL_SetRenderTarget(renderer_, nullptr);
    if (!ok)
        std::cerr << "slots: cannot write screenshot '" << path << "' (" << SDL_GetError() << ")\n";
    SDL_FreeSurface(s);
    return ok;
}
