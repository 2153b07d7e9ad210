#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/LoggedAudio.h"

class Runtime;

// Audio on the runtime's clock with no sound card: a channel plays for its sound's length, times the
// number of plays, and a looped one until stopped, so "is channel 1 idle" answers the same in every
// run. Channel 0 takes the lowest idle channel from 1 up. A sound whose length is unknown (missing
// or undecodable file) plays for 0 ms. Levels are only recorded (LoggedAudio::playingVolumes): a
// channel at 0 % is still busy for its sound's length.
class HeadlessAudio : public LoggedAudio {
  public:
    // lengthMs gives a sound file's length in ms, or a negative number when it cannot be decoded.
    HeadlessAudio(Runtime& runtime, std::function<double(const std::string&)> lengthMs);

    bool loadSound(std::string_view file) override;
    void playSound(std::string_view file, int channel, int loops = 0) override;
    bool isChannelPlaying(int channel) const override;
    void stopChannel(int channel) override;
    void stopAll() override;

  private:
    struct Playing {
        double start = 0;
        double end = 0;  // < 0: looped until stopped
    };
    double lengthOf(std::string_view file);

    Runtime& runtime_;
    std::function<double(const std::string&)> lengthMs_;
    std::map<std::string, double, std::less<>> lengths_;
    std::map<int, Playing> channels_;
};
