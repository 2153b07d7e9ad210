#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/LoggedAudio.h"

struct Mix_Chunk;

namespace sdl {

// Sound through SDL2_mixer: game channel n is mixer channel n. Files are resolved under the asset
// root and decoded once; one that cannot be decoded is reported once on stderr and plays nothing; a
// missing one is reported once and looked for again at each play (a package may bring it later). The music
// and effects levels are each channel's mixer volume, set as a sound starts and again when they change.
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

    // The mixer's level of channel now, 0 to mixerLevel(100); -1 for a channel the game does not use.
    int mixerVolume(int channel) const;
    // A level in percent as the mixer's level (0 to MIX_MAX_VOLUME, rounded).
    static int mixerLevel(int percent);

  protected:
    void applyVolume(int channel, int percent) override;

  private:
    explicit SdlAudio(std::string assetRoot) : assetRoot_(std::move(assetRoot)) {}
    Mix_Chunk* chunk(std::string_view file);

    std::string assetRoot_;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    std::set<std::string, std::less<>> missing_;  // reported once each
};

}  // namespace sdl
