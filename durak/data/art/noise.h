#pragma once
// Seeded, periodic noise for textures that must tile without a seam. Every function wraps
// at its period, so a picture sampled over one period repeats exactly. Plain C++.

#include <cstdint>
#include <memory>
#include <vector>

namespace durak::art {

// A small deterministic generator (splitmix64): the same seed gives the same pictures on
// every build and every machine.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // Uniform in [0, 1).
    double uniform();
    // Uniform in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint64_t state_;
};

// Gradient noise on a lattice of `cellsX` by `cellsY` cells that wraps around: u and v are
// in lattice units, and noise(u + cellsX, v) == noise(u, v). Values are roughly in [-1, 1].
class PeriodicNoise {
public:
    PeriodicNoise(std::uint64_t seed, int cellsX, int cellsY);
    double at(double u, double v) const;
    // Sum of octaves, each doubling the lattice, normalised to roughly [-1, 1].
    double fbm(double u, double v, int octaves, double gain = 0.5) const;

private:
    // The gradient of every lattice point, worked out once: textures sample the noise many
    // times a pixel, and the trigonometry of a gradient costs far more than the lookup.
    struct Gradient {
        double x, y;
    };
    // The noise of octave `o` of fbm: seed and lattice of its own, made on first use.
    const PeriodicNoise& octave(int o) const;

    std::uint64_t seed_;
    int cellsX_;
    int cellsY_;
    std::vector<Gradient> gradients_; // cellsX_ * cellsY_, row by row
    mutable std::vector<std::shared_ptr<const PeriodicNoise>> octaves_;
};

} // namespace durak::art
