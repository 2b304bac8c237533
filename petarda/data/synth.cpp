/*
 * Builds sound effects sample by sample at kSampleRate. Osc, Noise and Svf each carry running
 * state, so one object serves one voice and is called once per sample, in order. addNote lays
 * enveloped notes into a buffer made by silence. finish or finishLoop then scale the mix so its
 * loudest sample reaches the requested peak, and return it as 16-bit samples.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace pdata {

// Returns the wave at the phase before this step, so a fresh Osc starts at phase 0; the phase then
// advances by freq/kSampleRate and wraps back into [0, 1).
double Osc::next(double freq, Wave wave) {
    const double p = phase_;
    phase_ += freq / kSampleRate;
    phase_ -= std::floor(phase_);
    switch (wave) {
    case Wave::Sine:
        return std::sin(2 * M_PI * p);
    case Wave::Square:
        // softened edges: a sum of the first odd harmonics keeps it from buzzing harshly
        return (std::sin(2 * M_PI * p) + std::sin(6 * M_PI * p) / 3 + std::sin(10 * M_PI * p) / 5 +
                std::sin(14 * M_PI * p) / 7) *
               0.9;
    case Wave::Saw: {
        double v = 0;
        for (int h = 1; h <= 8; ++h) v += std::sin(2 * M_PI * h * p) / h;
        return v * 0.6;
    }
    case Wave::Triangle:
        // Linear ramp from -1 at phase 0 to +1 at phase 0.5 and back to -1.
        return 1 - 4 * std::abs(p - 0.5);
    }
    return 0;
}

// Xorshift step; the low 24 bits divided by 2^23 give [-1, 1): 0 maps to -1, 0xFFFFFF to just
// under 1.
double Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ & 0xFFFFFF) / double(0x800000) - 1.0;
}

Svf::Out Svf::run(double in, double cutoff, double q) {
    // Capping the cutoff at 7350 Hz keeps f at most 2·sin(π/6) = 1; flooring q at 0.5 keeps
    // damping at most 2.
    const double f = 2 * std::sin(M_PI * std::min(cutoff, kSampleRate / 6.0) / kSampleRate);
    const double damp = 1.0 / std::max(0.5, q);
    low_ += f * band_;
    const double high = in - low_ - damp * band_;
    band_ += f * high;
    return {low_, band_, high};
}

double envAD(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

Samples silence(double seconds) {
    return Samples(size_t(seconds * kSampleRate), 0.0);
}

void addNote(Samples& s, double start, double dur, double freq, double amp, Wave wave,
             double decay) {
    Osc osc;
    const size_t a = size_t(start * kSampleRate);
    const size_t n = size_t(dur * kSampleRate);
    for (size_t i = 0; i < n && a + i < s.size(); ++i) {
        const double t = double(i) / kSampleRate;
        // Linear release over the last 10 ms, so the note ends at zero: 5 ms before its end the
        // factor is 0.5.
        const double release = std::min(1.0, (dur - t) / 0.01);
        s[a + i] += osc.next(freq, wave) * amp * envAD(t, 0.004, decay) * release;
    }
}

namespace {

std::vector<int16_t> toPcm(const Samples& s, double gain) {
    std::vector<int16_t> out(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        out[i] = int16_t(std::lround(std::clamp(s[i] * gain, -1.0, 1.0) * 32767));
    return out;
}

double peakOf(const Samples& s) {
    // Starting above zero keeps the gain peak / peakOf finite for an all-silent buffer.
    double m = 1e-9;
    for (double v : s) m = std::max(m, std::abs(v));
    return m;
}

} // namespace

std::vector<int16_t> finish(Samples s, double peak, double fadeIn, double fadeOut) {
    // remove any offset so the fades end at true silence
    double mean = 0;
    for (double v : s) mean += v;
    mean /= std::max<size_t>(1, s.size());
    for (double& v : s) v -= mean;
    // Cut the silence after the sound has died away (below -60 dB of its peak): a tail that
    // nobody hears still holds the sound's channel and delays the next start.
    const double floor = peakOf(s) * 0.001;
    size_t end = s.size();
    while (end > 0 && std::abs(s[end - 1]) < floor) --end;
    s.resize(std::min(s.size(), end + size_t(0.005 * kSampleRate)));
    const size_t in = size_t(fadeIn * kSampleRate), out = size_t(fadeOut * kSampleRate);
    for (size_t i = 0; i < in && i < s.size(); ++i) s[i] *= double(i) / in;
    // The last sample is scaled by 0 / out, so the sound ends at exact zero; the default 0.012 s
    // spans 529 samples.
    for (size_t i = 0; i < out && i < s.size(); ++i) s[s.size() - 1 - i] *= double(i) / out;
    return toPcm(s, peak / peakOf(s));
}

// No offset removal, trimming or fades, so the length and ends shaped for looping stay as given.
std::vector<int16_t> finishLoop(const Samples& s, double peak) {
    return toPcm(s, peak / peakOf(s));
}

} // namespace pdata
