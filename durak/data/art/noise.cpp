/*
 * Implements the seeded generator and the periodic gradient noise. A PeriodicNoise hashes each
 * lattice point to a fixed unit gradient when built, and at blends the four gradients round a
 * point with a smooth fade. fbm sums octaves that octave builds on demand, each with its own seed
 * and a lattice twice as fine. Wrapped lattice indices make each octave, and so fbm, repeat.
 */
#include "noise.h"

#include <cmath>

namespace durak::art {

std::uint64_t Rng::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::uniform() {
    // The top 53 bits scaled by 2^-53, so the result is a multiple of 2^-53 below 1.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

namespace {

// Shifts and multiplies spread every bit of seed and coordinates, so neighbouring lattice points
// get unrelated gradients while equal inputs always give equal hashes.
std::uint64_t hash3(std::uint64_t seed, std::int64_t x, std::int64_t y) {
    std::uint64_t h = seed ^ (static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull) ^
                      (static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

int wrap(int i, int n) {
    int r = i % n;
    // A remainder that is never negative: wrap(-1, 4) is 3.
    return r < 0 ? r + n : r;
}

double fade(double t) {
    // 6t^5 - 15t^4 + 10t^3 runs from 0 to 1 with zero slope and curvature at both ends, so
    // neighbouring cells join without a crease.
    return t * t * t * (t * (t * 6 - 15) + 10);
}

} // namespace

PeriodicNoise::PeriodicNoise(std::uint64_t seed, int cellsX, int cellsY)
    : seed_(seed), cellsX_(cellsX < 1 ? 1 : cellsX), cellsY_(cellsY < 1 ? 1 : cellsY) {
    // cellsX_ enters the seed, so lattices of different widths made from one seed differ.
    const std::uint64_t latticeSeed = seed_ + static_cast<std::uint64_t>(cellsX_) * 7919u;
    gradients_.reserve(static_cast<std::size_t>(cellsX_) * static_cast<std::size_t>(cellsY_));
    for (int iy = 0; iy < cellsY_; ++iy)
        for (int ix = 0; ix < cellsX_; ++ix) {
            const std::uint64_t h = hash3(latticeSeed, ix, iy);
            const double angle =
                static_cast<double>(h >> 11) * (6.283185307179586 / 9007199254740992.0);
            gradients_.push_back({std::cos(angle), std::sin(angle)});
        }
}

double PeriodicNoise::at(double u, double v) const {
    const double fu = std::floor(u), fv = std::floor(v);
    const double dx = u - fu, dy = v - fv;
    // The four lattice points round (u, v), wrapped into the lattice once.
    const int x0 = wrap(static_cast<int>(fu), cellsX_), y0 = wrap(static_cast<int>(fv), cellsY_);
    // Past the last column or row comes column or row 0, which is what closes the period; on a
    // one-cell lattice both neighbours are the same point.
    const int x1 = x0 + 1 == cellsX_ ? 0 : x0 + 1, y1 = y0 + 1 == cellsY_ ? 0 : y0 + 1;
    const Gradient* row0 = gradients_.data() + static_cast<std::size_t>(y0) * cellsX_;
    const Gradient* row1 = gradients_.data() + static_cast<std::size_t>(y1) * cellsX_;
    const double n00 = row0[x0].x * dx + row0[x0].y * dy;
    const double n10 = row0[x1].x * (dx - 1) + row0[x1].y * dy;
    const double n01 = row1[x0].x * dx + row1[x0].y * (dy - 1);
    const double n11 = row1[x1].x * (dx - 1) + row1[x1].y * (dy - 1);
    const double sx = fade(dx), sy = fade(dy);
    const double a = n00 + (n10 - n00) * sx;
    const double b = n01 + (n11 - n01) * sx;
    // Scaled by the square root of two to stretch the raw range towards [-1, 1].
    return (a + (b - a) * sy) * 1.41421356;
}

const PeriodicNoise& PeriodicNoise::octave(int o) const {
    while (static_cast<int>(octaves_.size()) <= o) {
        // Each octave doubles the lattice of the one before.
        const int k = static_cast<int>(octaves_.size());
        octaves_.push_back(std::make_shared<const PeriodicNoise>(
            seed_ + static_cast<std::uint64_t>(k) * 1013u, cellsX_ << k, cellsY_ << k));
    }
    // The reference survives growth of octaves_, as the vector holds pointers and the noises they
    // own do not move.
    return *octaves_[static_cast<std::size_t>(o)];
}

double PeriodicNoise::fbm(double u, double v, int octaves, double gain) const {
    double sum = 0, amp = 1, norm = 0;
    double scale = 1;
    for (int o = 0; o < octaves; ++o) {
        // Octave o is sampled at 2^o times u on a lattice 2^o times as wide, so its period in u
        // stays cellsX: with cellsX 3, octave 2 repeats every 12 of its units, reached at u + 3.
        sum += amp * octave(o).at(u * scale, v * scale);
        norm += amp;
        amp *= gain;
        scale *= 2;
    }
    // Dividing by the summed amplitudes keeps the range: four octaves at gain 0.5 divide by 1.875.
    // octaves must be at least 1, or norm stays 0.
    return sum / norm;
}

} // namespace durak::art
