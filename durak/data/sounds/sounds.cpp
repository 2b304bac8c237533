#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace durak::sounds {
namespace {

constexpr double kFs = kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

int samplesFor(double seconds) {
    return static_cast<int>(std::lround(seconds * kFs));
}

// One card hitting cloth: a bright crack of filtered noise over a short papery body and a
// low thump, all gone within a few tens of milliseconds. `brightness` (0..1) opens the
// crack's filter; `length` is in seconds.
std::vector<double> slap(Noise& noise, double length, double brightness) {
    const int n = samplesFor(length);
    std::vector<double> out(n, 0.0);
    Svf crack, body, rumble, soften;
    soften.tune(6500.0, 0.6, kFs); // takes the hiss off: cloth, not a whip
    crack.tune(1800.0 + 2400.0 * brightness, 0.7, kFs);
    body.tune(700.0 + 400.0 * brightness, 1.6, kFs);
    rumble.tune(160.0, 0.7, kFs);
    const double attack = 0.0015 * kFs;
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = i / kFs;
        const double w = noise.next();
        const double onset = i < attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * i / attack) : 1.0;
        const double crackPart = crack.process(w).band * std::exp(-t / 0.006);
        const double bodyPart = body.process(w).band * std::exp(-t / 0.014);
        const double lowPart = rumble.process(w).low * std::exp(-t / 0.010);
        // The thump falls in pitch as the card settles.
        const double f = 90.0 + 70.0 * std::exp(-t / 0.01);
        phase += kTwoPi * f / kFs;
        const double thump = std::sin(phase) * std::exp(-t / 0.012);
        const double mix = 1.1 * crackPart + 1.4 * bodyPart + 1.5 * lowPart + 0.35 * thump;
        out[i] = onset * soften.process(mix).low;
    }
    return out;
}

std::vector<double> finishNoisy(std::vector<double> x, double fadeIn, double fadeOut) {
    removeDc(x, kFs);
    fadeEnds(x, samplesFor(fadeIn), samplesFor(fadeOut));
    return x;
}

Wave cardOnTable(std::uint64_t seed) {
    Noise noise(seed);
    return toPcm16(finishNoisy(slap(noise, 0.062, 0.6), 0.0015, 0.008), kSampleRate, kPeak);
}

// Cards swept off the table: band-passed noise whose centre rises and falls again while
// the level swells and dies away.
Wave discard(std::uint64_t seed) {
    Noise noise(seed);
    const int n = samplesFor(0.26);
    std::vector<double> x(n, 0.0);
    Svf sweep, air;
    air.tune(5000.0, 0.6, kFs);
    for (int i = 0; i < n; ++i) {
        const double u = static_cast<double>(i) / n;
        const double centre = 450.0 * std::pow(7.0, std::sin(std::numbers::pi * std::pow(u, 0.8)));
        sweep.tune(centre, 1.3, kFs);
        const double w = noise.next();
        // Level: quick swell, longer tail (peaks at about a third of the length).
        const double level = std::pow(std::sin(std::numbers::pi * std::pow(u, 0.6)), 2.0);
        x[i] = level * (sweep.process(w).band + 0.15 * air.process(w).high);
    }
    return toPcm16(finishNoisy(std::move(x), 0.004, 0.012), kSampleRate, kPeak);
}

// A handful of cards gathered up: quick slaps at slightly uneven intervals, fading a
// little, with a firmer last one as the pile is squared.
Wave takeTable(std::uint64_t seed) {
    Noise noise(seed);
    const int count = 7;
    const double spacing = 0.034;
    const double slapLength = 0.05;
    const double lastLength = 0.07;
    std::vector<double> x(samplesFor(spacing * (count + 1) + lastLength), 0.0);
    double onset = 0.0;
    std::size_t end = 0;
    for (int k = 0; k < count; ++k) {
        const bool last = k == count - 1;
        const double brightness = 0.35 + 0.5 * noise.unit();
        std::vector<double> s = slap(noise, last ? lastLength : slapLength, brightness);
        fadeEnds(s, 1, samplesFor(0.006));
        const double gain = last ? 1.0 : 0.85 - 0.04 * k + 0.1 * noise.unit();
        const std::size_t start = static_cast<std::size_t>(samplesFor(onset));
        for (std::size_t i = 0; i < s.size() && start + i < x.size(); ++i) {
            x[start + i] += gain * s[i];
        }
        end = std::min(x.size(), start + s.size());
        onset += spacing * (0.8 + 0.4 * noise.unit());
        if (k == count - 2) onset += 0.01; // a breath before the pile is squared
    }
    x.resize(end); // nothing after the last slap
    return toPcm16(finishNoisy(std::move(x), 0.0015, 0.008), kSampleRate, kPeak);
}

struct Note {
    double start;  // seconds
    double freq;   // Hz
    double length; // seconds until the note is released
    double decay;  // seconds, time constant of the ringing
    double gain;
};

// Adds a tone with the given harmonic weights, a soft attack, an exponential ring and a
// short release. `vibrato` is a depth in semitones; `bendTo` (a frequency ratio, 1 for
// none) glides the pitch over the note's length.
void addTone(std::vector<double>& x, const Note& note, const std::vector<double>& harmonics,
             double vibrato, double bendTo) {
    const int start = samplesFor(note.start);
    const int len = samplesFor(note.length);
    const int release = samplesFor(0.03);
    const int attack = samplesFor(0.006);
    std::vector<double> phases(harmonics.size(), 0.0);
    for (int i = 0; i < len + release && start + i < static_cast<int>(x.size()); ++i) {
        const double t = i / kFs;
        double env = std::exp(-t / note.decay);
        if (i < attack) env *= 0.5 - 0.5 * std::cos(std::numbers::pi * i / attack);
        if (i >= len) env *= 0.5 + 0.5 * std::cos(std::numbers::pi * (i - len) / release);
        const double glide = std::pow(bendTo, std::min(1.0, t / note.length));
        const double wobble = std::pow(2.0, vibrato * std::sin(kTwoPi * 5.5 * t) / 12.0);
        const double f = note.freq * glide * wobble;
        double s = 0.0;
        for (std::size_t h = 0; h < harmonics.size(); ++h) {
            const double fh = f * static_cast<double>(h + 1);
            if (fh >= kFs * 0.45) break;
            phases[h] += kTwoPi * fh / kFs;
            s += harmonics[h] * std::sin(phases[h]);
        }
        x[start + i] += note.gain * env * s;
    }
}

double midiHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

std::vector<double> finishTonal(std::vector<double> x) {
    removeDc(x, kFs);
    fadeEnds(x, samplesFor(0.003), samplesFor(0.02));
    return x;
}

// A C major arpeggio climbing two octaves on a bell-like tone with a bright edge; every
// note rings on, so the run ends as a full chord crowned by the top C.
Wave playerWins(std::uint64_t seed) {
    Noise noise(seed);
    const int notes[] = {67, 72, 76, 79, 84}; // G4 C5 E5 G5 C6
    const double step = 0.08;
    const double total = 0.95;
    std::vector<double> x(samplesFor(total), 0.0);
    const std::vector<double> bell = {1.0, 0.42, 0.22, 0.12, 0.05};
    for (int k = 0; k < 5; ++k) {
        const bool last = k == 4;
        // A few cents of random detune keeps the chord alive.
        const double detune = std::pow(2.0, (noise.next() * 4.0) / 1200.0);
        const double start = k * step;
        const Note n{start, midiHz(notes[k]) * detune, total - start - 0.035, last ? 0.3 : 0.2,
                     last ? 1.0 : 0.75};
        addTone(x, n, bell, 0.0, 1.0);
    }
    return toPcm16(finishTonal(std::move(x)), kSampleRate, kTonalPeak);
}

// Three steps down a minor scale and a long low note that sags at its end: a mellow,
// slightly nasal tone with a gentle vibrato on the last note.
Wave computerWins(std::uint64_t seed) {
    Noise noise(seed);
    const int notes[] = {67, 65, 63, 60}; // G4 F4 Eb4 C4
    const double starts[] = {0.0, 0.15, 0.30, 0.45};
    const double lengths[] = {0.13, 0.13, 0.13, 0.42};
    std::vector<double> x(samplesFor(0.45 + 0.42 + 0.05), 0.0);
    const std::vector<double> reed = {1.0, 0.55, 0.35, 0.18, 0.1, 0.05};
    for (int k = 0; k < 4; ++k) {
        const bool last = k == 3;
        const double detune = std::pow(2.0, (noise.next() * 3.0) / 1200.0);
        const Note n{starts[k], midiHz(notes[k]) * detune, lengths[k], last ? 0.6 : 0.35, 1.0};
        addTone(x, n, reed, last ? 0.25 : 0.0, last ? std::pow(2.0, -1.5 / 12.0) : 1.0);
    }
    // Its steady tone carries more energy than the ringing bells of the win: 2 dB lower
    // brings the two to about the same loudness.
    return toPcm16(finishTonal(std::move(x)), kSampleRate, kTonalPeak * 0.8);
}

} // namespace

Wave makeSound(int number, std::uint64_t seed) {
    switch (number) {
    case 1:
        return cardOnTable(seed);
    case 2:
        return discard(seed);
    case 3:
        return takeTable(seed);
    case 4:
        return playerWins(seed);
    case 5:
        return computerWins(seed);
    default:
        return {};
    }
}

std::string soundName(int number) {
    return "SND" + std::to_string(number);
}

} // namespace durak::sounds
