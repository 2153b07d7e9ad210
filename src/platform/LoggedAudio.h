#pragma once

#include <string>
#include <vector>

#include "platform/Audio.h"

// One sound started: for the headless driver's "sounds".
struct SoundPlay {
    int channel;
    std::string file;
    int loops;
};

// The audio of the platform: every play is logged, so a script can see what was started.
class LoggedAudio : public Audio {
  public:
    // The plays since the last call, oldest first.
    std::vector<SoundPlay> takePlays() {
        std::vector<SoundPlay> plays;
        plays.swap(plays_);
        return plays;
    }

  protected:
    void logPlay(std::string_view file, int channel, int loops) {
        plays_.push_back({channel, std::string(file), loops});
    }

  private:
    std::vector<SoundPlay> plays_;
};
