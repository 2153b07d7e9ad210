#pragma once

// A small synthesiser for the game's sounds: oscillators with envelopes and pitch glides, filtered
// noise, plucked strings, drums, echo and reverb, into a mono float buffer. A buffer marked as a
// loop wraps everything that runs past its end back to its start, so it loops without a seam.

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

enum class Wave { Sine, Triangle, Square, Saw };

// Attack, decay, sustain level and release, in seconds; the note holds for its length, then
// releases.
struct Envelope {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.6;
    double release = 0.1;
};

class Track {
  public:
    // A silent track of `samples` samples at `rate`; `loop` makes it circular.
    Track(long samples, int rate, bool loop);

    long size() const { return static_cast<long>(data_.size()); }
    int rate() const { return rate_; }
    double seconds() const { return static_cast<double>(data_.size()) / rate_; }

    // A note from `start` s for `length` s (plus its release) at `freq` Hz gliding to `freqEnd`
    // (0 = no glide), with `vibrato` depth in semitones at 5.5 Hz.
    void tone(double start, double length, double freq, Wave wave, double amp, Envelope env,
              double freqEnd = 0, double vibrato = 0);
    // A bell by two-operator FM (ratio, index falling with the envelope).
    void bell(double start, double freq, double amp, double decay, double ratio = 3.5, double index = 2.5);
    // A plucked string (Karplus-Strong) at `freq` ringing for `length` s.
    void pluck(double start, double freq, double amp, double length, double brightness = 0.5);
    // Noise through a one-pole filter whose cutoff glides from `cutoff` to `cutoffEnd` Hz; `highpass`
    // keeps what is above the cutoff instead.
    void noise(double start, double length, double amp, Envelope env, double cutoff, double cutoffEnd = 0,
               bool highpass = false);
    // Drums.
    void kick(double start, double amp);
    void snare(double start, double amp);
    void hat(double start, double amp, bool open = false);
    void clap(double start, double amp);
    // A short metallic clink, as of a coin.
    void clink(double start, double amp, double pitch);

    // Mixes `other` in, starting at `start` s, scaled by `gain`.
    void mix(const Track& other, double start, double gain);
    // Feedback echo of `delay` s.
    void echo(double delay, double feedback, double wet);
    // A room reverb (Schroeder: four combs and two all-passes) of `size` 0..1, mixed in at `wet`.
    void reverb(double size, double wet);
    // One-pole low-pass over the whole track.
    void lowpass(double cutoff);
    // Scales so the loudest sample is `peak` (0..1).
    void normalize(double peak);
    // Short fades at both ends against clicks (one-shot sounds only).
    void fadeEdges(double in, double out);

    // 16-bit little-endian samples, clipped softly.
    std::vector<std::int16_t> pcm() const;

  private:
    void add(long index, double value);
    double random01();

    std::vector<double> data_;
    int rate_;
    bool loop_;
    std::uint64_t seed_ = 0x9e3779b97f4a7c15ULL;
};

// Frequency of a note by MIDI number (69 = A4 = 440 Hz).
double midi(double note);

// Writes a mono 16-bit PCM RIFF/WAVE file; false when the file cannot be written.
bool writeWav(const std::string& path, const std::vector<std::int16_t>& samples, int rate);

}  // namespace assetgen
