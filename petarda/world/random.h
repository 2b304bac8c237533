#pragma once

#include <cstdint>

namespace petarda {

// The game's one pseudo-random source. Every random decision of the world (level building,
// monster choices, debris) and of the shell draws from it, so a seed and the key states of
// every frame replay a game exactly.

// Restarts the sequence from a seed (the shell seeds it from the clock at start-up).
void seedRandom(std::uint64_t seed);

// A uniformly drawn integer from 0 to n - 1. random(0) (or any n below 1) is 0 and draws
// nothing, so the sequence does not move.
int random(int n);

// The whole generator state, to snapshot and restore a world exactly.
std::uint64_t randomState();
void setRandomState(std::uint64_t state);

} // namespace petarda
