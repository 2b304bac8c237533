// A small synthesiser for the sound effects: oscillators that follow a changing pitch,
// deterministic noise, filters and envelopes, and the last steps that make a finished
// 16-bit sound (level, fades so that nothing clicks).
#pragma once

#include <cstdint>
#include <vector>

namespace pdata {

inline constexpr int kSampleRate = 44100;
using Samples = std::vector<double>;

enum class Wave { Sine, Square, Saw, Triangle };

// Keeps its phase between calls, so a sweeping pitch stays smooth.
class Osc {
public:
    double next(double freq, Wave wave);

private:
    double phase_ = 0;
};

// White noise from a fixed seed.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    double next();

private:
    uint32_t state_;
};

// Two-pole resonant filter (state variable), low-, band- or high-pass output.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    Out run(double in, double cutoff, double q);

private:
    double low_ = 0, band_ = 0;
};

// Attack, then exponential decay with the given time constant.
double envAD(double t, double attack, double decay);

Samples silence(double seconds);
// Adds a plucked or bell-like note: a few harmonics, each decaying.
void addNote(Samples& s, double start, double dur, double freq, double amp, Wave wave,
             double decay);

// Cuts the inaudible tail, scales to the given peak, fades the ends and returns 16-bit samples.
std::vector<int16_t> finish(Samples s, double peak, double fadeIn = 0.004, double fadeOut = 0.012);
// For loops: scales to the peak without fades; the caller makes the ends meet.
std::vector<int16_t> finishLoop(const Samples& s, double peak);

} // namespace pdata
