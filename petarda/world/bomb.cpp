/*
 * Runs bombs, their blasts, the flames they leave and the debris particles, all on the shared
 * world. A laid bomb is ticked each frame: it animates, marks its cell, burns its fuse and is set
 * off by a touching flame or shot. At a fuse of 0 or below it explodes into a centre flame and
 * four arms, and blastCell decides each arm cell until one stops it. FlameSpots snapshots the
 * active flames so that many trigger checks read one copy. While a FreeRecordSearch lives,
 * freeFlame and spawnParticles resume their free-record search from the cursors in world().search.
 */
#include "bomb.h"

#include "host.h"
#include "random.h"

#include <algorithm>
#include <cmath>

namespace petarda {

// Indexed through distanceIndex: distance 2 uses index 0 (full damage, age 0), and distance 5 uses
// index 3 (damage times 0.8, start age -6), so farther flames start more negative and catch later.
const std::array<double, 12> blastFalloff = {1.0, 0.95, 0.9, 0.8, 0.7, 0.6,
                                             0.5, 0.4,  0.3, 0.2, 0.1, 0.05};
const std::array<int, 12> blastDelay = {0, -2, -4, -6, -8, -10, -12, -14, -16, -18, -20, -22};

namespace {

// The reach is strict: offsets from -19 to 19 pixels touch, and 20 does not.
constexpr int kTouchReach = 20;
constexpr int kLastParticle = kParticleCount - 1; // the last record is never used
constexpr int kParticleFieldLimit = kFieldPixels * 1000 - 1;

bool touches(int bombX, int bombY, int x, int y) {
    const int dx = x - bombX;
    const int dy = y - bombY;
    return dx > -kTouchReach && dx < kTouchReach && dy > -kTouchReach && dy < kTouchReach;
}

bool touches(const Bomb& bomb, float x, float y) {
    return touches(wholePixels(bomb.x), wholePixels(bomb.y), wholePixels(x), wholePixels(y));
}

// With a held cursor the scan starts at flameFrom and stores where it stopped, so taken records
// are not walked again; without one it starts at 0. Returns nullptr when every record is active.
Flame* freeFlame() {
    World& w = world();
    FreeRecordCursors& search = w.search;
    int i = search.held ? search.flameFrom : 0;
    while (i < kFlameCount && w.flames[static_cast<std::size_t>(i)].active) ++i;
    if (search.held) search.flameFrom = i;
    return i < kFlameCount ? &w.flames[static_cast<std::size_t>(i)] : nullptr;
}

// animStep runs 0 to 3, and step 3 shows frame 1, so the frames go 0, 1, 2, 1 and repeat.
std::uint8_t bombFrame(int animStep) {
    return static_cast<std::uint8_t>(animStep == 3 ? 1 : animStep);
}

// Table index of a distance; a blast only reaches a floor cell up to distance 13 inside the
// border, the clamp keeps any other value inside the tables.
int distanceIndex(int distance) {
    // Example: distance 2 gives 0, distance 13 gives 11, and distance 20 is clamped to 11.
    return std::clamp(distance - 2, 0, 11);
}

} // namespace

// The cell comes from integer division of the pixel position, and the bomb is placed on that
// cell's centre with prevX/prevY equal to x/y. A nonzero remote keeps tickBomb from burning the
// fuse.
void layBomb(Bomb& bomb, int x, int y, int range, int damage, int owner, int remote) {
    const int col = x / kCellPixels;
    const int row = y / kCellPixels;
    bomb.col = static_cast<std::uint8_t>(col);
    bomb.row = static_cast<std::uint8_t>(row);
    bomb.x = bomb.prevX = static_cast<float>(cellCentre(col));
    bomb.y = bomb.prevY = static_cast<float>(cellCentre(row));
    bomb.sheet = 4;
    bomb.animTicks = 0;
    bomb.animStep = 2;
    bomb.frame = bombFrame(bomb.animStep);
    bomb.fuse = kBombFuse;
    bomb.range = static_cast<std::uint8_t>(range);
    bomb.damage = damage;
    bomb.owner = static_cast<std::uint8_t>(owner);
    bomb.remote = remote;
    bomb.active = 1;
}

// Rebuilds from zero on each call. Only flames with age above 0 count as burning. The padding then
// fills up to the next multiple of kBlock; when burning_ is already a multiple, including 0,
// nothing is padded.
void FlameSpots::take() {
    count_ = burning_ = 0;
    for (const Flame& f : world().flames) {
        if (!f.active) continue;
        const auto i = static_cast<std::size_t>(count_++);
        flame_[i] = &f;
        x_[i] = wholePixels(f.x);
        y_[i] = wholePixels(f.y);
        if (f.age <= 0) continue;
        const auto b = static_cast<std::size_t>(burning_++);
        burningFlame_[b] = &f;
        burningX_[b] = x_[i];
        burningY_[b] = y_[i];
    }
    for (auto b = static_cast<std::size_t>(burning_); b % kBlock != 0; ++b) {
        burningFlame_[b] = nullptr;
        burningX_[b] = burningY_[b] = kFarAway;
    }
}

const Flame* FlameSpots::firstBurningNear(int x, int y, int reach) const {
    // Less than `reach` away on an axis: the difference plus reach - 1 lies in 0 .. 2 reach - 2.
    const auto span = static_cast<unsigned>(2 * reach - 1);
    // Both axes are tested without a branch between them (bitwise and of 0 or 1), so the
    // block test below compiles to vector instructions.
    const auto near = [&](std::size_t i) {
        // The unsigned cast turns a negative sum into a huge value, so one compare checks both
        // bounds. With reach 20 the span is 39: a difference of -19 gives 0 (near), 20 gives 39
        // (not near), and -20 wraps (not near).
        const unsigned nearX = static_cast<unsigned>(burningX_[i] - x + reach - 1) < span;
        const unsigned nearY = static_cast<unsigned>(burningY_[i] - y + reach - 1) < span;
        return (nearX & nearY) != 0;
    };
    // Nearly every flame is far away: a block with no touching flame is passed over by a
    // test without branches, and only a block with one is searched for the first.
    for (std::size_t from = 0; from < static_cast<std::size_t>(burning_); from += kBlock) {
        unsigned any = 0;
        for (std::size_t i = from; i < from + kBlock; ++i) any |= near(i) ? 1u : 0u;
        if (!any) continue;
        for (std::size_t i = from; i < from + kBlock; ++i)
            if (near(i)) return burningFlame_[i];
    }
    return nullptr;
}

// Resets both cursors to 0. The destructor releases them, and copying is deleted so that release
// happens once.
FreeRecordSearch::FreeRecordSearch() : world_(&world()) {
    world_->search = {true, 0, 0};
}

FreeRecordSearch::~FreeRecordSearch() {
    world_->search.held = false;
}

// Each call takes a fresh snapshot, which walks the whole flame pool.
void checkBombTriggers(Bomb& bomb) {
    FlameSpots spots;
    spots.take();
    checkBombTriggers(bomb, spots);
}

void checkBombTriggers(Bomb& bomb, const FlameSpots& flameSpots) {
    // A fuse of -1 makes tickBomb explode the bomb on this frame, even for a remote bomb whose
    // fuse never counts down.
    if (flameSpots.firstBurningNear(wholePixels(bomb.x), wholePixels(bomb.y), kTouchReach))
        bomb.fuse = -1;
    for (Shot& shot : world().shots) {
        // Every touching shot is ended, not just the first.
        if (shot.active && touches(bomb, shot.x, shot.y)) {
            bomb.fuse = -1;
            shot.active = 0;
        }
    }
}

void tickBomb(Bomb& bomb) {
    FlameSpots spots;
    spots.take();
    tickBomb(bomb, spots);
}

void tickBomb(Bomb& bomb, const FlameSpots& flameSpots) {
    World& w = world();
    if (!bomb.active) return;
    bomb.animTicks += 1;
    // The animation step advances once every 10 frames.
    if (bomb.animTicks > 9) {
        bomb.animTicks = 0;
        bomb.animStep = (bomb.animStep + 1) % 4;
    }
    bomb.frame = bombFrame(bomb.animStep);
    // Marked every frame, so a cell cleared by something else holds the bomb again.
    setCell(bomb.col, bomb.row, CellBomb);
    // From kBombFuse the fuse reaches 0, and the bomb goes off, on the 150th tick.
    if (!bomb.remote) bomb.fuse -= 1;
    checkBombTriggers(bomb, flameSpots);
    if (bomb.fuse > 0) return;

    // The bomb is freed and its cell cleared before the blast is spawned. The bombsOut > 0 guard
    // keeps the count from going below zero, and an owner outside the players is skipped.
    bomb.active = 0;
    setCell(bomb.col, bomb.row, CellFloor);
    // The owner gets the bomb back, alive or not.
    if (bomb.owner < kPlayerCount && w.players[bomb.owner].bombsOut > 0)
        w.players[bomb.owner].bombsOut -= 1;
    explodeBomb(static_cast<int>(bomb.x), static_cast<int>(bomb.y), bomb.range, bomb.damage,
                bomb.owner);
}

void explodeBomb(int x, int y, int range, int damage, int owner) {
    playSound(SoundExplosion, x);
    spawnFlame(x, y, FlameCentre, damage, 0, owner);
    const int col = x / kCellPixels;
    const int row = y / kCellPixels;
    // Each arm starts at distance 2 beside the bomb. Columns and rows are limited to 1..14, so the
    // border row and column are never reached. The arms run left, right, down, then up, which is
    // also the order in which they take flame records.
    for (int c = col - 1, d = 2; c >= 1; --c, ++d)
        if (!blastCell(c, row, range, d, FlameEndLeft, damage, owner)) break;
    for (int c = col + 1, d = 2; c <= 14; ++c, ++d)
        if (!blastCell(c, row, range, d, FlameEndRight, damage, owner)) break;
    for (int r = row + 1, d = 2; r <= 14; ++r, ++d)
        if (!blastCell(col, r, range, d, FlameEndDown, damage, owner)) break;
    for (int r = row - 1, d = 2; r >= 1; --r, ++d)
        if (!blastCell(col, r, range, d, FlameEndUp, damage, owner)) break;
}

bool blastCell(int col, int row, int range, int distance, int shape, int damage, int owner) {
    // Walls, hard walls and the door always stop the arm, and they react only within kWallReach. A
    // hard wall becomes a wall, so it takes two blasts. Other solid or burning codes stop the arm
    // with no effect.
    if (range < distance) return false;
    const std::uint8_t code = cellAt(col, row);
    const bool nearEnough = distance <= kWallReach;
    const int cx = cellCentre(col), cy = cellCentre(row);
    if (code == CellWall) {
        if (nearEnough) {
            setCell(col, row, CellBurning);
            spawnParticles(cx, cy, 8);
        }
        return false;
    }
    if (code == CellHard) {
        if (nearEnough) {
            setCell(col, row, CellWall);
            spawnParticles(cx, cy, 2);
        }
        return false;
    }
    if (code >= CellDoor && code <= CellDoorLast) {
        if (nearEnough) {
            doorHit();
            spawnParticles(cx, cy, 20);
        }
        return false;
    }
    if (code >= CellSolid && code <= CellBurningLast) return false;

    // Only the cell at distance equal to range gets an end piece. For example, with range 3,
    // distance 2 gets a middle piece and distance 3 gets an end piece.
    if (range > distance) {
        // Not the end of the arm: a middle piece.
        if (shape == FlameEndLeft || shape == FlameEndRight) shape = FlameHorizontal;
        if (shape == FlameEndDown || shape == FlameEndUp) shape = FlameVertical;
    }
    const int index = distanceIndex(distance);
    // The scaled damage is truncated to an int.
    spawnFlame(cx, cy, shape, static_cast<int>(damage * blastFalloff[index]), blastDelay[index],
               owner);
    return true;
}

void spawnFlame(int x, int y, int shape, int damage, int age, int owner) {
    Flame* flame = freeFlame();
    // With the pool full, the flame is silently not made.
    if (!flame) return;
    flame->sheet = 5;
    flame->x = flame->prevX = static_cast<float>(cellCentre(x / kCellPixels));
    flame->y = flame->prevY = static_cast<float>(cellCentre(y / kCellPixels));
    flame->age = age;
    flame->shape = shape;
    flame->damage = damage;
    flame->owner = static_cast<std::uint8_t>(owner);
    // Each shape owns four frames, and tickFlame adds the phase to them.
    flame->frame = static_cast<std::uint8_t>(shape * 4);
    flame->active = 1;
}

void tickFlame(Flame& flame) {
    if (!flame.active) return;
    // Negative age shows phase 0. Phases 0 to 3 grow, then 4 shows 2, 5 shows 1 and 6 or more
    // shows 0. For example, age 40 gives 40/9 = 4, which shows phase 2.
    int phase = flame.age < 0 ? 0 : flame.age / 9;
    if (phase == 4)
        phase = 2;
    else if (phase == 5)
        phase = 1;
    else if (phase >= 6)
        phase = 0;
    flame.frame = static_cast<std::uint8_t>(phase + flame.shape * 4);
    flame.age += 1;
    if (flame.age >= kFlameLife) flame.active = 0;
}

void doorHit() {
    World& w = world();
    // Levels 0 to 7 give kind 10, and level index 56 and up give 17. The loop stops early when no
    // monster record is free, but the door is closed anyway.
    const int kind = std::clamp(w.levelIndex / 8 + 10, 10, 17);
    for (int i = 0; i < 3; ++i) {
        Monster* monster = firstFree(w.monsters);
        if (!monster) break;
        spawnMonster(*monster, kind, 1);
        monster->x = static_cast<float>(cellCentre(w.exitCol));
        monster->y = static_cast<float>(cellCentre(w.exitRow));
    }
    w.doorOpen = 0;
}

void spawnParticles(int x, int y, int n) {
    World& w = world();
    if (!w.particlesOn || n <= 0) return;
    // Positions are kept in thousandths of a pixel, which matches kParticleFieldLimit. The record
    // at kLastParticle is never taken.
    const int wanted = n * kParticlesPerUnit;
    int made = 0;
    FreeRecordCursors& search = w.search;
    int i = search.held ? search.particleFrom : 0;
    for (; i < kLastParticle && made < wanted; ++i) {
        Particle& p = w.particles[static_cast<std::size_t>(i)];
        if (p.active) continue;
        p.active = 1;
        p.life = random(n * 50) + n * 10;
        p.x = x * 1000;
        p.y = y * 1000;
        const int speed = random(4000) + 200;
        p.life -= speed * 25 / 1000;
        // A slow particle (speed below 2000) gets a fixed life of 65 in place of the computed one.
        if (speed < 2000) p.life = 65;
        // A whole number of radians: the spread only needs to look random.
        const double angle = random(360);
        p.vx = static_cast<int>(std::cos(angle) * speed);
        p.vy = static_cast<int>(std::sin(angle) * speed);
        p.colourA = static_cast<std::uint8_t>(random(16));
        p.colourB = static_cast<std::uint8_t>(random(16));
        ++made;
    }
    if (search.held) search.particleFrom = i;
}

void tickParticle(Particle& p) {
    if (!p.active) return;
    p.x += p.vx;
    p.y += p.vy;
    // A particle is freed once it leaves the field. Otherwise it lives one tick past the one on
    // which its life reaches 0.
    if (p.x < 1 || p.y < 1 || p.x > kParticleFieldLimit || p.y > kParticleFieldLimit) {
        p.active = 0;
        return;
    }
    if (p.life <= 0)
        p.active = 0;
    else
        p.life -= 1;
}

// The pass over all 4500 particles is most of a quiet frame, and where its loop happens to sit
// in the code changed its speed by a fifth: it starts on a cache line of its own.
[[gnu::aligned(64)]] void tickParticles() {
    // Inactive records, the last one included, return at once.
    for (Particle& p : world().particles) tickParticle(p);
}

} // namespace petarda
