#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/Audio.h"

// One sound started: for the headless driver's "sounds".
struct SoundPlay {
    int channel;
    std::string file;
    int loops;
};

// A channel that plays now and the level, in percent, it plays at.
struct ChannelVolume {
    int channel;
    std::string file;
    int volume;
};

// The audio of the platform: every play is logged, so a script can see what was started, and the
// music and effects levels are kept with the kind of sound each channel last played, so a script can
// see the level every playing channel sounds at.
class LoggedAudio : public Audio {
  public:
    // The plays since the last call, oldest first.
    std::vector<SoundPlay> takePlays() {
        std::vector<SoundPlay> plays;
        plays.swap(plays_);
        return plays;
    }

    void setVolumes(int musicPercent, int effectsPercent) override {
        musicVolume_ = std::clamp(musicPercent, 0, 100);
        effectsVolume_ = std::clamp(effectsPercent, 0, 100);
        for (const auto& [channel, kind] : channels_)
            applyVolume(channel, volumeOf(kind.music));
    }
    int musicVolume() const { return musicVolume_; }
    int effectsVolume() const { return effectsVolume_; }

    // Every channel playing now, lowest first, with the level it plays at.
    std::vector<ChannelVolume> playingVolumes() const {
        std::vector<ChannelVolume> playing;
        for (const auto& [channel, kind] : channels_) {
            if (isChannelPlaying(channel))
                playing.push_back({channel, kind.file, volumeOf(kind.music)});
        }
        return playing;
    }

  protected:
    void logPlay(std::string_view file, int channel, int loops) {
        plays_.push_back({channel, std::string(file), loops});
    }
    // Called once a play has its channel (1 based): remembers what it plays and applies its level.
    // Returns that level in percent.
    int startChannel(int channel, std::string_view file, int loops) {
        const bool music = isMusic(loops);
        channels_[channel] = {std::string(file), music};
        const int volume = volumeOf(music);
        applyVolume(channel, volume);
        return volume;
    }
    // Sets the level of one channel in the backend's mixer; percent is 0 to 100.
    virtual void applyVolume(int /*channel*/, int /*percent*/) {}

  private:
    struct ChannelKind {
        std::string file;
        bool music = false;
    };
    int volumeOf(bool music) const { return music ? musicVolume_ : effectsVolume_; }

    std::vector<SoundPlay> plays_;
    std::map<int, ChannelKind> channels_;
    int musicVolume_ = 100;
    int effectsVolume_ = 100;
};
