/*
 * Building blocks for generating sounds as doubles and turning them into 16-bit PCM. Noise
 * advances one 64-bit state per draw, so a given seed always yields the same sequence. An Svf must
 * be tuned before process is called, and can be retuned between samples because its two integrator
 * states persist. A typical finish runs removeDc, then fadeEnds so the ends are silenced after
 * filtering, then toPcm16.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace durak::sounds {

Noise::Noise(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    if (state_ == 0) state_ = 0x2545F4914F6CDD1Dull;
    // Eight discarded draws run the mixing steps several times before the first sample is used.
    for (int i = 0; i < 8; ++i) next(); // let nearby seeds drift apart
}

double Noise::unit() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
    // The top 53 bits of the product, scaled by 2^-53, give a value in [0, 1).
    return static_cast<double>(r >> 11) * (1.0 / 9007199254740992.0); // 53 bits
}

double Noise::next() {
    return unit() * 2.0 - 1.0;
}

void Svf::tune(double cutoffHz, double q, double sampleRate) {
    // Cutoff is capped below Nyquist so tan stays finite, e.g. 19845 Hz at 44100 Hz.
    const double nyquistSafe = std::min(cutoffHz, sampleRate * 0.45);
    const double g = std::tan(std::numbers::pi * nyquistSafe / sampleRate);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

Svf::Out Svf::process(double x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    // Trapezoidal integrator update; ic1_ and ic2_ carry the filter's state to the next sample.
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
}

void fadeEnds(std::vector<double>& x, int fadeInSamples, int fadeOutSamples) {
    const int n = static_cast<int>(x.size());
    if (n == 0) return;
    // Clamping to [1, n] lets a fade longer than the sound cover all of it.
    fadeInSamples = std::clamp(fadeInSamples, 1, n);
    fadeOutSamples = std::clamp(fadeOutSamples, 1, n);
    for (int i = 0; i < fadeInSamples; ++i) {
        const double t = static_cast<double>(i) / fadeInSamples;
        // i = 0 gives gain 0, so the end sample becomes exactly zero; fadeIn 4 gives gains 0,
        // 0.146, 0.5, 0.854.
        x[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * t);
    }
    for (int i = 0; i < fadeOutSamples; ++i) {
        const double t = static_cast<double>(i) / fadeOutSamples;
        x[n - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * t);
    }
}

void removeDc(std::vector<double>& x, double sampleRate) {
    // At 44100 Hz, r is about 0.99715.
    const double r = 1.0 - 2.0 * std::numbers::pi * 20.0 / sampleRate;
    double prevIn = 0.0, prevOut = 0.0;
    for (double& s : x) {
        const double out = s - prevIn + r * prevOut;
        prevIn = s;
        prevOut = out;
        s = out;
    }
}

Wave toPcm16(const std::vector<double>& x, int sampleRate, double peak) {
    Wave w;
    w.sampleRate = sampleRate;
    w.samples.resize(x.size());
    double biggest = 0.0;
    for (double s : x) biggest = std::max(biggest, std::abs(s));
    // Example: peak 0.5 and biggest 4 give gain 4095.875, so 4 maps to 16384.
    const double gain = biggest > 0.0 ? std::clamp(peak, 0.0, 1.0) * 32767.0 / biggest : 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        // The clamp keeps -32768 out of the output.
        const double v = std::clamp(std::round(x[i] * gain), -32767.0, 32767.0);
        w.samples[i] = static_cast<std::int16_t>(v);
    }
    return w;
}

} // namespace durak::sounds
