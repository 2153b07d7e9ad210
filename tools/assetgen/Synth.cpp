/*
 * Renders sounds by adding samples into a Track's buffer and turns the result into 16-bit WAV
 * data. The generators work in seconds, convert to sample indices with the track's rate and put
 * each sample through add, which decides whether it wraps or is dropped; the drums are presets
 * built from tone and noise. The effects rework the whole buffer, so they affect only what was
 * added before they were called. Noise and plucks draw on one generator state per track, so the
 * order of calls changes their exact samples. pcm does the final conversion, and its result goes
 * to writeWav.
 */
#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

namespace assetgen {

namespace {

// Phase counts cycles, not radians, and only its fractional part matters, so callers can let it
// grow without limit. The triangle starts at -1, crosses 0 at p = 0.25 and peaks at 1 at p = 0.5.
double oscillator(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(2 * M_PI * p);
        case Wave::Triangle:
            return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        case Wave::Square:
            // Square swings to 0.8 where the other shapes reach 1, so equal amp values give it a
            // lower peak.
            return p < 0.5 ? 0.8 : -0.8;
        case Wave::Saw:
            return 2 * p - 1;
    }
    return 0;
}

// Gives the gain at t seconds into a note held for length seconds. A zero attack or decay never
// divides by zero, because its branch cannot then be entered.
double envelopeAt(const Envelope& e, double t, double length) {
    if (t < 0)
        return 0;
    double level;
    if (t < e.attack) {
        level = t / e.attack;
    } else if (t < e.attack + e.decay) {
        level = 1 - (1 - e.sustain) * (t - e.attack) / e.decay;
    } else {
        level = e.sustain;
    }
    // This overrides the level found above once the note has ended. With attack 0.1, length 0.05
    // and release 0.1, the note stops at level 0.5, and at t = 0.1 half the release has passed,
    // giving 0.25. Starting from the sustain level instead would make short notes jump.
    if (t > length) {
        const double r = (t - length) / std::max(1e-4, e.release);
        if (r >= 1)
            return 0;
        // Release from the level held at the end of the note.
        const double held = length < e.attack ? length / e.attack
                            : length < e.attack + e.decay
                                ? 1 - (1 - e.sustain) * (length - e.attack) / e.decay
                                : e.sustain;
        level = held * (1 - r);
    }
    return level;
}

// Writes the lowest byte first by shifting, so the file's byte order does not depend on the
// host's.
void put32(std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xff));
    out.put(static_cast<char>(v >> 8));
}

}  // namespace

// Each 12 steps double the frequency, so 81 gives 880 Hz and 57 gives 220 Hz. Fractional notes
// give pitches between the keys.
double midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

Track::Track(long samples, int rate, bool loop)
    : data_(static_cast<size_t>(samples), 0.0), rate_(rate), loop_(loop) {}

// All generators and mix write through here, so they need no bounds checks of their own.
void Track::add(long index, double value) {
    const long n = size();
    if (loop_) {
        // In C++ the remainder keeps the sign of a negative index, hence the second step: with n =
        // 100, -3 becomes -3, then 97, and 250 becomes 50.
        index = ((index % n) + n) % n;
    } else if (index < 0 || index >= n) {
        return;
    }
    data_[static_cast<size_t>(index)] += value;
}

// Each track starts from the same seed, so two tracks given the same calls get identical noise.
double Track::random01() {
    // splitmix64: deterministic noise, the same on every build.
    seed_ += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = seed_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    // Keeping the top 53 bits and dividing by 2^53 fills a double's precision exactly and gives a
    // value from 0 up to but not including 1.
    return static_cast<double>(z >> 11) / 9007199254740992.0;
}

void Track::tone(double start, double length, double freq, Wave wave, double amp, Envelope env,
                 double freqEnd, double vibrato) {
    const long first = std::lround(start * rate_);
    // The release is rendered after the note's length, so a tone takes up length + release seconds
    // of the track.
    const long count = std::lround((length + env.release) * rate_);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate_;
        double f =
            freqEnd > 0 ? freq * std::pow(freqEnd / freq, std::min(1.0, t / std::max(1e-4, length))) : freq;
        if (vibrato > 0)
            f *= std::pow(2.0, vibrato * std::sin(2 * M_PI * 5.5 * t) / 12.0);
        // Phase is summed step by step because f can change with every sample; computing it as f *
        // t would make the pitch wrong during a glide or vibrato.
        phase += f / rate_;
        add(first + i, amp * envelopeAt(env, t, length) * oscillator(wave, phase));
    }
}

void Track::bell(double start, double freq, double amp, double decay, double ratio, double index) {
    const long first = std::lround(start * rate_);
    // After four decay times the level is down to e^-4, about 2% of the peak, so the cut there is
    // small.
    const long count = std::lround(decay * 4 * rate_);
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate_;
        const double e = std::exp(-t / decay) * std::min(1.0, t / 0.002);
        // The modulation fades twice as fast as the loudness: at t = decay the level is at 37% but
        // the modulation at 14%, so the bell starts bright and ends close to a plain sine.
        const double mod = index * std::exp(-t / (decay * 0.5)) * std::sin(2 * M_PI * freq * ratio * t);
        add(first + i, amp * e * std::sin(2 * M_PI * freq * t + mod));
    }
}

void Track::pluck(double start, double freq, double amp, double length, double brightness) {
    // The ring holds one cycle, so its whole-sample length sets the pitch: at 44100 Hz, 440 Hz
    // rounds to 100 samples and sounds at 441 Hz. High notes are detuned the most.
    const int period = std::max(2, static_cast<int>(std::lround(rate_ / freq)));
    std::vector<double> ring(static_cast<size_t>(period));
    for (auto& v : ring)
        v = random01() * 2 - 1;
    const long first = std::lround(start * rate_);
    const long count = std::lround(length * rate_);
    // Brightness 0 averages neighbouring samples equally, which dulls the string fastest; 1 keeps
    // 99% of the sample itself and rings bright for longer.
    const double blend = 0.5 + brightness * 0.49;
    double prev = 0;
    for (long i = 0; i < count; ++i) {
        const size_t k = static_cast<size_t>(i % period);
        const double out = ring[k];
        const double next = ring[(k + 1) % static_cast<size_t>(period)];
        ring[k] = 0.996 * (blend * out + (1 - blend) * next);
        // The last 400 samples ramp down so that a string still ringing does not stop with a
        // click.
        const double fade = i > count - 400 ? static_cast<double>(count - i) / 400 : 1.0;
        // This smoothing shapes only the output. It is not fed back into the ring, so it does not
        // shorten the decay.
        prev = 0.7 * out + 0.3 * prev;
        add(first + i, amp * prev * fade);
    }
}

void Track::noise(double start, double length, double amp, Envelope env, double cutoff, double cutoffEnd,
                  bool highpass) {
    const long first = std::lround(start * rate_);
    const long count = std::lround((length + env.release) * rate_);
    double low = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate_;
        const double c =
            cutoffEnd > 0 ? cutoff * std::pow(cutoffEnd / cutoff, std::min(1.0, t / length)) : cutoff;
        // Converts the cutoff to a one-pole coefficient between 0 and 1; 3000 Hz at a rate of
        // 44100 gives about 0.35.
        const double k = 1 - std::exp(-2 * M_PI * c / rate_);
        const double white = random01() * 2 - 1;
        low += k * (white - low);
        const double v = highpass ? white - low : low * 1.8;
        add(first + i, amp * envelopeAt(env, t, length) * v);
    }
}

void Track::kick(double start, double amp) {
    // The pitch drops from 150 to 42 Hz over the note. With sustain 0 the level reaches zero at
    // 0.161 s, before the note's end, so the release adds only silence.
    tone(start, 0.18, 150, Wave::Sine, amp, {0.001, 0.16, 0.0, 0.05}, 42);
    noise(start, 0.01, amp * 0.3, {0.0005, 0.01, 0, 0.005}, 3000);
}

void Track::snare(double start, double amp) {
    tone(start, 0.08, 220, Wave::Triangle, amp * 0.5, {0.001, 0.08, 0, 0.03}, 160);
    // The 0 turns the cutoff glide off and is there to reach the highpass argument after it.
    noise(start, 0.12, amp, {0.001, 0.12, 0, 0.05}, 1800, 0, true);
}

void Track::hat(double start, double amp, bool open) {
    const double len = open ? 0.18 : 0.035;
    noise(start, len, amp, {0.0005, len, 0, 0.02}, 7000, 0, true);
}

// Three short bursts 11 ms apart overlap slightly, since each lasts 30 ms with its release, and
// lead into a longer one at 33 ms.
void Track::clap(double start, double amp) {
    for (int i = 0; i < 3; ++i)
        noise(start + i * 0.011, 0.02, amp * 0.7, {0.0005, 0.02, 0, 0.01}, 1200, 0, true);
    noise(start + 0.033, 0.15, amp, {0.001, 0.15, 0, 0.05}, 1500, 0, true);
}

void Track::clink(double start, double amp, double pitch) {
    const std::array<double, 4> partials = {1.0, 2.76, 5.4, 8.93};
    const std::array<double, 4> gains = {1.0, 0.6, 0.35, 0.2};
    for (size_t p = 0; p < partials.size(); ++p) {
        // The held part is just 2 ms at sustain 1, so the ring is nearly all release. Higher
        // partials die sooner: 0.12 s for the first, about 0.043 s for the last.
        tone(start, 0.002, pitch * partials[p], Wave::Sine, amp * gains[p],
             {0.001, 0.001, 1, 0.12 / (1 + p * 0.6)});
    }
}

// Samples are copied one for one without resampling, so both tracks need the same rate to keep
// pitch and length.
void Track::mix(const Track& other, double start, double gain) {
    const long first = std::lround(start * rate_);
    for (long i = 0; i < other.size(); ++i)
        add(first + i, gain * other.data_[static_cast<size_t>(i)]);
}

void Track::echo(double delay, double feedback, double wet) {
    const long d = std::max(1L, std::lround(delay * rate_));
    const long n = size();
    std::vector<double> out(data_);
    // A loop runs twice so the echoes of its end reach its start.
    const int passes = loop_ ? 2 : 1;
    std::vector<double> line(static_cast<size_t>(d), 0.0);
    for (int pass = 0; pass < passes; ++pass) {
        for (long i = 0; i < n; ++i) {
            const size_t k = static_cast<size_t>(i % d);
            // The slot is read before it is overwritten, which makes the delay d samples. A single
            // click comes back at wet, then at wet * feedback, and so on.
            const double delayed = line[k];
            line[k] = data_[static_cast<size_t>(i)] + delayed * feedback;
            if (pass == passes - 1)
                out[static_cast<size_t>(i)] = data_[static_cast<size_t>(i)] + wet * delayed;
        }
    }
    data_ = out;
}

void Track::reverb(double size, double wet) {
    const std::array<double, 4> combs = {0.0297, 0.0371, 0.0411, 0.0437};
    const std::array<double, 2> allpasses = {0.005, 0.0017};
    // Sizes 0 to 1 give feedback from 0.7 to 0.95. It must stay below 1 or the combs would grow
    // instead of dying away.
    const double feedback = 0.7 + 0.25 * size;
    const long n = this->size();
    std::vector<std::vector<double>> combLines, apLines;
    for (double c : combs)
        combLines.emplace_back(static_cast<size_t>(std::lround(c * rate_ * (0.6 + size))), 0.0);
    for (double a : allpasses)
        apLines.emplace_back(static_cast<size_t>(std::lround(a * rate_)), 0.0);
    // Positions and damping state carry over from the first pass to the second, so a loop's tail
    // runs on across the seam.
    std::vector<size_t> combPos(combs.size(), 0), apPos(allpasses.size(), 0);
    std::vector<double> damp(combs.size(), 0.0);
    std::vector<double> out(data_);
    const int passes = loop_ ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (long i = 0; i < n; ++i) {
            const double in = data_[static_cast<size_t>(i)];
            double sum = 0;
            for (size_t c = 0; c < combs.size(); ++c) {
                auto& line = combLines[c];
                const double y = line[combPos[c]];
                // Averaging with the previous value inside the feedback path removes more treble
                // on each trip round the comb.
                damp[c] = 0.6 * y + 0.4 * damp[c];
                line[combPos[c]] = in + damp[c] * feedback;
                combPos[c] = (combPos[c] + 1) % line.size();
                sum += y;
            }
            double y = sum * 0.25;
            for (size_t a = 0; a < allpasses.size(); ++a) {
                auto& line = apLines[a];
                const double buf = line[apPos[a]];
                const double v = -0.5 * y + buf;
                line[apPos[a]] = y + 0.5 * buf;
                apPos[a] = (apPos[a] + 1) % line.size();
                y = v;
            }
            if (pass == passes - 1)
                out[static_cast<size_t>(i)] = in * (1 - wet * 0.3) + y * wet;
        }
    }
    data_ = out;
}

void Track::lowpass(double cutoff) {
    const double k = 1 - std::exp(-2 * M_PI * cutoff / rate_);
    // A loop starts from its last sample and then runs twice, so the filter enters the kept pass
    // with the state it had at the end.
    double y = loop_ && !data_.empty() ? data_.back() : 0;
    const int passes = loop_ ? 2 : 1;
    std::vector<double> out(data_);
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < data_.size(); ++i) {
            y += k * (data_[i] - y);
            if (pass == passes - 1)
                out[i] = y;
        }
    }
    data_ = out;
}

void Track::normalize(double peak) {
    double m = 0;
    for (double v : data_)
        m = std::max(m, std::abs(v));
    // A silent or empty track is left alone, which also avoids dividing by zero.
    if (m <= 0)
        return;
    for (double& v : data_)
        v *= peak / m;
}

// The first and last samples become exactly 0 for non-zero fade times. On a track shorter than
// both fades together they overlap and multiply.
void Track::fadeEdges(double in, double out) {
    const long a = std::lround(in * rate_), b = std::lround(out * rate_), n = size();
    for (long i = 0; i < std::min(a, n); ++i)
        data_[static_cast<size_t>(i)] *= static_cast<double>(i) / a;
    for (long i = 0; i < std::min(b, n); ++i)
        data_[static_cast<size_t>(n - 1 - i)] *= static_cast<double>(i) / b;
}

std::vector<std::int16_t> Track::pcm() const {
    std::vector<std::int16_t> out(data_.size());
    for (size_t i = 0; i < data_.size(); ++i) {
        // Dividing by tanh(1.1) maps 1 to 1, while quiet samples gain about 1.37 times: 0.5
        // becomes about 0.63. Peaks above 1 are caught by the clamp below, which keeps the cast
        // within 16 bits.
        const double v = std::tanh(data_[i] * 1.1) / std::tanh(1.1);
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
    }
    return out;
}

bool writeWav(const std::string& path, const std::vector<std::int16_t>& samples, int rate) {
    std::ofstream out(path, std::ios::binary);
    if (!out)
        return false;
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data header make 36.
    put32(out, 36 + bytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per sample frame: one channel of two bytes.
    put32(out, static_cast<std::uint32_t>(rate * 2));
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    for (std::int16_t s : samples)
        put16(out, static_cast<std::uint16_t>(s));
    return static_cast<bool>(out);
}

}  // namespace assetgen
