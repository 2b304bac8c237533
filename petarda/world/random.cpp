#include "random.h"

#include "world.h"

namespace petarda {

namespace {

// splitmix64: small, fast, fully specified, so a recording replays the same on any compiler
// and standard library.
std::uint64_t next(std::uint64_t& state) {
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

int randomBelow(std::uint64_t& state, int n) {
    if (n < 1) return 0;
    // Multiply-shift maps 32 random bits onto 0..n-1 with a bias far below anything a game
    // could notice, and without a division.
    const std::uint64_t bits = next(state) >> 32;
    return static_cast<int>((bits * static_cast<std::uint64_t>(n)) >> 32);
}

void seedRandom(std::uint64_t seed) {
    world().randomState = seed;
}

int random(int n) {
    return randomBelow(world().randomState, n);
}

std::uint64_t randomState() {
    return world().randomState;
}

void setRandomState(std::uint64_t s) {
    world().randomState = s;
}

} // namespace petarda
