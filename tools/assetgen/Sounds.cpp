#include "Sounds.h"

#include <array>
#include <cmath>
#include <vector>

namespace assetgen {

namespace {

// Reel stops of a spin, in seconds: one reel every 700 ms (Jungle 833 ms) after the first.
void spinBackground(Track& t, double firstStop, double step, bool wooden) {
    const double len = t.seconds();
    // Motor: a low hum rising as the reels speed up.
    t.tone(0, len - 0.1, 55, Wave::Saw, 0.08, {0.3, 0.1, 1, 0.1}, 0, 0);
    t.tone(0, len - 0.1, 110, Wave::Triangle, 0.06, {0.3, 0.1, 1, 0.1}, 0, 0.1);
    // Ticks of the symbols passing, faster at first, fewer as the reels stop.
    const double tick = wooden ? 1.0 / 14 : 1.0 / 16;
    int stopped = 0;
    for (double at = 0.05; at < len - 0.05; at += tick) {
        while (stopped < 5 && at > firstStop + stopped * step)
            ++stopped;
        const double amp = 0.22 * (5 - stopped) / 5.0 + 0.03;
        if (wooden) {
            t.tone(at, 0.01, 900, Wave::Sine, amp, {0.001, 0.02, 0, 0.02}, 600);
        } else {
            t.noise(at, 0.012, amp, {0.0005, 0.012, 0, 0.01}, 4000, 0, true);
            t.tone(at, 0.01, 1800, Wave::Square, amp * 0.15, {0.0005, 0.01, 0, 0.005});
        }
    }
    // A thunk as each reel lands, stepping up in pitch.
    for (int r = 0; r < 5; ++r) {
        const double at = std::min(firstStop + r * step - 0.03, len - 0.12);
        t.kick(at, 0.55);
        if (wooden) {
            t.tone(at, 0.06, midi(60 + r * 2), Wave::Sine, 0.35, {0.001, 0.08, 0, 0.06});
            t.tone(at, 0.06, midi(72 + r * 2), Wave::Sine, 0.12, {0.001, 0.05, 0, 0.04});
        } else {
            t.bell(at, midi(72 + r * 2), 0.18, 0.12);
        }
    }
    t.reverb(0.3, 0.2);
    t.normalize(0.8);
    t.fadeEdges(0.01, 0.04);
}

// A chord stab of brass-like saws.
void brass(Track& t, double at, double length, std::initializer_list<int> notes, double amp) {
    for (int n : notes) {
        t.tone(at, length, midi(n), Wave::Saw, amp, {0.03, 0.15, 0.7, 0.25}, 0, 0.08);
        t.tone(at, length, midi(n) * 1.003, Wave::Saw, amp * 0.7, {0.03, 0.15, 0.7, 0.25});
    }
}

// Coins raining for `length` seconds from `start`.
void coinShower(Track& t, double start, double length, double density, double amp) {
    int i = 0;
    for (double at = start; at < start + length; at += 1.0 / density, ++i) {
        const double jitter = std::fmod(i * 0.6180339, 1.0) / density;
        const double pitch = 2200 + std::fmod(i * 733.0, 1800.0);
        t.clink(at + jitter, amp * (0.6 + 0.4 * std::fmod(i * 0.37, 1.0)), pitch);
    }
}

void winLine(Track& t) {
    t.bell(0.0, midi(88), 0.5, 0.12);
    t.bell(0.06, midi(95), 0.45, 0.18);
    t.reverb(0.2, 0.25);
    t.normalize(0.75);
    t.fadeEdges(0.001, 0.03);
}

void openCanyon(Track& t) {
    // A western guitar strum up a major arpeggio, then a bright chime.
    const std::array<int, 5> notes = {52, 59, 64, 68, 71};
    for (size_t i = 0; i < notes.size(); ++i)
        t.pluck(i * 0.035, midi(notes[i]), 0.5, 0.85, 0.6);
    t.bell(0.25, midi(88), 0.25, 0.25);
    t.bell(0.32, midi(92), 0.22, 0.3);
    t.reverb(0.5, 0.35);
    t.normalize(0.8);
    t.fadeEdges(0.001, 0.08);
}

void openJungle(Track& t) {
    // Marimba up a pentatonic run over two tom hits, with a bird-like chirp.
    const std::array<int, 6> notes = {60, 62, 64, 67, 69, 72};
    for (size_t i = 0; i < notes.size(); ++i) {
        const double at = 0.12 + i * 0.08;
        t.tone(at, 0.01, midi(notes[i]), Wave::Sine, 0.45, {0.002, 0.25, 0, 0.2});
        t.tone(at, 0.01, midi(notes[i]) * 4, Wave::Sine, 0.12, {0.001, 0.05, 0, 0.05});
    }
    t.tone(0.0, 0.2, 110, Wave::Sine, 0.6, {0.001, 0.25, 0, 0.1}, 70);
    t.tone(0.1, 0.2, 147, Wave::Sine, 0.5, {0.001, 0.25, 0, 0.1}, 90);
    t.tone(0.7, 0.08, 2800, Wave::Sine, 0.15, {0.005, 0.05, 0.6, 0.03}, 4200);
    t.tone(0.82, 0.08, 3000, Wave::Sine, 0.15, {0.005, 0.05, 0.6, 0.03}, 4600);
    t.reverb(0.6, 0.35);
    t.normalize(0.8);
    t.fadeEdges(0.001, 0.08);
}

void winBig(Track& t) {
    brass(t, 0.0, 0.15, {60, 64, 67}, 0.08);
    brass(t, 0.18, 0.15, {62, 65, 69}, 0.08);
    brass(t, 0.36, 0.7, {64, 67, 72}, 0.09);
    coinShower(t, 0.1, 1.1, 28, 0.12);
    t.reverb(0.5, 0.3);
    t.normalize(0.85);
    t.fadeEdges(0.001, 0.15);
}

void winHuge(Track& t) {
    const std::array<std::array<int, 3>, 4> chords = {
        {{55, 60, 64}, {57, 62, 65}, {59, 62, 67}, {60, 64, 72}}};
    for (size_t i = 0; i < chords.size(); ++i) {
        const double at = i * 0.2;
        const double len = i + 1 == chords.size() ? 1.4 : 0.16;
        brass(t, at, len, {chords[i][0], chords[i][1], chords[i][2]}, 0.07);
        t.kick(at, 0.4);
    }
    t.noise(0.3, 1.6, 0.12, {0.8, 0.2, 0.6, 0.5}, 6000, 0, true);
    coinShower(t, 0.15, 2.0, 34, 0.11);
    t.reverb(0.6, 0.3);
    t.normalize(0.88);
    t.fadeEdges(0.001, 0.25);
}

void megaWin(Track& t) {
    // Timpani roll into a big fanfare, coins and a shimmering top.
    for (int i = 0; i < 14; ++i)
        t.tone(i * 0.035, 0.05, 73, Wave::Sine, 0.2 + i * 0.02, {0.001, 0.1, 0, 0.05}, 60);
    t.kick(0.5, 0.8);
    brass(t, 0.5, 0.25, {60, 64, 67, 72}, 0.06);
    brass(t, 0.8, 0.25, {62, 65, 69, 74}, 0.06);
    brass(t, 1.1, 1.3, {64, 67, 72, 76}, 0.065);
    t.kick(1.1, 0.8);
    for (int i = 0; i < 8; ++i)
        t.bell(1.1 + i * 0.09, midi(84 + (i % 4) * 3), 0.15, 0.3);
    coinShower(t, 0.55, 2.2, 36, 0.1);
    t.noise(1.1, 1.5, 0.1, {0.01, 1.2, 0.2, 0.4}, 8000, 0, true);
    t.reverb(0.7, 0.32);
    t.normalize(0.9);
    t.fadeEdges(0.001, 0.3);
}

void superCanyon(Track& t) {
    // A desert wind whoosh sweeping up, a rising tone and a thunder rumble.
    t.noise(0.0, 1.0, 0.5, {0.3, 0.4, 0.6, 0.3}, 300, 3500);
    t.tone(0.0, 1.0, 180, Wave::Saw, 0.12, {0.2, 0.3, 0.8, 0.25}, 720);
    t.tone(0.0, 1.0, 90, Wave::Sine, 0.3, {0.05, 0.5, 0.5, 0.3}, 45);
    t.bell(0.55, midi(84), 0.2, 0.25);
    t.reverb(0.7, 0.3);
    t.normalize(0.85);
    t.fadeEdges(0.005, 0.2);
}

void wildJungle(Track& t) {
    // A magic shimmer: a cloud of sines gliding upwards over a drum hit.
    for (int i = 0; i < 10; ++i) {
        const double f = midi(72 + i * 2);
        t.tone(0.02 * i, 0.5, f, Wave::Sine, 0.06, {0.05, 0.3, 0.5, 0.3}, f * 2);
    }
    t.kick(0.0, 0.6);
    t.tone(0.0, 0.3, 196, Wave::Triangle, 0.3, {0.001, 0.3, 0, 0.1}, 98);
    t.reverb(0.7, 0.4);
    t.normalize(0.85);
    t.fadeEdges(0.001, 0.15);
}

void superJungle(Track& t) {
    // A deep whoomp and a sparkle on top.
    t.tone(0.0, 0.35, 220, Wave::Sine, 0.7, {0.002, 0.35, 0, 0.1}, 45);
    t.noise(0.0, 0.3, 0.25, {0.01, 0.3, 0, 0.1}, 2500, 300);
    for (int i = 0; i < 4; ++i)
        t.bell(0.08 + i * 0.06, midi(91 + i * 2), 0.15, 0.15);
    t.reverb(0.5, 0.3);
    t.normalize(0.85);
    t.fadeEdges(0.001, 0.1);
}

void freeSpinMusic(Track& t) {
    const double beat = t.seconds() / 32;  // 8 bars of 4 beats
    // I - V - vi - IV twice, in D major, upbeat.
    const std::array<std::array<int, 4>, 4> prog = {
        {{38, 62, 66, 69}, {45, 61, 64, 69}, {47, 62, 66, 71}, {43, 62, 67, 71}}};
    const std::array<int, 16> lead = {74, 78, 81, 78, 76, 73, 76, 81, 78, 74, 78, 83, 79, 76, 74, 71};
    for (int bar = 0; bar < 8; ++bar) {
        const auto& c = prog[static_cast<size_t>(bar % 4)];
        const double b0 = bar * 4 * beat;
        for (int q = 0; q < 4; ++q) {
            const double at = b0 + q * beat;
            t.kick(at, 0.55);
            if (q % 2 == 1)
                t.clap(at, 0.25);
            t.hat(at + beat / 2, 0.12, q == 3);
            t.hat(at, 0.06);
            // Offbeat bass and plucked chord stabs.
            t.tone(at + beat / 2, beat * 0.4, midi(c[0]), Wave::Saw, 0.16, {0.005, 0.1, 0.6, 0.05});
            t.tone(at + beat / 2, beat * 0.4, midi(c[0] - 12), Wave::Sine, 0.25, {0.005, 0.1, 0.7, 0.05});
            for (int n = 1; n < 4; ++n)
                t.pluck(at + beat / 2, midi(c[static_cast<size_t>(n)]), 0.12, beat * 0.8, 0.7);
        }
        // Arpeggiated lead in eighths, bells.
        for (int e = 0; e < 8; ++e) {
            const int note = lead[static_cast<size_t>((bar % 2) * 8 + e)];
            t.bell(b0 + e * beat / 2, midi(note), 0.09, 0.18, 2.0, 1.2);
        }
    }
    t.echo(beat * 0.75, 0.3, 0.25);
    t.reverb(0.5, 0.2);
    t.normalize(0.8);
}

void lobbyMusic(Track& t) {
    const double beat = t.seconds() / 32;  // 8 bars of 4 beats
    // A relaxed lounge progression: Fmaj7 - Em7 - Dm7 - Cmaj7 (as root and three upper notes).
    const std::array<std::array<int, 4>, 4> prog = {
        {{41, 64, 69, 72}, {40, 62, 67, 71}, {38, 60, 65, 69}, {36, 59, 64, 67}}};
    const std::array<int, 32> melody = {76, 0, 79, 77, 76, 0, 74, 0, 74, 0, 77, 76, 74, 0, 72, 0,
                                        72, 0, 76, 74, 72, 0, 69, 0, 71, 0, 72, 74, 76, 0, 0,  0};
    for (int bar = 0; bar < 8; ++bar) {
        const auto& c = prog[static_cast<size_t>(bar % 4)];
        const double b0 = bar * 4 * beat;
        // Electric piano chords on beats 1 and 3 (FM bells with a soft ratio).
        for (int half = 0; half < 2; ++half) {
            for (int n = 1; n < 4; ++n)
                t.bell(b0 + half * 2 * beat, midi(c[static_cast<size_t>(n)]), 0.08, 0.9, 1.0, 0.8);
        }
        // Walking bass.
        const std::array<int, 4> walk = {0, 7, 12, 7};
        for (int q = 0; q < 4; ++q) {
            t.tone(b0 + q * beat, beat * 0.8, midi(c[0] + walk[static_cast<size_t>(q)]), Wave::Sine, 0.28,
                   {0.01, 0.2, 0.6, 0.1});
            t.hat(b0 + q * beat + beat * 0.66, 0.05);
            t.noise(b0 + q * beat, beat * 0.5, 0.03, {0.01, 0.2, 0.3, 0.1}, 5000, 0, true);  // brushes
        }
        t.kick(b0, 0.3);
        t.kick(b0 + 2.5 * beat, 0.2);
        // Vibraphone melody in eighths, played on odd bars and answered on even ones an octave up.
        for (int e = 0; e < 8; ++e) {
            const int note = melody[static_cast<size_t>((bar % 4) * 8 + e)];
            if (note == 0)
                continue;
            t.tone(b0 + e * beat / 2, beat * 0.4, midi(note + (bar >= 4 ? 12 : 0)), Wave::Sine, 0.1,
                   {0.003, 0.4, 0.2, 0.4}, 0, 0.12);
        }
    }
    t.echo(beat * 1.5, 0.25, 0.2);
    t.reverb(0.8, 0.3);
    t.normalize(0.7);
}

}  // namespace

std::map<std::string, Composer, std::less<>> soundComposers() {
    return {
        {"assets/sound/openSound.wav", openCanyon},
        {"assets/sound/openSoundJungle.wav", openJungle},
        {"assets/sound/spinBackgroundSound.wav", [](Track& t) { spinBackground(t, 0.7333, 0.7, false); }},
        {"assets/sound/spinBackgroundSoundJungle.wav",
         [](Track& t) { spinBackground(t, 0.8667, 0.8333, true); }},
        {"assets/sound/winLineSound.wav", winLine},
        {"assets/sound/winBigSound.wav", winBig},
        {"assets/sound/winHugeSound.wav", winHuge},
        {"assets/sound/megaWinSound.wav", megaWin},
        {"assets/sound/superSpinBackSoundCanyon.wav", superCanyon},
        {"assets/sound/wildSoundJungle.wav", wildJungle},
        {"assets/sound/superSpinSoundJungle.wav", superJungle},
        {"assets/sound/freespinSound.wav", freeSpinMusic},
        {"assets/sound/menubackground.wav", lobbyMusic},
    };
}

}  // namespace assetgen
