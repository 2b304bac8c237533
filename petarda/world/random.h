#pragma once

#include <cstdint>

namespace petarda {

// The world's pseudo-random source. Every random decision of the rules (level building,
// monster choices, debris) draws from it and nothing else does (the shell has a source of its
// own), so a seed and the key states of every frame replay a game exactly. Its state lives in
// the world record, so a snapshot or a reset of the world takes it along.

// Restarts the sequence from a seed (the shell seeds it from the clock at start-up).
void seedRandom(std::uint64_t seed);

// A uniformly drawn integer from 0 to n - 1. random(0) (or any n below 1) is 0 and draws
// nothing, so the sequence does not move.
int random(int n);

// The whole generator state, to snapshot and restore a world exactly.
std::uint64_t randomState();
void setRandomState(std::uint64_t state);

// The generator itself, for any source that keeps its own state: a draw from 0 to n - 1 as
// random(n) does, advancing `state`.
int randomBelow(std::uint64_t& state, int n);

// A source apart from the world's, for draws that must not disturb a replayed game (sound
// variants, screen effects).
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 1) : state_(seed) {}
    void seed(std::uint64_t seed) { state_ = seed; }
    int operator()(int n) { return randomBelow(state_, n); }

private:
    std::uint64_t state_;
};

} // namespace petarda
