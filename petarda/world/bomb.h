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

// The flames as they stand while the pool does not change: each active flame's record and
// centre in whole pixels, in pool order. The loops over every bomb and every monster read the
// flames from here instead of walking and converting the whole pool for each of them.
struct FlameSpots {
    struct Spot {
        const Flame* flame;
        int x;
        int y;
        bool burning; // reached by the blast front (age above 0): it hurts and sets off bombs
    };
    std::array<Spot, kFlameCount> spot;
    int count = 0;
    // Takes the flames as they are now.
    void take();
};

// While one lives, the search for a free flame or particle record starts where the last one
// ended instead of at the first record, so that a full pool is not walked again and again.
// It finds the same records as a search from the start as long as no record is freed: the
// tick holds one over the bombs and one over the monsters and shots, which only take records.
class FreeRecordSearch {
public:
    FreeRecordSearch();
    ~FreeRecordSearch();
    FreeRecordSearch(const FreeRecordSearch&) = delete;
    FreeRecordSearch& operator=(const FreeRecordSearch&) = delete;
};

// Lays a bomb in the cell of (x, y).
void layBomb(Bomb& bomb, int x, int y, int range, int damage, int owner, int remote);
// One frame of a bomb: mark its cell, burn the fuse, check triggers, explode. `flames` are
// the flames as they stood before the bombs' turn (the flames a blast adds in this frame are
// not burning yet).
void tickBomb(Bomb& bomb, const FlameSpots& flames);
void tickBomb(Bomb& bomb);
// Flames and shots touching the bomb set it off (fuse -1); a touching shot ends.
void checkBombTriggers(Bomb& bomb, const FlameSpots& flames);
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
