#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace sdl {

namespace {
constexpr int kChannels = 16;

#ifndef __EMSCRIPTEN__
void ignoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                     const char* /*fmt*/, ...) {}
#endif

// ALSA writes every failed probe to stderr ("cannot find card '0'" and the like) while SDL looks
// for a device, before the game can say so in one line. Where libasound is installed it is loaded
// here, and kept loaded, with a handler that drops those lines; SDL then uses the same library.
void quietAlsa() {
#ifndef __EMSCRIPTEN__  // a browser has no ALSA, and no dlopen without a dynamic-linking build
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(ErrorHandler);
    static void* const library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler")))
        set(&ignoreAlsaError);
#endif
}
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(const std::string& assetRoot) {
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::cerr << "slots: no sound (" << Mix_GetError() << ")\n";
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(8);  // "any channel" plays never take the game's numbered ones
    return std::unique_ptr<SdlAudio>(new SdlAudio(assetRoot));
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    for (auto& [file, c] : chunks_) {
        if (c != nullptr)
            Mix_FreeChunk(c);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(std::string_view file) {
    const auto it = chunks_.find(file);
    if (it != chunks_.end())
        return it->second;
    std::filesystem::path path = std::filesystem::path(assetRoot_) / std::string(file);
    // The browser's packages carry each sound as Ogg Vorbis beside the name the game gives it.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        std::filesystem::path ogg = path;
        ogg.replace_extension(".ogg");
        if (!std::filesystem::exists(ogg, error)) {
            // Its package may still be on its way (the browser build): looked for again at the next
            // play rather than kept silent for good, and never opened before it is there.
            if (missing_.emplace(file).second)
                std::cerr << "slots: no sound file '" << file << "'\n";
            return nullptr;
        }
        path = std::move(ogg);
    }
    Mix_Chunk* c = Mix_LoadWAV(path.string().c_str());
    if (c == nullptr)
        std::cerr << "slots: cannot decode sound '" << file << "' (" << Mix_GetError() << ")\n";
    chunks_.emplace(std::string(file), c);
    return c;
}

bool SdlAudio::loadSound(std::string_view file) {
    return chunk(file) != nullptr;
}

void SdlAudio::playSound(std::string_view file, int channel, int loops) {
    logPlay(file, channel, loops);
    Mix_Chunk* c = chunk(file);
    if (c == nullptr)
        return;
    if (channel >= kChannels)
        return;
    const int target = channel <= 0 ? -1 : channel;
    if (target > 0) {
        Mix_HaltChannel(target);
        // Its level first, so that not one sample sounds at the level of what it played before.
        startChannel(target, file, loops);
    }
    const int used = Mix_PlayChannel(target, c, loops == kLoopForever ? -1 : loops);
    if (target < 0 && used > 0)
        startChannel(used, file, loops);
}

void SdlAudio::applyVolume(int channel, int percent) {
    if (channel > 0 && channel < kChannels)
        Mix_Volume(channel, mixerLevel(percent));
}

int SdlAudio::mixerVolume(int channel) const {
    return channel > 0 && channel < kChannels ? Mix_Volume(channel, -1) : -1;
}

int SdlAudio::mixerLevel(int percent) {
    return (std::clamp(percent, 0, 100) * MIX_MAX_VOLUME + 50) / 100;
}

bool SdlAudio::isChannelPlaying(int channel) const {
    return channel > 0 && channel < kChannels && Mix_Playing(channel) != 0;
}

void SdlAudio::stopChannel(int channel) {
    if (channel > 0 && channel < kChannels)
        Mix_HaltChannel(channel);
}

void SdlAudio::stopAll() {
    Mix_HaltChannel(-1);
}

}  // namespace sdl
