/*
 * Starts and stops SDL with its image and font libraries, and offers free helpers for sound
 * lengths, links and picture files. The constructor sets ok_ as its last step, and the destructor
 * shuts the libraries down only if it is set. The helpers keep no state between calls. readImage
 * and writePng share one layout, RGBA rows with no padding between them.
 */
#include "platform/sdl/SdlSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstring>
#include <iostream>

namespace sdl {

System::System(bool headless) {
    if (headless) {
        // The final 1 replaces a value already in the environment; SDL reads these when it starts,
        // so they must be set before SDL_Init.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The software renderer draws straight into the window system's picture of the window, instead
    // of into one that is uploaded to a GL texture and drawn again (which, without a GPU, costs more
    // than the drawing itself).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Uint32 flags = headless ? 0 : (SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (SDL_Init(flags) != 0) {
        std::cerr << "slots: cannot start SDL (" << SDL_GetError() << ")\n";
        return;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (TTF_Init() != 0) {
        std::cerr << "slots: cannot start SDL_ttf (" << TTF_GetError() << ")\n";
        // ok_ stays false on this path, so the destructor will not call SDL_Quit.
        SDL_Quit();
        return;
    }
    ok_ = true;
}

System::~System() {
    if (!ok_)
        return;
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

double soundLengthMs(const std::filesystem::path& file) {
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.string().c_str(), &wav, &buffer, &length) == nullptr) {
        std::cerr << "slots: cannot decode sound '" << file.string() << "' (" << SDL_GetError() << ")\n";
        return -1;
    }
    SDL_FreeWAV(buffer);
    // Bytes per second over all channels: 44100 Hz, stereo, 16 bit gives 176400, so 88200 bytes
    // last 500 ms.
    const double bytesPerSecond =
        static_cast<double>(wav.freq) * wav.channels * (SDL_AUDIO_BITSIZE(wav.format) / 8);
    return bytesPerSecond > 0 ? 1000.0 * length / bytesPerSecond : -1;
}

void openURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        std::cerr << "slots: cannot open link '" << url << "' (" << SDL_GetError() << ")\n";
    }
}

std::optional<RgbaImage> readImage(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded == nullptr)
        return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr)
        return std::nullopt;
    RgbaImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    // Copied row by row because a surface's pitch may be larger than width * 4.
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(
            image.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(rgba->w) * 4,
            static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return image;
}

bool writePng(const std::filesystem::path& file, const RgbaImage& image) {
    // The surface below reads the vector directly, so its size must match exactly: 2 x 2 needs 16
    // bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        return false;
    }
    // The surface borrows the pixels without copying; freeing it leaves them with image.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr)
        return false;
    const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace sdl
