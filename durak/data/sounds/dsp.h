#pragma once
// Small signal-processing kit for the card game's sound generator: a seeded noise source,
// a tunable state-variable filter, envelopes and the final conversion to 16-bit PCM.
// Everything is deterministic: the same seed gives the same samples on every machine,
// so the generated libraries are identical from build to build.

#include <cstdint>
#include <vector>

namespace durak::sounds {

// A mono sound ready to be written as a WAVE file.
struct Wave {
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
};

// Uniform white noise in [-1, 1) from a 64-bit xorshift generator. Our own generator, not
// the standard library's distributions, whose output differs between implementations.
class Noise {
public:
    explicit Noise(std::uint64_t seed);
    double next();
    // A uniform number in [0, 1).
    double unit();

private:
    std::uint64_t state_;
};

// Two-pole state-variable filter (trapezoidal form), stable while its frequency is swept
// from sample to sample, which the whoosh needs.
class Svf {
public:
    struct Out {
        double low;
        double band;
        double high;
    };
    void tune(double cutoffHz, double q, double sampleRate);
    Out process(double x);

private:
    double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1;
    double ic1_ = 0, ic2_ = 0;
};

// Raised-cosine fades at both ends: the first and last samples become exactly zero, so
// the sound starts and stops without a click.
void fadeEnds(std::vector<double>& x, int fadeInSamples, int fadeOutSamples);

// First-order high-pass at about 20 Hz: takes any DC offset out of the mix.
void removeDc(std::vector<double>& x, double sampleRate);

// Scales the mix so its largest magnitude is `peak` (0..1 of full scale) and rounds it to
// 16-bit samples. A silent mix stays silent.
Wave toPcm16(const std::vector<double>& x, int sampleRate, double peak);

} // namespace durak::sounds
