/*
 * Simulates sound channels by time alone: playing a sound stores when its channel will fall idle,
 * and asking whether it plays compares that with the runtime's clock. Nothing has to run when a
 * sound ends, so a finished channel keeps its entry until it is reused or stopped.
 */
#include "platform/headless/HeadlessAudio.h"

#include "platform/Runtime.h"

HeadlessAudio::HeadlessAudio(Runtime& runtime, std::function<double(const std::string&)> lengthMs)
    : runtime_(runtime), lengthMs_(std::move(lengthMs)) {}

double HeadlessAudio::lengthOf(std::string_view file) {
    const auto it = lengths_.find(file);
    if (it != lengths_.end())
        return it->second;
    const double ms = lengthMs_ ? lengthMs_(std::string(file)) : -1;
    // Unknown lengths are kept too, so lengthMs_ is asked once per file.
    lengths_.emplace(std::string(file), ms);
    return ms;
}

bool HeadlessAudio::loadSound(std::string_view file) {
    return lengthOf(file) >= 0;
}

void HeadlessAudio::playSound(std::string_view file, int channel, int loops) {
    if (channel <= 0) {
        channel = 1;
        while (isChannelPlaying(channel))
            ++channel;
    }
    logPlay(file, channel, loops);
    startChannel(channel, file, loops);
    const double length = std::max(0.0, lengthOf(file));
    const double now = runtime_.msSinceStart();
    Playing p;
    p.start = now;
    if (loops == kLoopForever && length > 0) {
        p.end = -1;
    } else {
        // loops counts the repeats after the first play: 800 ms with 2 loops lasts 2400 ms. An
        // endless loop of length 0 also lands here and ends at once.
        p.end = now + length * (1 + std::max(0, loops));
    }
    channels_[channel] = p;
}

bool HeadlessAudio::isChannelPlaying(int channel) const {
    const auto it = channels_.find(channel);
    if (it == channels_.end())
        return false;
    return it->second.end < 0 || runtime_.msSinceStart() < it->second.end;
}

void HeadlessAudio::stopChannel(int channel) {
    channels_.erase(channel);
}

void HeadlessAudio::stopAll() {
    channels_.clear();
}
