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
class FlameSpots {
public:
    // Takes the flames as they are now.
    void take();
    // The first burning flame (reached by the blast front: age above 0) in pool order whose
    // centre lies less than `reach` pixels from (x, y) on both axes; nullptr when none.
    const Flame* firstBurningNear(int x, int y, int reach) const;
    // Every active flame, in pool order.
    int count() const { return count_; }
    const Flame& flame(int i) const { return *flame_[static_cast<std::size_t>(i)]; }
    int x(int i) const { return x_[static_cast<std::size_t>(i)]; }
    int y(int i) const { return y_[static_cast<std::size_t>(i)]; }

private:
    std::array<const Flame*, kFlameCount> flame_;
    std::array<int, kFlameCount> x_;
    std::array<int, kFlameCount> y_;
    int count_ = 0;
    // The burning ones, kept apart for the touch tests of every bomb and monster. They are
    // searched in blocks of a fixed size, which the compiler turns into vector instructions;
    // the last block is filled up with places far off the field.
    static constexpr int kBlock = 16;
    static constexpr int kBlocks = (kFlameCount + kBlock - 1) / kBlock;
    static constexpr int kFarAway = 1 << 29;
    std::array<const Flame*, kBlocks * kBlock> burningFlame_;
    std::array<int, kBlocks * kBlock> burningX_;
    std::array<int, kBlocks * kBlock> burningY_;
    int burning_ = 0;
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

private:
    World* world_; // the world whose cursors it holds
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
