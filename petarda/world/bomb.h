#pragma once

#include "world.h"

#include <array>

namespace petarda {

// Bombs, blasts, flames and explosion debris.

constexpr int kBombFuse = 150; // frames
constexpr int kFlameLife = 64; // frames of age
constexpr int kWallReach = 6;  // walls and the door react up to this distance
constexpr int kParticlesPerUnit = 100;

// Damage factor and start age of a flame by its distance from the bomb, for distances 2..13
// (the bomb's own cell is distance 1).
extern const std::array<double, 12> blastFalloff;
extern const std::array<int, 12> blastDelay;

// Lays a bomb in the cell of (x, y).
void layBomb(Bomb& bomb, int x, int y, int range, int damage, int owner, int remote);
// One frame of a bomb: mark its cell, burn the fuse, check triggers, explode.
void tickBomb(Bomb& bomb);
// Flames and shots touching the bomb set it off (fuse -1); a touching shot ends.
void checkBombTriggers(Bomb& bomb);
// The blast of a bomb at (x, y): the centre flame and four arms.
void explodeBomb(int x, int y, int range, int damage, int owner);
// The blast reaching cell (col, row) at distance d; returns whether it goes on past it.
bool blastCell(int col, int row, int range, int distance, int shape, int damage, int owner);
// A flame in the first free record, snapped to the centre of the cell of (x, y).
void spawnFlame(int x, int y, int shape, int damage, int age, int owner);
// One frame of a flame.
void tickFlame(Flame& flame);
// A blast reached the exit door: up to 3 monsters come out of it and it closes.
void doorHit();
// Throws n * 100 debris particles from (x, y) in pixels, when particlesOn.
void spawnParticles(int x, int y, int n);
// Moves one particle / every particle by one frame.
void tickParticle(Particle& particle);
void tickParticles();

} // namespace petarda
