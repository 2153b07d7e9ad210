#pragma once

#include <string>
#include <string_view>

// Sound on numbered channels (1 based). Files are paths under the assets folder, as the game names
// them ("assets/sound/openSound.wav"); a file is decoded once and kept.
class Audio {
  public:
    static constexpr int kLoopForever = -1;

    virtual ~Audio() = default;
    // Decodes a sound ahead of its first play; false when the file is missing or undecodable.
    virtual bool loadSound(std::string_view file) = 0;
    // Plays file on channel, replacing what the channel played. loops: extra plays after the first,
    // kLoopForever to loop until stopped.
    virtual void playSound(std::string_view file, int channel, int loops = 0) = 0;
    virtual bool isChannelPlaying(int channel) const = 0;
    virtual void stopChannel(int channel) = 0;
    virtual void stopAll() = 0;

    // Music is what plays looped until stopped (the lobby music, the free-spin and super-spin music);
    // every other play is an effect.
    static constexpr bool isMusic(int loops) { return loops == kLoopForever; }
    // The levels, in percent (0 to 100, clamped), that music and effects sound at: applied at once to
    // what plays and to every later play. At 0 a channel still plays, silently. Until called both are
    // at 100; a backend without levels ignores it.
    virtual void setVolumes(int /*musicPercent*/, int /*effectsPercent*/) {}
};
