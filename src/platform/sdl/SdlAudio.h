#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/LoggedAudio.h"

struct Mix_Chunk;

namespace sdl {

// Sound through SDL2_mixer: game channel n is mixer channel n. Files are resolved under the asset
// root and decoded once; a missing one is reported once on stderr and plays nothing.
class SdlAudio : public LoggedAudio {
  public:
    // Opens the sound device; nullptr (after a stderr line) when there is none.
    static std::unique_ptr<SdlAudio> open(const std::string& assetRoot);
    ~SdlAudio() override;

    bool loadSound(std::string_view file) override;
    void playSound(std::string_view file, int channel, int loops = 0) override;
    bool isChannelPlaying(int channel) const override;
    void stopChannel(int channel) override;
    void stopAll() override;

  private:
    explicit SdlAudio(std::string assetRoot) : assetRoot_(std::move(assetRoot)) {}
    Mix_Chunk* chunk(std::string_view file);

    std::string assetRoot_;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
};

}  // namespace sdl
